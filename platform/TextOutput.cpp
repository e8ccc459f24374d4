// Text calls. Drawing and measuring walk the same glyphs with the same advances, so a string is
// drawn exactly as wide as it is measured.
#include <algorithm>
#include <vector>

#include "platform/Api.h"
#include "platform/FontEngine.h"
#include "platform/GdiObjects.h"
#include "platform/WideText.h"

using platform::DeviceContext;
using platform::FontInstance;
using platform::Gdi;
using platform::GdiObject;
using platform::Surface;

namespace {

// What one drawing call needs, gathered by Resolve. The pointers are borrowed from Gdi's tables,
// so a TextTarget lives only as long as the call that made it.
struct TextTarget {
    DeviceContext* dc = nullptr;
    Surface* surface = nullptr;
    RECT clip{};
    FontInstance* font = nullptr;
};

// Looks the device context up first because Target and FontOf both take it by reference. Target
// also fills in the clip. A false return can leave the record half filled, so callers stop there.
bool Resolve(HDC handle, TextTarget* t) {
    t->dc = Gdi::Get().Dc(handle);
    if (!t->dc) return false;
    t->surface = Gdi::Get().Target(*t->dc, &t->clip);
    t->font = Gdi::Get().FontOf(*t->dc);
    return t->surface && t->font;
}

// Sums pen advances per code point, so a surrogate pair adds one advance, not two. The result is
// the pen's travel and not the extent of the ink.
int MeasureRun(FontInstance* font, const WCHAR* text, int count) {
    int width = 0;
    platform::ForEachCodePoint(text, count, [&](char32_t cp, int) { width += font->Advance(cp); });
    return width;
}

// Blends a glyph's coverage in the text colour, clipped once for the whole glyph.
void BlendGlyph(Surface& s, const RECT& clip, const platform::Glyph& g, int gx, int gy,
                uint32_t colour) {
    RECT r;
    if (!platform::IntersectRects(RECT{gx, gy, gx + g.width, gy + g.rows}, clip, &r) ||
        !platform::IntersectRects(r, s.Bounds(), &r))
        return;
    // After both intersections r lies inside the glyph box, so y - gy and r.left - gx cannot be
    // negative. A glyph 8 wide at gx = -2 with a clip starting at 0 skips 2 coverage bytes in each
    // row and blends 6.
    const size_t cols = static_cast<size_t>(r.right - r.left);
    for (int y = r.top; y < r.bottom; ++y)
        platform::BlendCoverageRow(
            s.Row(y) + r.left,
            g.coverage.data() + static_cast<size_t>(y - gy) * g.width + (r.left - gx), cols,
            colour);
}

// Draws glyphs with their top-left cell corner at (x, y). Returns the pen's end x.
int DrawRun(const TextTarget& t, int x, int y, const WCHAR* text, int count, const RECT& clip,
            const int* dx, int underlineUnit = -1) {
    const uint32_t colour = platform::PixelFromColor(t.dc->textColor);
    // Glyph boxes hang from the baseline: with y = 10 and an ascent of 12 it is row 22, and a
    // glyph whose top is 9 starts at row 13.
    const int baseline = y + t.font->Ascent();
    platform::ForEachCodePoint(text, count, [&](char32_t cp, int unit) {
        const platform::Glyph& g = t.font->GlyphOf(cp);
        BlendGlyph(*t.surface, clip, g, x + g.left, baseline - g.top, colour);
        // A caller's dx is indexed by UTF-16 unit, not by character, so a surrogate pair uses the
        // entry of its first unit.
        const int advance = dx ? dx[unit] : g.advance;
        // Underlines one row just below the baseline, as wide as the advance. It must run before x
        // moves on; the default of -1 matches no unit.
        if (unit == underlineUnit)
            t.surface->Fill(RECT{x, baseline + 1, x + advance, baseline + 2}, clip, colour);
        x += advance;
    });
    return x;
}

// Null text counts as empty whatever the count says; a negative count means the text runs to its
// terminator.
int LengthOf(const WCHAR* text, int count) {
    if (!text) return 0;
    return count >= 0 ? count : platform::WideLength(text);
}

}  // namespace

// Resolves the font once, at creation, and hands the finished object over to the Gdi table. Null
// input gives a null handle.
HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) return nullptr;
    auto object = std::make_unique<GdiObject>();
    object->type = GdiObject::Type::Font;
    object->font = platform::FontEngine::Get().Resolve(*font);
    return Gdi::Get().AddObject(std::move(object));
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx) {
    TextTarget t;
    if (!Resolve(dc, &t)) return FALSE;
    // The cap of 1048576 units is applied while count is still unsigned, so the conversion to int
    // cannot turn negative.
    const int n = text ? static_cast<int>(std::min<UINT>(count, 1u << 20)) : 0;
    // The narrowed copy bounds the character cell and the glyphs; t.clip keeps the device
    // context's own clip for the ETO_OPAQUE fill.
    RECT clip = t.clip;
    if ((options & ETO_CLIPPED) && rect) platform::IntersectRects(clip, *rect, &clip);
    int width = 0;
    if (dx)
        for (int i = 0; i < n; ++i) width += dx[i];
    else
        width = MeasureRun(t.font, text, n);
    RECT cell{x, y, x + width, y + t.font->Height()};
    const uint32_t bk = platform::PixelFromColor(t.dc->bkColor);
    // ETO_OPAQUE fills the given rectangle; without a rectangle there is nothing to fill, and
    // only an OPAQUE background mode paints behind the characters.
    if ((options & ETO_OPAQUE) && rect) t.surface->Fill(*rect, t.clip, bk);
    // Both background fills come before DrawRun, since a fill replaces pixels and would erase
    // glyphs already blended.
    if (t.dc->bkMode == OPAQUE) t.surface->Fill(cell, clip, bk);
    DrawRun(t, x, y, text, n, clip, dx);
    return TRUE;
}

// Measures the whole text while noting how many units fit. With advances 5, 6 and 4 and maxExtent
// 12, dx gets 5, 11, 15, fit is 2 and the size is still 15 wide.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx,
                           SIZE* size) {
    DeviceContext* d = Gdi::Get().Dc(dc);
    if (!d || count < 0 || (count > 0 && !text)) return FALSE;
    FontInstance* font = Gdi::Get().FontOf(*d);
    if (!font) return FALSE;
    int width = 0, fitted = 0;
    bool stopped = false;
    const auto points = platform::CodePoints(text, count);
    for (size_t i = 0; i < points.size(); ++i) {
        width += font->Advance(points[i].first);
        // A character ends where the next one starts, so fit never splits a surrogate pair and
        // both its units get the same dx.
        const int end = i + 1 < points.size() ? points[i + 1].second : count;
        if (!stopped && width <= maxExtent)
            fitted = end;
        else
            stopped = true;
        if (dx)
            for (int u = points[i].second; u < end; ++u) dx[u] = width;
    }
    if (fit) *fit = fitted;
    if (size) *size = {width, font->Height()};
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    // The maxExtent of 0 has no effect on the size; it only governs fit, which is not asked for.
    return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

// Splits the text into lines first, then measures and draws each. The result is the height of all
// lines, whatever the clip hides, or 0 when rect or the device context cannot be used.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    TextTarget t;
    if (!rect || !Resolve(dc, &t)) return 0;
    const int n = LengthOf(text, count);
    RECT clip = t.clip;
    if (!(format & DT_NOCLIP)) platform::IntersectRects(clip, *rect, &clip);

    // Lines, with '&' prefixes taken out unless DT_NOPREFIX: "&x" underlines x, "&&" is '&'.
    struct Line {
        std::u16string text;
        int underline = -1;
    };
    // Starting with one line means empty text still reports one line height.
    std::vector<Line> lines(1);
    for (int i = 0; i < n; ++i) {
        WCHAR c = text[i];
        if (!(format & DT_SINGLELINE) && (c == u'\r' || c == u'\n')) {
            // CR LF counts as one break: "a\r\nb" gives two lines, not three.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            lines.emplace_back();
            continue;
        }
        // An '&' at the very end has nothing to mark and is kept as a plain character.
        if (!(format & DT_NOPREFIX) && c == u'&' && i + 1 < n) {
            c = text[++i];
            // Taken before the character is appended, so it is that character's index: "E&xit"
            // becomes "Exit" with underline 1. A later prefix on the same line replaces an earlier
            // one.
            if (c != u'&') lines.back().underline = static_cast<int>(lines.back().text.size());
        }
        lines.back().text += c;
    }
    const int lineHeight = t.font->Height();
    int y = rect->top;
    // A 12-row line in a rectangle from 0 to 20 starts at 4. A line taller than the rectangle
    // starts above it, and the clip trims it unless DT_NOCLIP is set.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    const uint32_t bk = platform::PixelFromColor(t.dc->bkColor);
    for (const Line& line : lines) {
        const int len = static_cast<int>(line.text.size());
        const int width = MeasureRun(t.font, line.text.data(), len);
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
        if (t.dc->bkMode == OPAQUE)
            t.surface->Fill(RECT{x, y, x + width, y + lineHeight}, clip, bk);
        DrawRun(t, x, y, line.text.data(), len, clip, nullptr, line.underline);
        y += lineHeight;
    }
    return lineHeight * static_cast<int>(lines.size());
}
