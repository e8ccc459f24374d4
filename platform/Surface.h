// A 32-bit pixel buffer (0x00RRGGBB, row-major): the backing store of a window and of a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace platform {

// COLORREF keeps red in the low byte; surfaces keep it in bits 16-23.
inline uint32_t PixelFromColor(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ColorFromPixel(uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The pixel `under` covered to coverage/255 by `colour`, each channel rounded to nearest:
// (colour * coverage + under * (255 - coverage) + 127) / 255. The three channels are worked in
// 16-bit lanes of one 64-bit word, and the division by 255 is the exact shift form
// (t + 1 + (t >> 8)) >> 8, which holds for every t up to 255 * 255 + 127 without a carry
// between lanes.
inline uint64_t PixelLanes(uint32_t p) {
    return (p & 0xFF) | (static_cast<uint64_t>(p & 0xFF00) << 8) |
           (static_cast<uint64_t>(p & 0xFF0000) << 16);
}
inline uint32_t BlendLanes(uint64_t colourLanes, uint32_t under, uint32_t coverage) {
    constexpr uint64_t kLow = 0x00FF00FF00FFull, kOnes = 0x000100010001ull;
    const uint64_t t = colourLanes * coverage + PixelLanes(under) * (255 - coverage) + 127 * kOnes;
    const uint64_t q = ((t + kOnes + ((t >> 8) & kLow)) >> 8) & kLow;
    return static_cast<uint32_t>((q & 0xFF) | ((q >> 8) & 0xFF00) | ((q >> 16) & 0xFF0000));
}
inline uint32_t BlendPixel(uint32_t under, uint32_t colour, uint32_t coverage) {
    return BlendLanes(PixelLanes(colour), under, coverage);
}

// Blends `colour` (0x00RRGGBB) into count pixels of a row by their coverage bytes, as BlendPixel
// does one by one; coverage 0 leaves the pixel exactly as it was.
void BlendCoverageRow(uint32_t* row, const uint8_t* coverage, size_t count, uint32_t colour);

// Copies the pixels of `source` whose mask byte is non-zero into count pixels of a row.
void CopyMaskedRow(uint32_t* row, const uint32_t* source, const uint8_t* mask, size_t count);

bool IntersectRects(const RECT& a, const RECT& b, RECT* out);
bool RectEmpty(const RECT& r);
RECT UnionRects(const RECT& a, const RECT& b);

// Sets count pixels to one value: the inner loop of every fill, so it stores whole vectors.
void FillPixels(uint32_t* pixels, size_t count, uint32_t pixel);

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill);
    // Panes create and delete a bitmap on every paint: a surface's storage goes back to a small
    // pool when it dies, and a new surface of a size seen before takes it from there instead of
    // fresh pages from the system.
    ~Surface();
    Surface(const Surface& other) = default;
    Surface& operator=(const Surface& other) = default;
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT Bounds() const { return {0, 0, width_, height_}; }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    std::vector<uint32_t>& Pixels() { return pixels_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    // Keeps the overlapping part of the old content; new area gets the fill.
    void Resize(int width, int height, uint32_t fill);
    // All drawing is clipped to the surface and to the given clip rectangle.
    void Fill(const RECT& rect, const RECT& clip, uint32_t pixel);
    void Put(int x, int y, const RECT& clip, uint32_t pixel);
    // Copies a width x height block from source (sx, sy) to (x, y), clipped to both surfaces.
    void CopyFrom(const Surface& source, int x, int y, int width, int height, int sx, int sy,
                  const RECT& clip);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace platform
