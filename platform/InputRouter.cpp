// Host input into the platform: keys go to the active program window, the stylus to the topmost
// shown window under it, in that window's client coordinates.
#include "platform/Api.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/MessageQueue.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

bool swallowStylusUp = false;

// While a modal box runs, only it (and the shell's pop-up) takes the stylus.
bool BlockedByModal(HWND target) {
    auto& modals = MessageQueue::Get().Modals();
    if (modals.empty()) return false;
    auto& wm = WindowManager::Get();
    HWND top = wm.TopLevelOf(target);
    if (top == modals.back()->window) return false;
    Window* w = wm.Find(top);
    return !(w && w->role == WindowRole::MenuPopup);
}

void PostStylus(UINT message, int x, int y) {
    auto& wm = WindowManager::Get();
    MessageQueue::Get().SetLastPoint({x, y});
    HWND target = wm.HitTest(x, y);
    if (!target || BlockedByModal(target)) return;
    RECT r = wm.ScreenRect(target);
    MessageQueue::Get().Post(target, message, message == WM_LBUTTONDOWN ? 1 : 0,
                             MAKELPARAM(x - r.left, y - r.top));
}

}  // namespace

void PressKey(UINT virtualKey, bool control) {
    auto& queue = MessageQueue::Get();
    HWND target = WindowManager::Get().ForegroundWindow();
    if (!target) return;
    const uint8_t mods = control ? kControl : 0;
    if (control) queue.Post(target, WM_KEYDOWN, VK_CONTROL, 1, kControl);
    queue.Post(target, WM_KEYDOWN, virtualKey, 1, mods);
    queue.Post(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u), mods);
    if (control) queue.Post(target, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001u), 0);
}

// The key-down carries the character, which TranslateMessage then gives as it is.
void TypeChar(WCHAR unit) {
    auto& queue = MessageQueue::Get();
    HWND target = WindowManager::Get().ForegroundWindow();
    if (!target) return;
    bool shift = false;
    const UINT vk = VirtualKeyOfCharacter(unit, &shift);
    const uint8_t mods = shift ? kShift : 0;
    queue.Post(target, WM_KEYDOWN, vk, 1, mods, unit);
    queue.Post(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u), mods);
}

void PostCharacter(WCHAR unit) {
    if (HWND target = WindowManager::Get().ForegroundWindow())
        MessageQueue::Get().Post(target, WM_CHAR, unit, 1);
}

void StylusDown(int x, int y) {
    auto& shell = ShellState::Get();
    swallowStylusUp = false;
    if (y < kNavigationBarHeight) {
        // The navigation bar's OK button closes the active dialog.
        RECT ok = NavigationOkButton();
        POINT p{x, y};
        if (PtInRect(&ok, p)) {
            if (HWND target = NavigationOkTarget())
                MessageQueue::Get().Post(target, WM_COMMAND, IDOK, 0);
        }
        swallowStylusUp = true;
        return;
    }
    if (shell.openPopup) {
        HWND hit = WindowManager::Get().HitTest(x, y);
        if (WindowManager::Get().TopLevelOf(hit) != shell.openPopup) {
            // A tap outside an open pop-up only closes it.
            CloseMenuPopup();
            swallowStylusUp = true;
            return;
        }
    }
    PostStylus(WM_LBUTTONDOWN, x, y);
}

void StylusUp(int x, int y) {
    if (swallowStylusUp) {
        swallowStylusUp = false;
        return;
    }
    if (y < kNavigationBarHeight) return;
    PostStylus(WM_LBUTTONUP, x, y);
}

void CloseTopLevel() {
    if (HWND main = WindowManager::Get().MainWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
}

void SetInputSource(std::function<bool()> source) {
    MessageQueue::Get().SetInputSource(std::move(source));
}

bool Headless() {
    return ShellState::Get().headless;
}
void SetHeadless(bool headless) {
    ShellState::Get().headless = headless;
}

void ResetInputRouting() {
    swallowStylusUp = false;
}

}  // namespace platform
