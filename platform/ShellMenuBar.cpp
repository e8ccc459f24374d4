// The shell's menu bar: a topmost window across the bottom of the screen with the buttons of a
// menu-bar resource, and the pop-up a drop-down button opens above it.
#include <algorithm>

#include "platform/Api.h"
#include "platform/FontEngine.h"
#include "platform/GdiObjects.h"
#include "platform/Host.h"
#include "platform/OffscreenPaint.h"
#include "platform/ResourceStore.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

// Kept in the bar window's extra. bar.buttons, labels and buttons run in parallel: index i means
// the same button in all three.
struct MenuBarState : WindowExtra {
    HWND parent = nullptr;
    MenuBarResource bar;
    std::vector<MenuItem> menu;  // the pop-ups of the bar's menu resource
    std::vector<std::u16string> labels;
    std::vector<RECT> buttons;
    // Index of the button whose pop-up is open, or -1 for none. PaintBar uses it for the
    // highlight.
    int openButton = -1;
};

// The bar handle is kept to clear the highlight on closing, and target is the window that gets
// WM_COMMAND. The items are a copy, so painting and clicks never go back to the bar's state.
struct MenuPopupState : WindowExtra {
    HWND bar = nullptr;
    HWND target = nullptr;
    std::vector<MenuItem> items;
    int itemHeight = 20;
};

constexpr int kItemPadding = 6;

// Needs no device context, so the bar's buttons and the pop-up can be sized before their windows
// exist.
int TextWidth(const std::u16string& s) {
    auto font = FontEngine::Get().DefaultFont();
    int w = 0;
    for (auto [cp, unit] : CodePoints(s.data(), static_cast<int>(s.size()))) w += font->Advance(cp);
    return w;
}

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// The button must be a valid index into the bar's lists. A popupIndex outside the menu opens
// nothing, which also covers a bar whose menu resource was not found and whose menu is therefore
// empty.
void OpenPopup(HWND bar, MenuBarState* state, int button) {
    const MenuBarButton& b = state->bar.buttons[button];
    if (b.popupIndex < 0 || b.popupIndex >= static_cast<int>(state->menu.size())) return;
    auto popup = std::make_unique<MenuPopupState>();
    popup->bar = bar;
    popup->target = state->parent;
    popup->items = state->menu[b.popupIndex].children;
    popup->itemHeight = FontEngine::Get().DefaultFont()->Height() + kItemPadding;
    int width = 80;
    for (const MenuItem& item : popup->items) width = std::max(width, TextWidth(item.label) + 24);
    // The extra 2 pixels are the top and bottom border: three items of height 20 give 62.
    const int height = static_cast<int>(popup->items.size()) * popup->itemHeight + 2;
    const RECT barRect = WindowManager::Get().ScreenRect(bar);
    // Lines the pop-up up with its button but keeps it on the screen: with a 240-pixel screen, a
    // width of 100 and a button at 180, x becomes 140. The inner max keeps the upper bound from
    // falling below 0, which std::clamp does not allow.
    const int x = std::clamp(static_cast<int>(barRect.left + state->buttons[button].left), 0,
                             std::max(0, ScreenWidth() - width));
    // The pop-up sits on the bar's top edge. One too tall for that starts just below the
    // navigation bar instead and reaches down over the menu bar.
    const int y = std::max(kNavigationBarHeight, static_cast<int>(barRect.top) - height);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, kMenuPopupClass, nullptr, WS_POPUP, x, y, width,
                                  height, state->parent, nullptr, nullptr, nullptr);
    if (!window) return;
    // The state is attached before the window is shown, since MenuPopupWindowProc paints nothing
    // and ignores clicks without it.
    WindowManager::Get().Find(window)->extra = std::move(popup);
    WindowManager::Get().Show(window, true, false);
    // Recorded only once the window exists, so a failed creation leaves no button highlighted.
    state->openButton = button;
    ShellState::Get().openPopup = window;
    InvalidateRect(bar, nullptr, TRUE);
}

void PaintBar(HWND window, MenuBarState* state) {
    RECT all;
    GetClientRect(window, &all);
    OffscreenPaint paint(window, all.right, all.bottom, RGB(192, 192, 192));
    HDC dc = paint.dc();
    FillColour(dc, RECT{all.left, all.top, all.right, all.top + 1}, RGB(128, 128, 128));
    for (size_t i = 0; i < state->buttons.size(); ++i) {
        RECT r = state->buttons[i];
        const bool open = static_cast<int>(i) == state->openButton;
        // Starts one pixel down so the dark line along the bar's top stays visible.
        if (open) FillColour(dc, RECT{r.left, r.top + 1, r.right, r.bottom}, RGB(24, 68, 140));
        SetTextColor(dc, open ? RGB(255, 255, 255) : RGB(0, 0, 0));
        if (!state->bar.buttons[i].enabled && !open) SetTextColor(dc, RGB(128, 128, 128));
        DrawTextW(dc, state->labels[i].c_str(), static_cast<int>(state->labels[i].size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

void PaintPopup(HWND window, MenuPopupState* state) {
    RECT all;
    GetClientRect(window, &all);
    OffscreenPaint paint(window, all.right, all.bottom, RGB(255, 255, 255));
    HDC dc = paint.dc();
    PenScope(dc, RGB(0, 0, 0)).Frame(all.left, all.top, all.right - 1, all.bottom - 1);
    SetTextColor(dc, RGB(0, 0, 0));
    for (size_t i = 0; i < state->items.size(); ++i) {
        const MenuItem& item = state->items[i];
        // Rows start below the one-pixel border. The hit test in MenuPopupWindowProc uses the same
        // offset and height, so the two must change together.
        const int top = 1 + static_cast<int>(i) * state->itemHeight;
        if (item.label.empty() && item.command == 0) {  // a separator
            FillColour(dc,
                       RECT{4, top + state->itemHeight / 2, all.right - 4,
                            top + state->itemHeight / 2 + 1},
                       RGB(128, 128, 128));
            continue;
        }
        RECT r{10, top, all.right - 4, top + state->itemHeight};
        DrawTextW(dc, item.label.c_str(), static_cast<int>(item.label.size()), &r,
                  DT_SINGLELINE | DT_VCENTER);
    }
}

}  // namespace

// The shell's record is cleared before anything else, so the WM_DESTROY handlers of the bar and
// the pop-up no longer see this pop-up as open and do not close it a second time.
void CloseMenuPopup() {
    auto& shell = ShellState::Get();
    HWND popup = shell.openPopup;
    shell.openPopup = nullptr;
    // The bar is reached through the pop-up's state, so this must come before DestroyWindow. The
    // bar is looked up again because it may already be gone.
    if (auto* p = WindowManager::Get().ExtraOf<MenuPopupState>(popup)) {
        if (auto* bar = WindowManager::Get().ExtraOf<MenuBarState>(p->bar)) {
            bar->openButton = -1;
            InvalidateRect(p->bar, nullptr, TRUE);
        }
    }
    DestroyWindow(popup);
}

LRESULT MenuBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until SHCreateMenuBar attaches the state, so messages that arrive during creation must
    // cope without it.
    auto* state = WindowManager::Get().ExtraOf<MenuBarState>(window);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(window, &ps) && state) PaintBar(window, state);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            if (!state) return 0;
            // Going through int16_t keeps the sign: a coordinate of 0xFFFF is -1, not 65535.
            POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
            for (size_t i = 0; i < state->buttons.size(); ++i) {
                const MenuBarButton& b = state->bar.buttons[i];
                if (!PtInRect(&state->buttons[i], p) || !b.enabled) continue;
                // A drop-down with a pop-up index opens its pop-up even if it also has a command.
                // One with a negative index acts as a plain command button.
                if (b.dropDown && b.popupIndex >= 0)
                    OpenPopup(window, state, static_cast<int>(i));
                else if (b.command)
                    PostMessageW(state->parent, WM_COMMAND, b.command, 0);
                break;
            }
            return 0;
        }
        case WM_DESTROY:
            // Only a pop-up opened from this bar is closed; one that belongs to another bar stays.
            if (auto* popup =
                    WindowManager::Get().ExtraOf<MenuPopupState>(ShellState::Get().openPopup);
                popup && popup->bar == window)
                CloseMenuPopup();
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT MenuPopupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = WindowManager::Get().ExtraOf<MenuPopupState>(window);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(window, &ps) && state) PaintPopup(window, state);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_LBUTTONUP: {
            if (!state) return 0;
            const int y = static_cast<int16_t>(HIWORD(lParam));
            // Takes off the border, then divides by the row height: y = 45 with height 20 gives 44
            // / 20 = 2, the third item. Division rounds towards zero, so y = 0 would also give row
            // 0; the y < 1 test below rules that out.
            const int index = (y - 1) / state->itemHeight;
            if (y < 1 || index >= static_cast<int>(state->items.size())) return 0;
            // The item and the target are copied out first, because CloseMenuPopup destroys the
            // window that owns the state.
            const MenuItem item = state->items[index];
            if (item.command == 0) return 0;  // a separator or a nested pop-up
            HWND target = state->target;
            CloseMenuPopup();
            PostMessageW(target, WM_COMMAND, item.command, 0);
            return 0;
        }
        case WM_DESTROY:
            // Covers a pop-up destroyed by some way other than CloseMenuPopup, which has already
            // cleared the record.
            if (ShellState::Get().openPopup == window) ShellState::Get().openPopup = nullptr;
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace platform

using platform::MenuBarState;

// On failure hwndMB is left as it was; it is set only after the bar has been created and shown.
BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    using namespace platform;
    if (!info || !WindowManager::Get().Find(info->hwndParent)) return FALSE;
    const MenuBarResource* resource = FindMenuBar(info->nToolBarId);
    if (!resource) return FALSE;
    auto state = std::make_unique<MenuBarState>();
    state->parent = info->hwndParent;
    state->bar = *resource;
    if (const std::vector<MenuItem>* menu = FindMenu(resource->menuId)) state->menu = *menu;
    int x = 0;
    for (const MenuBarButton& b : resource->buttons) {
        WCHAR buffer[64] = {};
        std::u16string label;
        // The label comes from the string resource, cut to 63 units by the buffer, or else from
        // the pop-up's title. With neither it stays empty and the button still gets the minimum
        // width.
        if (b.labelString && LoadStringW(info->hInstRes, b.labelString, buffer, 64) > 0)
            label = buffer;
        else if (b.popupIndex >= 0 && b.popupIndex < static_cast<int>(state->menu.size()))
            label = state->menu[b.popupIndex].label;  // the pop-up's own title
        // Leaves 8 pixels on each side of the text: 50 pixels of text give 66, while 10 give the
        // minimum of 40.
        const int width = std::max(40, TextWidth(label) + 16);
        // Each button of the resource adds one rectangle and one label, even an empty one, which
        // keeps the indexes in step with bar.buttons.
        state->buttons.push_back({x, 0, x + width, kMenuBarHeight});
        state->labels.push_back(label);
        x += width;
    }
    HWND bar = CreateWindowExW(WS_EX_TOPMOST, kMenuBarClass, nullptr, WS_POPUP, 0,
                               ScreenHeight() - kMenuBarHeight, ScreenWidth(), kMenuBarHeight,
                               info->hwndParent, nullptr, info->hInstRes, nullptr);
    if (!bar) return FALSE;
    // Attached before Show so that the first paint finds the buttons.
    WindowManager::Get().Find(bar)->extra = std::move(state);
    WindowManager::Get().Show(bar, true, false);
    info->hwndMB = bar;
    return TRUE;
}
