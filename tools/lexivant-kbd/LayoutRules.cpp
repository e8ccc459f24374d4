/*
 * Checks a finished keyboard layout text and collects every fault instead of stopping at the
 * first. CheckLayout first judges the length as a whole, then walks the pages up to LastPage,
 * decoding each cell with DecodeCell and testing what it types against the language. Page numbers,
 * rows and columns in the messages count from 0. The functions share no state; the fault list is
 * handed from one to the next, so messages come in the order of the checks.
 */
#include "LayoutRules.h"

#include <cstdio>

namespace kbd {

namespace {

constexpr char kBar = '|';
// Indexed by key code minus 1, so the order must follow "|0" to "|3".
const char* const kSpecialNames[4] = {"Backspace", "Enter", "page switch", "space"};

std::string Where(uint32_t page, int row, int column) {
    char text[64];
    std::snprintf(text, sizeof text, "page %u row %d column %d", page, row, column);
    return text;
}

bool IsUndefinedCp1252(uint8_t byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Whether a character key's text may be typed in this language's input line.
bool CharacterFits(const std::string& key, Language language) {
    // The key must not be empty; CheckPage skips empty cells before it asks.
    const uint8_t first = static_cast<uint8_t>(key[0]);
    switch (language) {
        case Language::English:
        case Language::French:
            return key.size() == 1 && first > 0x20 && first != 0x7F && !IsUndefinedCp1252(first);
        case Language::Japanese:
        case Language::Korean:
            // Letters and signs the composition reads; it composes nothing else.
            return key.size() == 1 && first > 0x20 && first < 0x7F;
        case Language::Russian: {
            if (key.size() != 2 || first != 0xA7) return false;
            const uint8_t trail = static_cast<uint8_t>(key[1]);
            // Two runs of 33 trail bytes each; a one-byte key was already refused above.
            return (trail >= 0xA1 && trail <= 0xC1) || (trail >= 0xD1 && trail <= 0xF1);
        }
    }
    return false;
}

void CheckLength(const std::string& text, Language language, std::vector<std::string>* faults) {
    const size_t n = text.size();
    if (n < static_cast<size_t>(kPageBytes)) faults->push_back("shorter than one page: ignored");
    if (n > kMaxLayoutBytes) faults->push_back("longer than the 512 bytes start-up reads");
    if (text.find('\0') != std::string::npos) faults->push_back("a zero byte ends the text early");
    if (n % 2 != 0) faults->push_back("odd length: the last cell is half a cell");
    // Rounds up, so a partly filled last page counts as a page.
    const size_t pages = (n + kPageBytes - 1) / kPageBytes;
    if (language == Language::Russian) {
        // With 252 bytes there are 3 pages, but 252 / 168 = 1 makes page 1 the last one reached,
        // so the third is a fault. With 168 bytes both pages are reached.
        if (pages > LastPage(n, language) + 1) {
            faults->push_back("pages past the one the page switch reaches");
        }
    } else if (n % kPageBytes == 0) {
        // At 168 bytes LastPage gives 2, yet only pages 0 and 1 have text. Cut to 162 bytes, it
        // gives 1.
        faults->push_back("ends on a page boundary: the cycle reaches a page without keys");
    } else if (n >= 2 && DecodeCell(text, n - 2).empty()) {
        faults->push_back("the last page is not cut after its last key");
    }
}

// Each page needs all four special keys and at least one character key, as judged by what its
// cells decode to. Cells past the end of the text decode as empty, so a shortened last page
// passes, while a page wholly beyond the end yields five messages.
void CheckPage(const std::string& text, uint32_t page, Language language,
               std::vector<std::string>* faults) {
    bool special[4] = {};
    int characters = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const size_t offset =
                static_cast<size_t>(kPageBytes) * page + 2 * (column + kColumns * row);
            // Page 1, row 2, column 3 lies at 84 + 2 * (3 + 14 * 2) = 146.
            const std::string key = DecodeCell(text, offset);
            if (key.empty()) continue;
            if (column >= kKeysInRow[row]) {
                faults->push_back(Where(page, row, column) + ": a key the keyboard never reaches");
                continue;
            }
            const uint8_t code = static_cast<uint8_t>(key[0]);
            if (code >= 1 && code <= 4) {
                special[code - 1] = true;
            } else if (code == 5) {
                faults->push_back(Where(page, row, column) + ": \"|4\" types the byte 5");
            } else if (key == "\t") {
                // The one control character a key may type: Tab, the next candidate of a word
                // the pinyin composition made.
            } else if (!CharacterFits(key, language)) {
                faults->push_back(Where(page, row, column) +
                                  ": a character this language cannot type");
            } else {
                ++characters;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!special[i])
            faults->push_back("page " + std::to_string(page) + ": no " + kSpecialNames[i] + " key");
    }
    if (characters == 0) faults->push_back("page " + std::to_string(page) + ": no character key");
}

}  // namespace

// Matches the lower-case names exactly and leaves *language untouched when none fits.
bool ParseLanguage(const std::string& name, Language* language) {
    static const struct {
        const char* name;
        Language language;
    } kNames[] = {{"english", Language::English},
                  {"french", Language::French},
                  {"japanese", Language::Japanese},
                  {"korean", Language::Korean},
                  {"russian", Language::Russian}};
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            *language = entry.language;
            return true;
        }
    }
    return false;
}

// A bar in front marks a special key, a bar behind pads a one-byte key: "|0" gives the byte 1,
// "a|" gives "a", and "||" gives nothing. When the text ends inside a cell, the single byte is
// taken as a one-byte key.
std::string DecodeCell(const std::string& text, size_t offset) {
    if (offset >= text.size()) return {};
    const char first = text[offset];
    const char second = offset + 1 < text.size() ? text[offset + 1] : '\0';
    if (first == kBar) {
        if (second >= '0' && second <= '4')
            return std::string(1, static_cast<char>(second - '0' + 1));
        return {};
    }
    std::string key(1, first);
    if (second != kBar && second != '\0') key += second;
    return key;
}

// Returns the number of the last page, not a count: 160 bytes give 160 / 84 = 1, so pages 0 and 1.
uint32_t LastPage(size_t length, Language language) {
    const size_t divisor = language == Language::Russian ? 2 * kPageBytes : kPageBytes;
    return static_cast<uint32_t>(length / divisor);
}

std::vector<std::string> CheckLayout(const std::string& text, Language language) {
    std::vector<std::string> faults;
    CheckLength(text, language, &faults);
    // A text this short is ignored as a whole, so faults of its single cells would add nothing.
    if (text.size() < static_cast<size_t>(kPageBytes)) return faults;
    const uint32_t last = LastPage(text.size(), language);
    for (uint32_t page = 0; page <= last; ++page) CheckPage(text, page, language, &faults);
    return faults;
}

}  // namespace kbd
