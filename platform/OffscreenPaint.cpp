/*
 * Ties GDI objects to C++ scopes: constructors create and select, destructors restore and delete.
 * A PenScope on an OffscreenPaint's context must end first, as inner scopes do.
 */
#include "platform/OffscreenPaint.h"

#include "platform/Api.h"

namespace platform {

// Each initialiser uses the ones before it, so the members must stay declared in this order.
OffscreenPaint::OffscreenPaint(HWND window, int width, int height, COLORREF background)
    : window_(window),
      windowDc_(GetDC(window)),
      memory_(CreateCompatibleDC(windowDc_)),
      bitmap_(CreateCompatibleBitmap(windowDc_, width, height)),
      previousBitmap_(SelectObject(memory_, bitmap_)),
      width_(width),
      height_(height) {
    SetBkMode(memory_, TRANSPARENT);
    RECT client{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(memory_, &client, brush);
    DeleteObject(brush);
}

OffscreenPaint::~OffscreenPaint() {
    BitBlt(windowDc_, 0, 0, width_, height_, memory_, 0, 0, SRCCOPY);
    // The bitmap has to be deselected before it can be deleted.
    SelectObject(memory_, previousBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    ReleaseDC(window_, windowDc_);
}

PenScope::PenScope(HDC dc, COLORREF colour)
    : dc_(dc), pen_(CreatePen(PS_SOLID, 1, colour)), previous_(SelectObject(dc, pen_)) {}

PenScope::~PenScope() {
    SelectObject(dc_, previous_);
    DeleteObject(pen_);
}

void PenScope::Frame(int left, int top, int right, int bottom) const {
    // Polyline does not close a figure, hence the first corner again as the fifth point.
    const POINT corners[5] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    Polyline(dc_, corners, 5);
}

void PenScope::Line(int x1, int y1, int x2, int y2) const {
    const POINT ends[2] = {{x1, y1}, {x2, y2}};
    Polyline(dc_, ends, 2);
}

}  // namespace platform
