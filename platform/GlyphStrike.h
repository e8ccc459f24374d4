// A bitmap face's strike rendered once, at build time, into a file of the program's own: for
// every character of the face, the glyph FreeType gives (advance, offsets, bits), found by code
// point in two indexings. Opening a bitmap face with FreeType reads the metrics of all its
// glyphs at once (the Chinese bitmap face's 30,000 take longer than the rest of a start, and
// stay in memory); a strike file is read a page at a time, for the characters drawn.
//
// Only one-strike bitmap faces of the Basic Multilingual Plane whose glyphs are black and white
// are written; any other face is drawn by FreeType as before. A strike file names the size and
// modification time of the face file it was made from, and one that no longer matches is not
// used.
//
// Layout, little-endian: "LXSTRIKE", u32 version, u64 source size, i64 source modification time,
// i32 ascent, i32 descent, u32 family length and the family's bytes, u32 offset of the
// missing-character glyph, u32 offsets of 256 page tables (0: no character on that page); a page
// table is 256 u32 offsets of glyphs (0: none); a glyph is i16 advance, i16 left, i16 top,
// u16 width, u16 rows and its rows of bits, (width + 7) / 8 bytes each, high bit first.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FilePages.h"
#include "platform/Glyph.h"

namespace platform {

struct StrikeFace {
    std::string family;
    int ascent = 0;   // pixels above the baseline, as the face's size metrics round them
    int descent = 0;  // and below
};

// Writes a strike through a temporary file renamed into place; false when it cannot, or when a
// glyph is not black and white or a character lies past the Basic Multilingual Plane.
bool WriteGlyphStrike(const std::string& path, uint64_t sourceSize, int64_t sourceMtime,
                      const StrikeFace& face, const Glyph& missing,
                      const std::vector<std::pair<char32_t, Glyph>>& glyphs);

class GlyphStrike {
public:
    GlyphStrike() = default;
    GlyphStrike(const GlyphStrike&) = delete;
    GlyphStrike& operator=(const GlyphStrike&) = delete;
    ~GlyphStrike();

    // False for a missing or malformed file, or one made from another version of the face.
    bool Open(const std::string& path, uint64_t sourceSize, int64_t sourceMtime);
    const StrikeFace& Face() const { return face_; }
    // Whether the face has a glyph of its own for the character.
    bool Has(char32_t codePoint);
    // The character's glyph, or the missing-character glyph when the face has none.
    Glyph Load(char32_t codePoint);

private:
    uint32_t GlyphOffset(char32_t codePoint);
    bool ReadAt(uint64_t position, void* out, size_t count);
    Glyph ReadGlyph(uint32_t offset);

    int fd_ = -1;
    std::unique_ptr<FilePages> pages_;
    StrikeFace face_;
    uint32_t missing_ = 0;
    std::array<uint32_t, 256> pageTables_{};
};

}  // namespace platform
