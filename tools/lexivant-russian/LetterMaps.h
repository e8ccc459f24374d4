// The 66 Russian letters of "CnRussian.txt" (GB2312) and "UniRussian.txt" (UTF-16LE).
#pragma once

#include <string>

constexpr int kRussianLetters = 66;

// Both files' bytes, derived from the GB2312 code page: capitals А-Я with Ё, then small letters.
bool MakeLetterMaps(std::string* gb2312, std::string* utf16, std::string* error);

// Checks two map files letter by letter: each GB2312 pair must be a Cyrillic letter, decode to
// the UTF-16 unit in the same place, and reach the same unit through the program's own
// GB2312-to-CP1251 rule and the CP1251 code page.
bool CheckLetterMaps(const std::string& gb2312, const std::string& utf16, std::string* error);
