// CC-CEDICT's numbered pinyin ("yin2 hang2", "lu:4") as tone-marked text ("yín háng", "lǜ"),
// in UTF-8. A capital vowel that would carry a mark is written small, since GBK holds the
// marked vowels in small letters only.
#pragma once

#include <string>

std::string TonePinyin(const std::string& numbered);
