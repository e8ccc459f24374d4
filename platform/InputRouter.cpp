// Host input into the platform: keys go to the active program window, the stylus to the topmost
// shown window under it, in that window's client coordinates.
#include "platform/Api.h"
#include "platform/Host.h"
#include "platform/MessageQueue.h"
#include "platform/ShellState.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

bool swallowStylusUp = false;

HWND KeyTarget() {
    auto& wm = WindowManager::Get();
    HWND active = wm.Active();
    Window* w = wm.Find(active);
    if (w && (w->role == WindowRole::Program || w->role == WindowRole::Dialog ||
              w->role == WindowRole::MessageBox))
        return active;
    return wm.MainWindow();
}

// The virtual key a character is typed with on a US keyboard; other characters come from an
// input method, which reports its keys as VK_PROCESSKEY.
UINT KeyOfCharacter(WCHAR c, uint8_t* modifiers) {
    constexpr UINT kProcessKey = 0xE5;
    static const char kShifted[] = ")!@#$%^&*(";
    *modifiers = 0;
    if (c >= u'a' && c <= u'z') return c - 32;
    if (c >= u'A' && c <= u'Z') {
        *modifiers = kShift;
        return c;
    }
    if (c >= u'0' && c <= u'9') return c;
    for (int d = 0; d < 10; ++d)
        if (c == static_cast<WCHAR>(kShifted[d])) {
            *modifiers = kShift;
            return '0' + d;
        }
    struct Oem {
        WCHAR plain, shifted;
        UINT vk;
    };
    static const Oem kOem[] = {{u';', u':', 0xBA}, {u'=', u'+', 0xBB}, {u',', u'<', 0xBC},
                               {u'-', u'_', 0xBD}, {u'.', u'>', 0xBE}, {u'/', u'?', 0xBF},
                               {u'`', u'~', 0xC0}, {u'[', u'{', 0xDB}, {u'\\', u'|', 0xDC},
                               {u']', u'}', 0xDD}, {u'\'', u'"', 0xDE}};
    for (const Oem& o : kOem) {
        if (c == o.plain) return o.vk;
        if (c == o.shifted) {
            *modifiers = kShift;
            return o.vk;
        }
    }
    switch (c) {
        case u' ':
            return VK_SPACE;
        case u'\t':
            return VK_TAB;
        case u'\r':
        case u'\n':
            return VK_RETURN;
        case u'\b':
            return VK_BACK;
        case 0x1B:
            return VK_ESCAPE;
        default:
            return kProcessKey;
    }
}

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
    HWND target = KeyTarget();
    if (!target) return;
    const uint8_t mods = control ? kControl : 0;
    if (control) queue.Post(target, WM_KEYDOWN, VK_CONTROL, 1, kControl);
    queue.Post(target, WM_KEYDOWN, virtualKey, 1, mods);
    queue.Post(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u), mods);
    if (control) queue.Post(target, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001u), 0);
}

void TypeChar(WCHAR unit) {
    auto& queue = MessageQueue::Get();
    HWND target = KeyTarget();
    if (!target) return;
    uint8_t mods = 0;
    UINT vk = KeyOfCharacter(unit, &mods);
    queue.Post(target, WM_KEYDOWN, vk, 1, mods, unit);
    queue.Post(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u), mods);
}

void PostCharacter(WCHAR unit) {
    if (HWND target = KeyTarget()) MessageQueue::Get().Post(target, WM_CHAR, unit, 1);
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
