// The readable source of the grammar-code table and the 28-byte records of "Gramtabl.dic".
#pragma once

#include <string>
#include <vector>

constexpr size_t kGrammarRecordBytes = 28;

struct GrammarCode {
    std::string code;         // ASCII
    std::string description;  // GB2312
};

// Lines of "code description", blanks between, '#' starting a comment; descriptions in UTF-8.
// Refuses, naming the line, a code or description that holds a space, does not fit one record,
// or cannot be written in GB2312, and a code given twice.
bool ParseGrammarSource(const std::string& text, std::vector<GrammarCode>* codes,
                        std::string* error);

// The header record "[GRAMMAR-NUMS] <count>", then one record per code, zero-padded.
std::string GrammarTableBytes(const std::vector<GrammarCode>& codes);
