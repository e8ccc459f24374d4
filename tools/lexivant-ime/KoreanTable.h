// The Korean input-method table: every hangul syllable of KS X 1001 spelled by the letters of
// its jamo, to its EUC-KR code; each syllable back to its letters; and each syllable followed by
// one typed letter to the letters it then stands for (see data/ime/README.md).
#pragma once

#include <ostream>
#include <string>

#include "ImeTable.h"

namespace ime {

bool BuildKorean(const std::string& jamoPath, ImeTable* table, std::string* error);

// Whole-word keys: for each word of `wordsPath` (hangul<TAB>romanization[<TAB>other spellings],
// UTF-8, the preferred words first) whose spelling the letters do not already compose into it,
// the spelling as a key to the word, and the line shown just before its last letter, with that
// letter, as a key back to the spelling, so the word appears as the last letter is typed (hanguk:
// 한구 + k -> hanguk -> 한국). A word is left to the letters when they give another word of the
// list, or when its keys would change what the letters already do. What was added and left is
// written to `report`.
bool AddKoreanWords(const std::string& wordsPath, ImeTable* table, std::string* error,
                    std::ostream& report);

}  // namespace ime
