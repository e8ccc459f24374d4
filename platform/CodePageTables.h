// The built-in tables of code pages 1252, 936 (GBK), Shift_JIS and EUC-KR, generated at build
// time from the build machine's iconv (platform/codepages), so converting text opens no iconv
// module. Each page is its own object: a program that names only two pages links only those.
//
// An entry is what iconv makes of one character alone, with fresh state:
// - decoding: the UTF-16 unit a single byte, or a lead byte and its trail, stands for;
// - encoding: the bytes a UTF-16 unit becomes, one byte as its value (below 0x100), two as
//   lead << 8 | trail.
// Two values are reserved: kNoCharacter where iconv refuses the input, and kAskIconv where the
// table cannot say the result alone (not exactly one character or one or two bytes, a surrogate,
// a value that would read as a reserved one). The caller then goes to iconv.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint16_t kNoCharacter = 0xFFFF;
inline constexpr uint16_t kAskIconv = 0xFFFE;

struct CodePageTable {
    const char* iconvName;
    // False when the build machine's iconv did not know the page: every conversion asks iconv.
    bool present;
    // True when some code point above U+FFFF becomes bytes alone; those always ask iconv.
    bool supplementaryEncodes;
    const uint16_t* single;     // 256 entries, one per byte
    const uint16_t* pairIndex;  // 256: lead byte -> its page in pairPages
    const uint16_t* pairPages;  // pages of 256 entries by trail byte; page 0 all kNoCharacter
    const uint16_t* unitIndex;  // 256: high byte of the unit -> its page in unitPages
    const uint16_t* unitPages;  // pages of 256 entries by low byte; page 0 all kNoCharacter

    // A lone byte, and a lead byte with the byte after it (asked only for a byte that is no
    // character alone; every other lead reads kNoCharacter).
    uint16_t Single(uint8_t b) const { return single[b]; }
    uint16_t Pair(uint8_t lead, uint8_t trail) const {
        return pairPages[static_cast<unsigned>(pairIndex[lead]) << 8 | trail];
    }
    uint16_t Unit(char16_t unit) const {
        return unitPages[static_cast<unsigned>(unitIndex[unit >> 8]) << 8 | (unit & 0xFF)];
    }
};

extern const CodePageTable kCp1252Table;
extern const CodePageTable kGbkTable;
extern const CodePageTable kShiftJisTable;
extern const CodePageTable kEucKrTable;

}  // namespace platform
