// Glyphs of a hex font file: one "CODEPOINT:BITMAP" line per character, the bitmap 16 rows of
// 8 pixels (32 hex digits) or of 16 pixels (64 hex digits).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

using Glyph = std::array<uint8_t, 32>;  // 16 rows of 2 bytes, most significant bit leftmost

class HexFont {
public:
    // Adds the glyphs of one file; a code point already present keeps its first glyph.
    bool Load(const std::string& path, std::string* error);
    const Glyph* Find(uint32_t codePoint) const;
    size_t size() const { return glyphs_.size(); }

    // One line's glyph, an 8-pixel-wide one centred in the 16-pixel cell; false when malformed.
    static bool ParseBitmap(const std::string& hex, Glyph* glyph);

private:
    std::unordered_map<uint32_t, Glyph> glyphs_;
};
