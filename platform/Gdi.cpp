// Device contexts, drawing objects and the pixel operations. Every loop runs over raw rows of the
// target surface, clipped once per call, since every pane repaints itself on each keystroke.
#include <algorithm>
#include <cstdlib>

#include "platform/Api.h"
#include "platform/GdiObjects.h"
#include "platform/ResourceStore.h"
#include "platform/WindowManager.h"

using platform::DeviceContext;
using platform::Gdi;
using platform::GdiObject;
using platform::Surface;

namespace {

DeviceContext* Dc(HDC dc) {
    return Gdi::Get().Dc(dc);
}

// Also checks the kind, so a handle of another type counts as no object at all.
GdiObject* ObjectOfType(HGDIOBJ handle, GdiObject::Type type) {
    GdiObject* o = Gdi::Get().Object(handle);
    return o && o->type == type ? o : nullptr;
}

// One pixel of a pen's stroke; a wider pen draws a square centred on the point.
void Plot(Surface& s, const RECT& clip, int x, int y, int width, uint32_t pixel) {
    if (width <= 1) {
        s.Put(x, y, clip, pixel);
        return;
    }
    // Width 3 at x = 10 covers 9 to 11. An even width leans to the left and top: width 2 covers 9
    // and 10.
    int half = width / 2;
    RECT square{x - half, y - half, x - half + width, y - half + width};
    s.Fill(square, clip, pixel);
}

// Bresenham from (x0, y0) towards (x1, y1); the end point itself is not drawn.
void DrawLine(HDC handle, int x0, int y0, int x1, int y1) {
    // An unknown context, a missing or hollow pen, or a context with no surface draws nothing,
    // without an error.
    DeviceContext* dc = Dc(handle);
    if (!dc) return;
    GdiObject* pen = ObjectOfType(dc->pen, GdiObject::Type::Pen);
    if (!pen || pen->hollow) return;
    RECT clip;
    Surface* s = Gdi::Get().Target(*dc, &clip);
    if (!s) return;
    const uint32_t pixel = platform::PixelFromColor(pen->color);
    const int width = std::max(pen->penWidth, 1);
    // Going backwards, the rectangle is shifted by one so that the start is still drawn and the
    // end is not: from y = 10 to y = 4 it fills rows 5 to 10. Equal end points give an empty
    // rectangle.
    if (width == 1 && (y0 == y1 || x0 == x1)) {  // frames and dividers: one fill each
        RECT r = y0 == y1
                     ? (x0 <= x1 ? RECT{x0, y0, x1, y0 + 1} : RECT{x1 + 1, y0, x0 + 1, y0 + 1})
                     : (y0 <= y1 ? RECT{x0, y0, x0 + 1, y1} : RECT{x0, y1 + 1, x0 + 1, y0 + 1});
        s->Fill(r, clip, pixel);
        return;
    }
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (4, 2), dx = 4,
    // dy = -2 and err = 2, and the points drawn are (0, 0), (1, 1), (2, 1) and (3, 2).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        Plot(*s, clip, x, y, width, pixel);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

// A null window means the desktop; a handle the window manager does not know gets no context.
HDC GetDC(HWND window) {
    if (!window) return Gdi::Get().NewDc(nullptr, DeviceContext::Target::Desktop);
    if (!platform::WindowManager::Get().Find(window)) return nullptr;
    return Gdi::Get().NewDc(window, DeviceContext::Target::Window);
}

int ReleaseDC(HWND, HDC dc) {
    DeviceContext* d = Dc(dc);
    // Memory contexts are refused here and stay alive; DeleteDC is the call that ends them.
    if (!d || d->target == DeviceContext::Target::Memory) return 0;
    return Gdi::Get().FreeDc(dc) ? 1 : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    auto& wm = platform::WindowManager::Get();
    platform::Window* w = wm.Find(window);
    if (!w || !paint) return nullptr;
    // The pending area and erase flag are copied before Validate and before the erase message,
    // whose handler runs program code. The window pointer is not used after that.
    RECT update = w->updatePending ? w->update : RECT{0, 0, 0, 0};
    const bool erase = w->erasePending;
    HDC dc = Gdi::Get().NewDc(window, DeviceContext::Target::Window);
    DeviceContext* d = Dc(dc);
    // Limits drawing to the update area, and is set before WM_ERASEBKGND goes out so that the
    // erase obeys it too. With nothing pending the clip is empty.
    d->hasClip = true;
    d->clip = update;
    wm.Validate(window);
    BOOL erased = FALSE;
    if (erase) erased = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    paint->hdc = dc;
    // Stays set only when an erase was due and the window's handler returned 0, which leaves the
    // background to the painter.
    paint->fErase = erase && !erased;
    paint->rcPaint = update;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    return Gdi::Get().FreeDc(paint->hdc) ? TRUE : FALSE;
}

HDC CreateCompatibleDC(HDC dc) {
    // The given context is only checked for being valid; null is accepted and nothing is taken
    // over from it.
    if (dc && !Dc(dc)) return nullptr;
    return Gdi::Get().NewDc(nullptr, DeviceContext::Target::Memory);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (!Dc(dc) || width < 0 || height < 0) return nullptr;
    // A refused size rather than an allocation the caller never meant: 64 M pixels at most.
    if (static_cast<int64_t>(width) * height > (int64_t{1} << 26)) return nullptr;
    auto bitmap = std::make_unique<GdiObject>();
    bitmap->type = GdiObject::Type::Bitmap;
    // A zero width or height becomes 1, so the surface always has at least one pixel.
    bitmap->bitmap = Surface(std::max(width, 1), std::max(height, 1), 0);
    return Gdi::Get().AddObject(std::move(bitmap));
}

BOOL DeleteDC(HDC dc) {
    return Gdi::Get().FreeDc(dc) ? TRUE : FALSE;
}

// Puts the object into the slot for its kind and returns what was there, which callers keep to put
// back later. An object waiting for deletion can no longer be selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* d = Dc(dc);
    GdiObject* o = Gdi::Get().Object(object);
    if (!d || !o || o->deletePending) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->type) {
        case GdiObject::Type::Pen:
            slot = &d->pen;
            break;
        case GdiObject::Type::Brush:
            slot = &d->brush;
            break;
        case GdiObject::Type::Font:
            slot = &d->font;
            break;
        case GdiObject::Type::Bitmap:
            // A bitmap lives in one memory DC at a time.
            if (d->target != DeviceContext::Target::Memory) return nullptr;
            // Selecting it again into the context that already holds it is allowed, and so are
            // stock bitmaps.
            if (d->bitmap != object && o->selections > 0 && !o->stock) return nullptr;
            slot = &d->bitmap;
            break;
    }
    HGDIOBJ previous = *slot;
    // Leaves before the counting, as the object's selection here is already counted.
    if (previous == object) return previous;
    *slot = object;
    // Each slot that holds an object adds one to its count. The previous object is released only
    // after the slot points to the new one.
    ++o->selections;
    Gdi::Get().Release(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    return Gdi::Get().DeleteObjectNow(object) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int index) {
    return Gdi::Get().Stock(index);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    auto pen = std::make_unique<GdiObject>();
    pen->type = GdiObject::Type::Pen;
    // Keeps the three colour bytes and drops the top one. A width of 0 becomes 1 and 100 becomes
    // 64.
    pen->color = colour & 0xFFFFFF;
    pen->penWidth = std::clamp(width, 1, 64);
    pen->hollow = style != PS_SOLID;  // only solid pens are drawn
    return Gdi::Get().AddObject(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_unique<GdiObject>();
    brush->type = GdiObject::Type::Brush;
    brush->color = colour & 0xFFFFFF;
    return Gdi::Get().AddObject(std::move(brush));
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* d = Dc(dc);
    // Returns the previous mode, or 0 for a bad context or an unknown mode, which changes nothing.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = d->bkMode;
    d->bkMode = mode;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    DeviceContext* d = Dc(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->bkColor;
    // Stored colours have 24 bits, so a colour set here can never be mistaken for CLR_INVALID when
    // it is returned later.
    d->bkColor = colour & 0xFFFFFF;
    return old;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    DeviceContext* d = Dc(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->textColor;
    d->textColor = colour & 0xFFFFFF;
    return old;
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* d = Dc(dc);
    return d ? d->textColor : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    DeviceContext* d = Dc(dc);
    if (!d) return CLR_INVALID;
    RECT clip;
    Surface* s = Gdi::Get().Target(*d, &clip);
    // The row is indexed directly below, so this test must come first. Right and bottom edges lie
    // outside the clip.
    if (!s || x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return CLR_INVALID;
    s->Row(y)[x] = platform::PixelFromColor(colour);
    return colour & 0xFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* d = Dc(dc);
    if (!d) return CLR_INVALID;
    RECT clip;
    Surface* s = Gdi::Get().Target(*d, &clip);
    if (!s || x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return CLR_INVALID;
    return platform::ColorFromPixel(s->Row(y)[x]);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = Dc(dc);
    GdiObject* b = ObjectOfType(brush, GdiObject::Type::Brush);
    if (!d || !rect || !b) return 0;
    // A hollow brush paints nothing but still counts as success, unlike a bad handle, which
    // returns 0.
    if (b->hollow) return 1;
    RECT clip;
    Surface* s = Gdi::Get().Target(*d, &clip);
    if (!s) return 0;
    s->Fill(*rect, clip, platform::PixelFromColor(b->color));
    return 1;
}

// Each segment leaves out its end point, which the next segment draws as its start, so only the
// very last point stays undrawn. The context's current position is neither used nor moved.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    if (!Dc(dc) || !points || count < 2) return FALSE;
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(dc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* d = Dc(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->position;
    d->position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* d = Dc(dc);
    if (!d) return FALSE;
    DrawLine(dc, d->position.x, d->position.y, x, y);
    // The context is looked up again after drawing. The position moves even if the pen drew
    // nothing, so a following LineTo starts at the point this line left out.
    if ((d = Dc(dc))) d->position = {x, y};
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    DeviceContext* d = Dc(dest);
    DeviceContext* s = Dc(source);
    // Only plain copying is supported, with no stretching and no mirroring through negative sizes.
    if (!d || !s || rop != SRCCOPY || width < 0 || height < 0) return FALSE;
    RECT clip, sourceClip;
    Surface* to = Gdi::Get().Target(*d, &clip);
    Surface* from = Gdi::Get().Target(*s, &sourceClip);
    if (!to || !from) return FALSE;
    // Only the destination's clip is passed on; the source's is fetched because Target asks for
    // it.
    to->CopyFrom(*from, x, y, width, height, sx, sy, clip);
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
    DeviceContext* d = Dc(dc);
    const platform::IconImage* image = platform::IconImageOf(icon);
    if (!d || !image) return FALSE;
    RECT clip;
    Surface* s = Gdi::Get().Target(*d, &clip);
    if (!s) return FALSE;
    if (width <= 0) width = image->width;
    if (height <= 0) height = image->height;
    // Has to follow the defaults above: an empty image could leave width or height at 0, and the
    // stretching below divides by both.
    if (image->width <= 0 || image->height <= 0) return TRUE;
    const bool useMask = (flags & DI_MASK) != 0, useImage = (flags & DI_IMAGE) != 0;
    const size_t pixelCount = static_cast<size_t>(image->width) * image->height;
    RECT r;
    if (!platform::IntersectRects(RECT{x, y, x + width, y + height}, clip, &r) ||
        !platform::IntersectRects(r, s->Bounds(), &r))
        return TRUE;
    if (width == image->width && height == image->height && useMask && useImage &&
        image->mask.size() >= pixelCount && image->pixels.size() >= pixelCount) {
        // The usual case: an icon at its own size.
        const size_t cols = static_cast<size_t>(r.right - r.left);
        for (int py = r.top; py < r.bottom; ++py) {
            // Index of the first visible pixel in this row. For a 16-pixel-wide icon at (10, 20)
            // whose visible part begins at (13, 22), it is 2 * 16 + 3 = 35.
            const size_t from = static_cast<size_t>(py - y) * image->width + (r.left - x);
            platform::CopyMaskedRow(s->Row(py) + r.left, image->pixels.data() + from,
                                    image->mask.data() + from, cols);
        }
        return TRUE;
    }
    for (int py = r.top; py < r.bottom; ++py) {
        // Multiplying before dividing keeps the index inside the image: a 16-row icon drawn 32
        // high maps its last row, 31, to 31 * 16 / 32 = 15.
        const int iy = (py - y) * image->height / height;  // stretched by nearest pixel
        uint32_t* row = s->Row(py);
        for (int px = r.left; px < r.right; ++px) {
            const size_t i =
                static_cast<size_t>(iy) * image->width + (px - x) * image->width / width;
            // A mask entry other than 0 means opaque. Pixels beyond a short mask count as opaque,
            // and those beyond short image data as 0.
            const bool opaque = i < image->mask.size() ? image->mask[i] != 0 : true;
            const uint32_t colour =
                i < pixelCount && i < image->pixels.size() ? image->pixels[i] : 0;
            // With both flags the opaque pixels are copied; the mask alone sets them to 0; the
            // image alone overwrites everything, transparent pixels included. With neither flag
            // nothing is drawn.
            if (useMask && useImage) {
                if (opaque) row[px] = colour;
            } else if (useMask) {
                if (opaque) row[px] = 0;
            } else if (useImage) {
                row[px] = colour;
            }
        }
    }
    return TRUE;
}

// Left and top edges belong to the rectangle, right and bottom do not, so a point on the border of
// two adjoining rectangles falls into just one.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}
