// One line of a CC-CEDICT file: "TRAD SIMP [pin1 yin1] /gloss/gloss/".
#pragma once

#include <string>
#include <vector>

struct CedictLine {
    std::string traditional;
    std::string simplified;
    std::string pinyin;  // numbered, as in the file
    std::vector<std::string> glosses;
};

// False for a line that is not in this shape (comments and empty lines are the caller's).
bool ParseCedictLine(const std::string& line, CedictLine& out);

// "個|个[ge4]" and "个[ge4]" references in a gloss as "个 gè" (simplified and marked pinyin).
std::string ResolveReferences(const std::string& gloss);

// True for bytes the program draws as Chinese on either side: ASCII, two-byte characters of the
// GB2312 rows (both bytes 0xA1-0xFE), which the glyph fonts cover, or marked CP1252 runs.
bool Gb2312Text(const std::string& bytes);
