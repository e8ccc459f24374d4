/*
 * Builds and verifies two parallel tables in which the same position holds a letter's GB2312 pair
 * and its UTF-16LE unit. The builder derives the units through iconv; the checker compares each
 * stored unit with two conversions, one direct and one through CP1251. The UTF-16 table starts
 * with a two-byte mark, so its offsets run two bytes ahead.
 */
#include "LetterMaps.h"

#include <cstdint>
#include <cstdio>

#include "Charset.h"
#include "text/TextEncoding.h"

namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char part[4];
    for (unsigned char c : bytes) {
        std::snprintf(part, sizeof part, "%02X", c);
        out += part;
    }
    return out;
}

}  // namespace

bool MakeLetterMaps(std::string* gb2312, std::string* utf16, std::string* error) {
    gb2312->clear();
    *utf16 = "\xFF\xFE";
    // Row 7 of GB2312 holds the capitals from trail 0xA1 and the small letters from 0xD1.
    for (int first : {0xA1, 0xD1}) {
        // Each run has 33 trails: 0xA1 to 0xC1, then 0xD1 to 0xF1.
        for (int trail = first; trail < first + 33; trail++) {
            std::string letter = {'\xA7', static_cast<char>(trail)};
            std::string unit;
            if (!ConvertText(letter, "GB2312", "UTF-16LE", &unit) || unit.size() != 2) {
                *error = "GB2312 " + Hex(letter) + " is no single UTF-16 letter";
                return false;
            }
            *gb2312 += letter;
            *utf16 += unit;
        }
    }
    return true;
}

bool CheckLetterMaps(const std::string& gb2312, const std::string& utf16, std::string* error) {
    // The sizes are checked first because the code below reads at fixed offsets: 66 * 2 = 132
    // bytes, plus 2 for the mark.
    if (gb2312.size() != 2 * kRussianLetters || utf16.size() != 2 + 2 * kRussianLetters) {
        *error = "the maps must hold 132 and 134 bytes";
        return false;
    }
    if (utf16.compare(0, 2, "\xFF\xFE") != 0) {
        *error = "UniRussian.txt lacks its byte-order mark";
        return false;
    }
    for (int k = 0; k < kRussianLetters; k++) {
        // Letter 33, the first small one, sits at byte 66 here and at byte 68 of the UTF-16 text.
        std::string letter = gb2312.substr(2 * k, 2);
        std::string expected = utf16.substr(2 + 2 * k, 2);
        uint8_t lead = static_cast<uint8_t>(letter[0]);
        uint8_t trail = static_cast<uint8_t>(letter[1]);
        std::string viaGb, viaCp1251;
        // Zero means no CP1251 letter was found; it stays so for a pair that is not Cyrillic, and
        // both conversions are then skipped.
        uint8_t cp1251 = 0;
        if (IsGbCyrillic(lead, trail)) GbCyrillicToCp1251(lead, trail, &cp1251);
        bool ok = cp1251 != 0 && ConvertText(letter, "GB2312", "UTF-16LE", &viaGb) &&
                  ConvertText(std::string(1, static_cast<char>(cp1251)), "CP1251", "UTF-16LE",
                              &viaCp1251);
        if (!ok || viaGb != expected || viaCp1251 != expected) {
            *error = "letter " + std::to_string(k) + " (GB2312 " + Hex(letter) +
                     ") disagrees with UTF-16 " + Hex(expected);
            return false;
        }
    }
    return true;
}
