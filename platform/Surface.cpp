/*
 * Keeps 32-bit pixels in row order and fills, blends, masks and copies them. The free row
 * functions work on raw pointers and trust the caller's counts, while the Surface drawing methods
 * first clip to the given rectangle and to the surface. Where SSE2 is available the row functions
 * handle groups of pixels and leave the remainder to a plain loop. A new Surface takes its storage
 * from a shared, mutex-guarded pool and gives it back when it is destroyed or assigned over;
 * storage from the pool holds old pixels, so the constructor fills it.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void FillPixels(uint32_t* pixels, size_t count, uint32_t pixel) {
    // Repeats the low byte four times and compares. 0xFFFFFFFF matches and can use memset;
    // 0x00FFFFFF does not, since its top byte differs.
    if (pixel == (pixel & 0xFF) * 0x01010101u) {  // black: every byte the same
        std::memset(pixels, static_cast<int>(pixel & 0xFF), count * sizeof(uint32_t));
        return;
    }
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    // Two stores of four pixels a round, unaligned because a run can start at any pixel. A count
    // of 13 does 8 here and 5 in the loop below.
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i + 4), four);
    }
#endif
    for (; i < count; ++i) pixels[i] = pixel;
}

// Full coverage writes the colour as it is, zero coverage leaves the pixel alone, and values
// between mix the two.
void BlendCoverageRow(uint32_t* row, const uint8_t* coverage, size_t count, uint32_t colour) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: the same sums and the same shift division as
    // BlendLanes, none of which leaves 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i k255 = _mm_set1_epi16(255), k127 = _mm_set1_epi16(127), k1 = _mm_set1_epi16(1);
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i solid = _mm_set1_epi32(static_cast<int>(colour));
    // Works out (colour * cover + under * (255 - cover)) / 255 for each channel, rounded to
    // nearest. The largest sum is 255 * 255 + 127 = 65152, which fits an unsigned 16-bit lane.
    auto mix = [&](__m128i under, __m128i cover) {
        const __m128i t =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour16, cover),
                                        _mm_mullo_epi16(under, _mm_sub_epi16(k255, cover))),
                          k127);
        // Divides by 255 without a division: colour 200 over 100 at coverage 128 gives t = 38427,
        // then (38427 + 1 + 150) >> 8 = 150.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, k1), _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, sizeof four);
        // Runs of empty or full coverage are common in glyphs and shapes, so both skip the mixing,
        // and an empty group does not touch the row.
        if (four == 0) continue;
        __m128i* at = reinterpret_cast<__m128i*>(row + i);
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(at, solid);
            continue;
        }
        const __m128i under = _mm_loadu_si128(at);
        __m128i cover = _mm_cvtsi32_si128(static_cast<int>(four));
        cover = _mm_unpacklo_epi8(cover, cover);
        cover = _mm_unpacklo_epi16(cover, cover);  // each pixel's coverage in its four bytes
        const __m128i mixed = _mm_and_si128(
            _mm_packus_epi16(mix(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(cover, zero)),
                             mix(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(cover, zero))),
            rgb);
        // Pixels with no coverage keep all 32 bits, including the top byte that the rgb mask
        // clears in mixed ones.
        const __m128i keep = _mm_cmpeq_epi32(cover, zero);
        _mm_storeu_si128(at,
                         _mm_or_si128(_mm_and_si128(keep, under), _mm_andnot_si128(keep, mixed)));
    }
#endif
    const uint64_t lanes = PixelLanes(colour);
    for (; i < count; ++i) {
        const uint32_t a = coverage[i];
        if (a == 0) continue;
        row[i] = a == 255 ? colour : BlendLanes(lanes, row[i], a);
    }
}

// The mask is a switch, not an amount: any nonzero byte copies the source pixel whole.
void CopyMaskedRow(uint32_t* row, const uint32_t* source, const uint8_t* mask, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, mask + i, sizeof four);
        if (four == 0) continue;
        __m128i* at = reinterpret_cast<__m128i*>(row + i);
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // A mask byte per pixel, widened to the pixel's four bytes: set where the mask is zero.
        __m128i m = _mm_cmpeq_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        m = _mm_unpacklo_epi8(m, m);
        m = _mm_unpacklo_epi16(m, m);
        const __m128i under = _mm_loadu_si128(at);
        // With mask bytes 0, 7, 0, 255 the second and fourth pixels come from the source and the
        // others keep what was there.
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(m, under), _mm_andnot_si128(m, from)));
    }
#endif
    for (; i < count; ++i)
        if (mask[i]) row[i] = source[i];
}

namespace {

// Storage of dead surfaces, kept for the next surface of about the same size. Small blocks are
// left to the allocator, and the pool holds a few megabytes at most.
class PixelPool {
public:
    static PixelPool& Get() {
        static PixelPool* pool = new PixelPool;  // never destroyed: surfaces die at exit too
        return *pool;
    }

    // Storage of exactly `count` pixels, contents unspecified.
    std::vector<uint32_t> Take(size_t count) {
        std::vector<uint32_t> out;
        if (count >= kSmallest) {
            std::lock_guard<std::mutex> lock(mutex_);
            // An index equal to the block count means that no block fits.
            size_t best = blocks_.size();
            for (size_t i = 0; i < blocks_.size(); ++i) {
                const size_t capacity = blocks_[i].capacity();
                // Skips blocks that are too small or more than about twice too large: for 76800
                // pixels a capacity of 153600 passes and 160000 does not. Halving the capacity
                // avoids overflow from doubling count.
                if (capacity < count || capacity / 2 > count) continue;
                if (best == blocks_.size() || capacity < blocks_[best].capacity()) best = i;
                // An exact size ends the search, because the resize below then has nothing to
                // write. Otherwise the smallest capacity that fits wins.
                if (blocks_[i].size() == count) {
                    best = i;
                    break;
                }
            }
            if (best < blocks_.size()) {
                out.swap(blocks_[best]);
                blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(best));
                // The swap has moved the block into out, so its capacity is read from there.
                bytes_ -= out.capacity() * sizeof(uint32_t);
            }
        }
        // A pooled block has the capacity already and is not reallocated. Growing it zeroes only
        // the added pixels; the rest keep their old values.
        out.resize(count);
        return out;
    }

    // A block outside the size limits stays with the caller. A kept one retains its size as well
    // as its capacity, which Take's exact match relies on.
    void Give(std::vector<uint32_t>& pixels) {
        const size_t bytes = pixels.capacity() * sizeof(uint32_t);
        if (pixels.capacity() < kSmallest || bytes > kMaxBytes) return;
        std::lock_guard<std::mutex> lock(mutex_);
        // Drops the oldest blocks until both limits hold: with three blocks of 400000 bytes, a new
        // one of 500000 pushes out one. The loop ends because the new block alone fits the byte
        // limit.
        while (!blocks_.empty() && (blocks_.size() >= kMaxBlocks || bytes_ + bytes > kMaxBytes)) {
            bytes_ -= blocks_.front().capacity() * sizeof(uint32_t);
            blocks_.erase(blocks_.begin());
        }
        blocks_.push_back(std::move(pixels));
        bytes_ += bytes;
        pixels.clear();
    }

private:
    static constexpr size_t kSmallest = 4096;  // pixels
    static constexpr size_t kMaxBlocks = 4;
    static constexpr size_t kMaxBytes = size_t{3} << 19;  // 1.5 MB: five full 240 x 320 screens
    std::mutex mutex_;
    std::vector<std::vector<uint32_t>> blocks_;
    // Must equal the summed capacity, in bytes, of the vectors in blocks_.
    size_t bytes_ = 0;
};

}  // namespace

// The right and bottom edges are exclusive, and an inverted rectangle counts as empty.
bool RectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The result is built in a local first, so out may be one of the inputs, as in Surface::Fill.
// Rectangles that only touch, such as 0 to 10 and 10 to 20, do not intersect.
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
    // An empty rectangle is ignored; otherwise {0, 0, 0, 0} would stretch the union to the origin.
    if (RectEmpty(a)) return b;
    if (RectEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The pixel count is computed from the clamped members, so width_ and height_ must be declared
// before pixels_.
Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(PixelPool::Get().Take(static_cast<size_t>(width_) * height_)) {
    FillPixels(pixels_.data(), pixels_.size(), fill);
}

Surface::~Surface() {
    PixelPool::Get().Give(pixels_);
}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)) {
    // Leaves the source a valid 0 by 0 surface whose destructor has nothing to pool.
    other.pixels_.clear();
}

Surface& Surface::operator=(Surface&& other) noexcept {
    // Without this test, self-assignment would give the pixels away and lose them.
    if (this == &other) return *this;
    PixelPool::Get().Give(pixels_);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    return *this;
}

void Surface::Resize(int width, int height, uint32_t fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // At an unchanged size the pixels stay and fill is not used.
    if (width == width_ && height == height_) return;
    // The row length changes, so the rows move to new storage: going from 4 x 4 to 6 x 2 keeps
    // four pixels in each of two rows and fills the other two columns. Row still needs the old
    // width_, so the members change last.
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
    const size_t count = static_cast<size_t>(r.right - r.left);
    // After clipping to the surface, a full-width run must start at column 0, so its rows follow
    // one another without gaps.
    if (count == static_cast<size_t>(width_)) {  // whole rows: one run
        FillPixels(Row(r.top), count * static_cast<size_t>(r.bottom - r.top), pixel);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) FillPixels(Row(y) + r.left, count, pixel);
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
    // The part of the destination that has source pixels: with x = 5, sx = -2, width 6 and a
    // source 10 wide, source columns 0 to 4 land on 7 to 11.
    RECT fromSource{x + (srcClipped.left - sx), y + (srcClipped.top - sy),
                    x + (srcClipped.right - sx), y + (srcClipped.bottom - sy)};
    RECT r;
    if (!IntersectRects(dest, fromSource, &r) || !IntersectRects(r, clip, &r) ||
        !IntersectRects(r, Bounds(), &r))
        return;
    const int rows = r.bottom - r.top, cols = r.right - r.left;
    // Carries the clipping back to the source: in that example r.left = 7 gives -2 + (7 - 5) =
    // column 0.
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
