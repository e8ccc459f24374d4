/*
 * Reads hex font text into a map from code point to 32-byte glyph. Load splits a line at its
 * colon, reads the left side as a hexadecimal number and hands the right side to ParseBitmap,
 * which brings both widths to one 16-pixel layout. Several loads add to the same map.
 */
#include "HexFont.h"

#include <vector>

#include "tools/common/TextInput.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads hex[at] and hex[at + 1] unchecked; ParseBitmap keeps both in range by testing the exact
// length first.
bool ParseHexByte(const std::string& hex, size_t at, uint8_t* out) {
    int hi = HexDigit(hex[at]);
    int lo = HexDigit(hex[at + 1]);
    if (hi < 0 || lo < 0) return false;
    *out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

}  // namespace

bool HexFont::ParseBitmap(const std::string& hex, Glyph* glyph) {
    // A bad digit further on leaves the rows read so far, so the glyph counts only when the result
    // is true.
    glyph->fill(0);
    if (hex.size() == 64) {
        for (size_t i = 0; i < 32; i++) {
            if (!ParseHexByte(hex, 2 * i, &(*glyph)[i])) return false;
        }
        return true;
    }
    if (hex.size() == 32) {
        for (size_t row = 0; row < 16; row++) {
            // The 8 pixels straddle the two bytes: 0x81 becomes 0x08 0x10.
            uint8_t bits = 0;
            if (!ParseHexByte(hex, 2 * row, &bits)) return false;
            // Four blank columns on each side.
            (*glyph)[2 * row] = static_cast<uint8_t>(bits >> 4);
            (*glyph)[2 * row + 1] = static_cast<uint8_t>(bits << 4);
        }
        return true;
    }
    return false;
}

bool HexFont::Load(const std::string& path, std::string* error) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines, *error)) return false;
    const std::string shown = ShownPath(path);
    size_t number = 0;
    for (const std::string& line : lines) {
        number++;
        if (line.empty() || line[0] == '#') continue;
        size_t colon = line.find(':');
        // At most eight digits fit the 32 bits of codePoint, so the multiplication below loses
        // none.
        if (colon == std::string::npos || colon == 0 || colon > 8) {
            *error = shown + ":" + std::to_string(number) + ": no code point";
            return false;
        }
        uint32_t codePoint = 0;
        for (size_t i = 0; i < colon; i++) {
            int digit = HexDigit(line[i]);
            if (digit < 0) {
                *error = shown + ":" + std::to_string(number) + ": bad code point";
                return false;
            }
            codePoint = codePoint * 16 + static_cast<uint32_t>(digit);
        }
        Glyph glyph;
        if (!ParseBitmap(line.substr(colon + 1), &glyph)) {
            *error = shown + ":" + std::to_string(number) + ": bitmap is not 32 or 64 hex digits";
            return false;
        }
        glyphs_.emplace(codePoint, glyph);
    }
    return true;
}

// The pointer leads into the map and stays good through later loads, as an unordered_map does not
// move its elements when it grows.
const Glyph* HexFont::Find(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}
