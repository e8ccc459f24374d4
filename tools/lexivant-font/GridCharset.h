// The 94 x 94 row-and-cell grids of the glyph fonts and the Unicode character of each cell.
#pragma once

#include <cstdint>
#include <string>

constexpr int kGridSize = 94;
constexpr int kGlyphBytes = 32;

class GridCharset {
public:
    // grid: "gb2312", "jis0208" or "ksc5601". False for an unknown grid or a missing converter.
    bool Open(const std::string& grid, std::string* error);
    ~GridCharset();
    // The code point of row r, cell c (from 0), or 0 when the cell holds no character.
    uint32_t CodePoint(int row, int cell) const;

private:
    void* converter_ = nullptr;  // iconv_t
};
