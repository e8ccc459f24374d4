// English forms that lead to their dictionary form: "went" to go, "children" to child.
#pragma once

#include <string>
#include <vector>

#include "DictEntry.h"

class TextCodec;

struct EnglishFormsReport {
    size_t added = 0;    // forms that became headwords
    size_t joined = 0;   // forms that were headwords already and got the pointer too
    size_t missing = 0;  // form and word pairs whose word is no headword
};

// Reads "form<TAB>word" lines (UTF-8; '#' starts a comment; a form may have several lines, one
// for each word, as "better" has good and well) and gives each form an entry that begins with a
// line "→ word" followed by the word's first lines. A form that is a headword of its own keeps
// its own lines first and gets the pointer after them. Forms whose word is not among entries
// are counted and left out.
bool AddEnglishForms(const std::string& path, TextCodec& headwords, TextCodec& bodies,
                     std::vector<DictEntry>& entries, EnglishFormsReport& report,
                     std::string& error);
