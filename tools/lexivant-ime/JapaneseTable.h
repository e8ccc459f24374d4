// The Japanese input-method table from the romaji source: every spelling to its hiragana and
// katakana in Shift_JIS, the doubled consonant and the syllabic n, and each kana back to the
// first spelling listed for it.
#pragma once

#include <string>

#include "ImeTable.h"

namespace ime {

bool BuildJapanese(const std::string& sourcePath, ImeTable* table, std::string* error);

}  // namespace ime
