// The readable source of a layout: a header naming the language and the code set of its keys,
// then pages of three rows of keys, one token a key.
//
//   language russian
//   encoding GB2312
//   page small letters
//   й ц у к е н г ш щ з х ъ ё <bs>
//   ...
//
// A token is one character (UTF-8, converted to the encoding: one byte or one double-byte
// code), two characters typed together, or one of <bs> <enter> <page> <space> <none> <tab>
// (<tab> types the Tab character 0x09, which the pinyin composition takes as "next candidate").
// Each row lists exactly the keys the keyboard shows in it: 14, 13 and 11. '#' starts a comment
// line.
#pragma once

#include <string>
#include <vector>

#include "LayoutRules.h"

namespace kbd {

struct LayoutSource {
    Language language = Language::English;
    std::string encoding = "CP1252";
    std::vector<std::vector<std::vector<std::string>>> pages;  // page, row, token
    std::vector<std::vector<int>> rowLines;                    // page, row: its source line
};

// Fills `source`, or returns false with `error` naming the line ("LINE: what").
bool ParseLayoutSource(const std::string& text, LayoutSource* source, std::string* error);

// The layout text: full pages, the unreached cells and empty keys as "||"; outside Russian the
// last page is cut after its last key, Russian keeps whole pages. A key that no cell can hold is
// refused with its line ("LINE: what").
bool BuildLayout(const LayoutSource& source, std::string* layout, std::string* error);

}  // namespace kbd
