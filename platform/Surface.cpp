#include "platform/Surface.h"

#include <algorithm>

namespace platform {

bool RectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool IntersectRects(const RECT& a, const RECT& b, RECT* out) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (RectEmpty(r)) {
        *out = {0, 0, 0, 0};
        return false;
    }
    *out = r;
    return true;
}

RECT UnionRects(const RECT& a, const RECT& b) {
    if (RectEmpty(a)) return b;
    if (RectEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Surface::Resize(int width, int height, uint32_t fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    std::vector<uint32_t> next(static_cast<size_t>(width) * height, fill);
    int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::copy_n(Row(y), w, next.data() + static_cast<size_t>(y) * width);
    pixels_.swap(next);
    width_ = width;
    height_ = height;
}

void Surface::Fill(const RECT& rect, const RECT& clip, uint32_t pixel) {
    RECT r;
    if (!IntersectRects(rect, clip, &r) || !IntersectRects(r, Bounds(), &r)) return;
    for (int y = r.top; y < r.bottom; ++y) std::fill(Row(y) + r.left, Row(y) + r.right, pixel);
}

void Surface::Put(int x, int y, const RECT& clip, uint32_t pixel) {
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = pixel;
}

void Surface::CopyFrom(const Surface& source, int x, int y, int width, int height, int sx, int sy,
                       const RECT& clip) {
    // Clip the destination block, then shift the source origin by the same amount.
    RECT dest{x, y, x + width, y + height};
    RECT src{sx, sy, sx + width, sy + height};
    RECT srcClipped;
    if (!IntersectRects(src, source.Bounds(), &srcClipped)) return;
    RECT fromSource{x + (srcClipped.left - sx), y + (srcClipped.top - sy),
                    x + (srcClipped.right - sx), y + (srcClipped.bottom - sy)};
    RECT r;
    if (!IntersectRects(dest, fromSource, &r) || !IntersectRects(r, clip, &r) ||
        !IntersectRects(r, Bounds(), &r))
        return;
    const int rows = r.bottom - r.top, cols = r.right - r.left;
    const int fromX = sx + (r.left - x), fromY = sy + (r.top - y);
    if (&source == this) {
        // A copy within one surface goes through a scratch block so overlapping parts read the
        // old pixels.
        std::vector<uint32_t> block(static_cast<size_t>(rows) * cols);
        for (int i = 0; i < rows; ++i)
            std::copy_n(Row(fromY + i) + fromX, cols, block.data() + static_cast<size_t>(i) * cols);
        for (int i = 0; i < rows; ++i)
            std::copy_n(block.data() + static_cast<size_t>(i) * cols, cols,
                        Row(r.top + i) + r.left);
        return;
    }
    for (int i = 0; i < rows; ++i)
        std::copy_n(source.Row(fromY + i) + fromX, cols, Row(r.top + i) + r.left);
}

}  // namespace platform
