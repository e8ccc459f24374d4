/*
 * Maps a row and cell of a character grid to a Unicode code point by converting the cell's two EUC
 * bytes through iconv. Open has to succeed first; until then CodePoint answers 0. The descriptor
 * Open stores serves each lookup and is closed by the destructor.
 */
#include "GridCharset.h"

#include <iconv.h>

#include <cstring>

namespace {

// Every grid is reached through its EUC form: row and cell each plus 0xA1.
const char* EucName(const std::string& grid) {
    if (grid == "gb2312") return "EUC-CN";
    if (grid == "jis0208") return "EUC-JP";
    if (grid == "ksc5601") return "EUC-KR";
    return nullptr;
}

}  // namespace

bool GridCharset::Open(const std::string& grid, std::string* error) {
    const char* name = EucName(grid);
    if (name == nullptr) {
        *error = "unknown grid '" + grid + "' (gb2312, jis0208 or ksc5601)";
        return false;
    }
    // With the byte order named, iconv writes no byte-order mark, which would upset the four-byte
    // count in CodePoint.
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        *error = std::string("no converter from ") + name;
        return false;
    }
    converter_ = cd;
    return true;
}

GridCharset::~GridCharset() {
    if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
}

uint32_t GridCharset::CodePoint(int row, int cell) const {
    if (converter_ == nullptr) return 0;
    iconv_t cd = static_cast<iconv_t>(converter_);
    // Row 3, cell 1 gives 0xA4 0xA2; the last row, 93, gives 0xFE.
    char code[2] = {static_cast<char>(0xA1 + row), static_cast<char>(0xA1 + cell)};
    char out[8] = {};
    char* in = code;
    size_t inLeft = 2;
    char* outPtr = out;
    size_t outLeft = sizeof out;
    // Resets the shared descriptor, so a cell that failed before leaves no state behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Exactly one character from exactly both bytes, or the cell is empty.
    if (result == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof out - 4) return 0;
    uint32_t codePoint;
    std::memcpy(&codePoint, out, 4);
    return codePoint;
}
