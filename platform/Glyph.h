// One rendered character of a face, as the text drawing blends it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Glyph {
    int advance = 0;  // pixels the pen moves
    int left = 0;     // bitmap offset from the pen position
    int top = 0;      // bitmap top above the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // 0..255, width x rows

    bool operator==(const Glyph&) const = default;
};

}  // namespace platform
