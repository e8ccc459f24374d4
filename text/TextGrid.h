// The painter's fixed cell grid and the small helpers its drawing and measuring files share.
#pragma once

#include <cstdint>
#include <cstring>

constexpr int kLatinCell = 7;     // advance of a letter: Latin, Greek or Cyrillic, one or two bytes
constexpr int kLineHeight = 17;   // one line of text
constexpr int kWideAdvance = 14;  // any other two-byte character in the Chinese font
constexpr int kGlyphAdvance = 16;  // a 16 x 16 glyph of a bitmap glyph font, its whole cell
constexpr int kBannerLines = 3;    // text that opens with the family banner starts lower
// The letter face's ink may reach one pixel past a letter's cell (W, M, &) and one pixel above
// the face's ascent (accented capitals): a line keeps one pixel free after its last letter, and
// letters are drawn one pixel below the line's top.
constexpr int kLetterOverhang = 1;
constexpr int kLetterDrop = 1;

// "松涛字舟系列软件" in GB2312; the macro lets the banners of the empty view begin with it.
#define LEXIVANT_FAMILY_BANNER "\xCB\xC9\xCC\xCE\xD7\xD6\xD6\xDB\xCF\xB5\xC1\xD0\xC8\xED\xBC\xFE"
constexpr char kFamilyBanner[] = LEXIVANT_FAMILY_BANNER;
constexpr int kFamilyBannerBytes = 16;

// The walkers take a byte count from their caller; they never run past the string's
// terminator, whatever the count says.
inline int TextLength(const char* text, int length) {
    if (text == nullptr || length <= 0) return 0;
    return static_cast<int>(strnlen(text, static_cast<size_t>(length)));
}

inline uint8_t ByteAt(const char* text, int i) {
    return static_cast<uint8_t>(text[i]);
}
