// The paint of one window composed off screen: a memory device context and a bitmap of the given
// size, selected, with a transparent background mode and filled with a colour; at the end of the
// scope the bitmap is copied to the window at (0, 0) in one block transfer and everything made
// for the paint is released. Every pane paints this way, and so do the platform's own windows,
// so a window never shows a half-drawn state.
#pragma once

#include "platform/Types.h"

namespace platform {

class OffscreenPaint {
public:
    OffscreenPaint(HWND window, int width, int height, COLORREF background);
    ~OffscreenPaint();
    OffscreenPaint(const OffscreenPaint&) = delete;
    OffscreenPaint& operator=(const OffscreenPaint&) = delete;

    HDC dc() const { return memory_; }

private:
    HWND window_;
    HDC windowDc_;
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ previousBitmap_;
    int width_;
    int height_;
};

// A solid pen of one pixel selected for the scope, then restored and deleted.
class PenScope {
public:
    PenScope(HDC dc, COLORREF colour);
    ~PenScope();
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

    // A closed frame through the four corners: (left, top), (right, top), (right, bottom),
    // (left, bottom) and back.
    void Frame(int left, int top, int right, int bottom) const;
    void Line(int x1, int y1, int x2, int y2) const;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ previous_;
};

}  // namespace platform
