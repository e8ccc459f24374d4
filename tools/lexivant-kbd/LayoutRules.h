// The rules a keyboard layout text must keep: the page and cell format the keyboard reads, which
// cells it can reach, and which characters each language's keys may type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kbd {

constexpr int kPageBytes = 84;
constexpr int kColumns = 14;
constexpr int kRows = 3;
constexpr int kKeysInRow[kRows] = {14, 13, 11};  // the keyboard never reaches the cells beyond
constexpr size_t kMaxLayoutBytes = 512;          // start-up reads no more of a layout file

enum class Language { English, French, Japanese, Korean, Russian };
bool ParseLanguage(const std::string& name, Language* language);

// A cell as the keyboard decodes it: 0, 1 or 2 bytes; codes 1 to 5 come from "|0" to "|4".
std::string DecodeCell(const std::string& text, size_t offset);

// Pages the page-switch key cycles through: Russian divides the length by two pages.
uint32_t LastPage(size_t length, Language language);

// Every fault of a layout text, one message each; empty when the text keeps every rule.
std::vector<std::string> CheckLayout(const std::string& text, Language language);

}  // namespace kbd
