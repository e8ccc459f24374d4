// The Win32-style window calls over WindowManager.
#include <algorithm>

#include "platform/Api.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

using platform::Window;
using platform::WindowManager;

namespace {

// Constructing a std::u16string from a null pointer is undefined, so no text becomes an empty
// string here.
std::u16string Text(LPCWSTR s) {
    return s ? std::u16string(s) : std::u16string();
}

}  // namespace

BOOL RegisterClassW(const WNDCLASSW* windowClass) {
    // With an integer atom in place of the name, the pointer holds a small number and not an
    // address, so it is refused before the name is read as a string.
    if (!windowClass || !windowClass->lpszClassName || IS_INTRESOURCE(windowClass->lpszClassName))
        return FALSE;
    platform::WindowClass c;
    c.name = windowClass->lpszClassName;
    c.proc = windowClass->lpfnWndProc;
    c.background = windowClass->hbrBackground;
    c.style = windowClass->style;
    c.icon = windowClass->hIcon;
    c.instance = windowClass->hInstance;
    return WindowManager::Get().RegisterClass(c) ? TRUE : FALSE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU, HINSTANCE instance,
                     LPVOID param) {
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    return WindowManager::Get().Create(exStyle, className, Text(windowName), style, x, y, width,
                                       height, parent, instance, param);
}

BOOL DestroyWindow(HWND window) {
    return WindowManager::Get().Destroy(window) ? TRUE : FALSE;
}

// A handle that is not a window of this process may still belong to another one, so the instance
// registry is asked next.
BOOL IsWindow(HWND window) {
    if (WindowManager::Get().Find(window)) return TRUE;
    return platform::InstanceRegistry::Get().IsAlive(window) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    return WindowManager::Get().IsShown(window) ? TRUE : FALSE;
}

// Returns whether the window was visible before the call, so FALSE can mean either hidden or
// unknown. SW_HIDE hides, SW_SHOWNA shows without activating, and every other command shows and
// activates.
BOOL ShowWindow(HWND window, int command) {
    auto& wm = WindowManager::Get();
    if (!wm.Find(window)) return FALSE;
    const bool show = command != SW_HIDE;
    const bool activate = command != SW_SHOWNA && command != SW_HIDE;
    return wm.Show(window, show, activate) ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    Window* w = WindowManager::Get().Find(window);
    if (!w) return FALSE;
    // Paints the window now if it has a pending update, as the system does.
    if (w->updatePending && WindowManager::Get().IsShown(window))
        SendMessageW(window, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, so the handle is looked up again and w is
    // not reused. Validating here keeps a handler that never validates from leaving the update
    // pending. A hidden window loses its update too, but Show invalidates the whole tree when it
    // appears.
    if (WindowManager::Get().Find(window)) WindowManager::Get().Validate(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return WindowManager::Get().Move(window, x, y, width, height, repaint != FALSE) ? TRUE : FALSE;
}

// Applies z-order first, then the rectangle, then visibility. HWND_TOP is null, so a null
// insertAfter raises the window unless SWP_NOZORDER is set. Values other than the three tested
// leave the order unchanged.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto& wm = WindowManager::Get();
    Window* w = wm.Find(window);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            wm.SetTopmost(window, true);
        else if (insertAfter == HWND_NOTOPMOST)
            wm.SetTopmost(window, false);
        else if (insertAfter == HWND_TOP)
            wm.BringToTop(window);
    }
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        w = wm.Find(window);
        // The half that a flag excludes is filled from the current rectangle, because Move takes
        // all four values. With SWP_NOSIZE, x 10 and y 20, a 100 x 50 window is moved to (10, 20)
        // and stays 100 x 50.
        int nx = (flags & SWP_NOMOVE) ? w->rect.left : x;
        int ny = (flags & SWP_NOMOVE) ? w->rect.top : y;
        int nw = (flags & SWP_NOSIZE) ? w->Width() : cx;
        int nh = (flags & SWP_NOSIZE) ? w->Height() : cy;
        wm.Move(window, nx, ny, nw, nh, true);
    }
    // Runs after the move, so a window being shown appears at its new place. If both flags are
    // set, the hide comes last and wins. Should a move message have destroyed the window, Show
    // finds nothing and returns false.
    if (flags & SWP_SHOWWINDOW) wm.Show(window, true, !(flags & SWP_NOACTIVATE));
    if (flags & SWP_HIDEWINDOW) wm.Show(window, false, false);
    return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    // ScreenRect gives an all-zero rectangle for an unknown handle, so the handle is checked first
    // to report failure.
    if (!rect || !WindowManager::Get().Find(window)) return FALSE;
    *rect = WindowManager::Get().ScreenRect(window);
    return TRUE;
}

// The client area is as large as the window itself: no frame or caption is subtracted, which is
// why ScreenToClient can use the window's corner as its origin.
BOOL GetClientRect(HWND window, LPRECT rect) {
    Window* w = WindowManager::Get().Find(window);
    if (!rect || !w) return FALSE;
    *rect = {0, 0, w->Width(), w->Height()};
    return TRUE;
}

HWND GetParent(HWND window) {
    Window* w = WindowManager::Get().Find(window);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

// Subtracts the window's screen corner. For a child at (10, 20) in a top-level window at (0, 26),
// the corner is (10, 46), so screen point (15, 50) becomes (5, 4).
BOOL ScreenToClient(HWND window, POINT* point) {
    if (!point || !WindowManager::Get().Find(window)) return FALSE;
    RECT r = WindowManager::Get().ScreenRect(window);
    point->x -= r.left;
    point->y -= r.top;
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!point || !WindowManager::Get().Find(window)) return FALSE;
    RECT r = WindowManager::Get().ScreenRect(window);
    point->x += r.left;
    point->y += r.top;
    return TRUE;
}

// Replaces the procedure of this one window; the class keeps its own, since Create copied it. The
// old procedure is returned so that the new one can pass messages on through CallWindowProcW. A
// zero value is refused, so this call cannot leave a window without a procedure.
LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value) {
    Window* w = WindowManager::Get().Find(window);
    if (!w || index != GWL_WNDPROC || value == 0) return 0;
    LONG_PTR old = reinterpret_cast<LONG_PTR>(w->proc);
    w->proc = reinterpret_cast<WNDPROC>(value);
    return old;
}

LONG_PTR GetWindowLongW(HWND window, int index) {
    Window* w = WindowManager::Get().Find(window);
    if (!w || index != GWL_WNDPROC) return 0;
    return reinterpret_cast<LONG_PTR>(w->proc);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    if (!procedure) return 0;
    return procedure(window, message, wParam, lParam);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    // The process's own windows first; a class it has not registered has no window here, but
    // may have one in another process.
    auto& wm = WindowManager::Get();
    // An integer atom counts as no class given, so the search then accepts a window of any class.
    const bool byClass = className && !IS_INTRESOURCE(className);
    const platform::WindowClass* cls = byClass ? wm.FindClass(className) : nullptr;
    if (!byClass || cls) {
        // The list is in creation order, so of several matches the oldest is returned, not the
        // frontmost.
        for (HWND h : wm.AllWindows()) {
            Window* w = wm.Find(h);
            if (w->parent || w->destroying) continue;
            // An exact comparison is enough here: FindClass has already matched the caller's
            // spelling without regard to ASCII case, and windows hold the registered spelling. A
            // search for "STATIC" finds the class "static" and compares with that.
            if (cls && cls->name != w->className) continue;
            if (windowName && w->text != windowName) continue;
            return h;
        }
    }
    return platform::InstanceRegistry::Get().FindOther(byClass ? className : nullptr, windowName);
}

BOOL SetForegroundWindow(HWND window) {
    // Callers may set the lowest bit of the handle; handles never use it.
    HWND h = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t{1});
    auto& registry = platform::InstanceRegistry::Get();
    if (registry.IsRemote(h)) return registry.BringForward(h) ? TRUE : FALSE;
    auto& wm = WindowManager::Get();
    // A child handle is accepted, but its top-level window is what gets activated.
    HWND top = wm.TopLevelOf(h);
    if (!top) return FALSE;
    wm.Activate(top);
    return TRUE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int size) {
    Window* w = WindowManager::Get().Find(window);
    if (!w || !buffer || size <= 0) return 0;
    // The size includes the terminating zero. With 8 units of text and a size of 5, 4 units are
    // copied, the zero goes to buffer[4] and 4 is returned.
    int n = std::min(static_cast<int>(w->text.size()), size - 1);
    std::copy_n(w->text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    auto& wm = WindowManager::Get();
    if (!window) {
        // A null window marks every window in full, and the caller's rectangle is ignored.
        for (HWND h : wm.AllWindows()) wm.Invalidate(h, nullptr, erase != FALSE);
        return TRUE;
    }
    if (!wm.Find(window)) return FALSE;
    wm.Invalidate(window, rect, erase != FALSE);
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return platform::ScreenWidth();
        case SM_CYSCREEN:
            return platform::ScreenHeight();
        default:
            return 0;
    }
}

namespace platform {

HINSTANCE ProgramInstance() {
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x10000));
}

// Read on every call and not cached, so a changed screen size reaches the next window created with
// default dimensions.
int ScreenWidth() {
    return ShellState::Get().screenWidth;
}
int ScreenHeight() {
    return ShellState::Get().screenHeight;
}

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The entries hold copies of names and rectangles, so the list stays readable after the windows
// change or are destroyed.
std::vector<WindowInfo> ListWindows() {
    auto& wm = WindowManager::Get();
    std::vector<WindowInfo> out;
    for (HWND h : wm.AllWindows()) {
        Window* w = wm.Find(h);
        WindowInfo info;
        info.handle = h;
        info.name = w->text;
        info.className = w->className;
        info.screenRect = wm.ScreenRect(h);
        // This is the effective state: a child with its own flag set is still reported as not
        // visible under a hidden parent.
        info.visible = wm.IsShown(h);
        info.topLevel = w->parent == nullptr;
        // Windows of the static class have the Program role, so they are not reported as built in.
        info.builtIn = w->role != WindowRole::Program;
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace platform
