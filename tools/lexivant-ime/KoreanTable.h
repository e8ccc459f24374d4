// The Korean input-method table: every hangul syllable of KS X 1001 spelled by the letters of
// its jamo, to its EUC-KR code; each syllable back to its letters; and each syllable followed by
// one typed letter to the letters it then stands for (see data/ime/README.md).
#pragma once

#include <string>

#include "ImeTable.h"

namespace ime {

bool BuildKorean(const std::string& jamoPath, ImeTable* table, std::string* error);

}  // namespace ime
