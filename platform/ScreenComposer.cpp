// The device screen: every shown window's surface in z-order, then the shell's navigation bar
// with the active window's title on top.
#include <algorithm>

#include "platform/Api.h"
#include "platform/GdiObjects.h"
#include "platform/Host.h"
#include "platform/OffscreenPaint.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

constexpr COLORREF kNavigationColour = RGB(24, 68, 140);
constexpr COLORREF kBarColour = RGB(192, 192, 192);

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Copies a shown window, then its children, into the screen, clipped to its ancestors.
void DrawWindowTree(HDC screen, HWND handle, int originX, int originY, const RECT& clip) {
    auto& wm = WindowManager::Get();
    Window* w = wm.Find(handle);
    if (!w || !w->visible) return;
    const int x = originX + w->rect.left, y = originY + w->rect.top;
    RECT inside;
    if (!IntersectRects(clip, RECT{x, y, x + w->Width(), y + w->Height()}, &inside)) return;
    HDC window = GetDC(handle);
    BitBlt(screen, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top,
           window, inside.left - x, inside.top - y, SRCCOPY);
    ReleaseDC(handle, window);
    for (HWND c : w->children) DrawWindowTree(screen, c, x, y, inside);
}

void DrawNavigationBar(HDC dc, int width) {
    Fill(dc, RECT{0, 0, width, kNavigationBarHeight}, kNavigationColour);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT ok = NavigationOkButton();
    if (Window* w = WindowManager::Get().Find(WindowManager::Get().ForegroundWindow())) {
        RECT title{6, 0, RectEmpty(ok) ? width - 4 : ok.left - 4, kNavigationBarHeight};
        DrawTextW(dc, w->text.c_str(), static_cast<int>(w->text.size()), &title,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (!RectEmpty(ok)) {
        PenScope(dc, RGB(255, 255, 255)).Frame(ok.left, ok.top, ok.right - 1, ok.bottom - 1);
        DrawTextW(dc, u"ok", 2, &ok, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

}  // namespace

HWND NavigationOkTarget() {
    HWND front = WindowManager::Get().ForegroundWindow();
    Window* w = WindowManager::Get().Find(front);
    return w && w->captionOkButton ? front : nullptr;
}

RECT NavigationOkButton() {
    if (!NavigationOkTarget()) return {0, 0, 0, 0};
    const int w = ScreenWidth();
    return {w - 32, 4, w - 4, kNavigationBarHeight - 4};
}

void SetScreenSize(int width, int height) {
    auto& s = ShellState::Get();
    s.screenWidth = std::clamp(width, 16, 4096);
    s.screenHeight = std::clamp(height, 16 + kNavigationBarHeight + kMenuBarHeight, 4096);
}

// Drawn with the public calls into a memory bitmap, whose pixels then become the screen's
// without a copy: the host's one copy is its own (to a texture, or into a PNG).
const Screen& ComposeScreen() {
    auto& state = ShellState::Get();
    const int width = ScreenWidth(), height = ScreenHeight();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    Fill(dc, all, RGB(255, 255, 255));
    Fill(dc, RECT{0, height - kMenuBarHeight, width, height}, kBarColour);
    for (HWND top : WindowManager::Get().TopLevel()) DrawWindowTree(dc, top, 0, 0, all);
    DrawNavigationBar(dc, width);
    SelectObject(dc, old);

    state.screen.width = width;
    state.screen.height = height;
    TakeBitmapPixels(bitmap, &state.screen.pixels);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return state.screen;
}

}  // namespace platform
