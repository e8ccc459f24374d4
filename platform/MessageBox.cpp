// The window platform's message boxes, the sink the host gives MessageBoxW. Every box is recorded
// for the state report and written to standard error as "CAPTION: TEXT". Headless, that is all
// and the answer is IDOK; with a screen, a modal box with its caption, its text and an OK button
// waits for the stylus or Enter.
#include <algorithm>
#include <cstdio>

#include "platform/Api.h"
#include "platform/FontEngine.h"
#include "platform/Host.h"
#include "platform/MessageQueue.h"
#include "platform/MessageSink.h"
#include "platform/OffscreenPaint.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

constexpr int kMargin = 8;
constexpr int kCaptionHeight = 22;
constexpr int kButtonHeight = 22;

// Owned by the box's window as its extra data, so it goes when the window does.
struct MessageBoxState : WindowExtra {
    std::u16string caption;
    std::vector<std::u16string> lines;
    // Points at the ModalState on ShowMessageBox's stack; null before it is attached and again
    // once the loop is over.
    ModalState* modal = nullptr;
    RECT okButton{};
};

// Breaks a text into lines no wider than the width, at spaces where it can and at line breaks.
std::vector<std::u16string> WrapText(const std::u16string& text, int width) {
    auto font = FontEngine::Get().DefaultFont();
    // Starting with one line keeps lines.back() valid and makes an empty text one empty line.
    std::vector<std::u16string> lines(1);
    int lineWidth = 0;
    // An index into the last line, so it is cleared whenever a new line starts.
    size_t lastSpace = std::u16string::npos;
    for (char16_t c : text) {
        if (c == u'\n') {
            lines.emplace_back();
            lineWidth = 0;
            lastSpace = std::u16string::npos;
            continue;
        }
        // Dropped, so that a CR LF pair breaks the line once.
        if (c == u'\r') continue;
        const int advance = font->Advance(c);
        std::u16string& line = lines.back();
        // A character wider than the whole width still goes on an empty line; without that test it
        // would leave a blank line before it.
        if (lineWidth + advance > width && !line.empty()) {
            std::u16string carry;
            // The unfinished word moves to the next line and the space is dropped. With room for
            // ten equal characters, "one two three" overflows at 'r': the line becomes "one two"
            // and "th" is carried on. With no space in the line the word is cut where it
            // overflows.
            if (lastSpace != std::u16string::npos) {
                carry = line.substr(lastSpace + 1);
                line.erase(lastSpace);
            }
            // Adding a line may move the vector's elements, so the reference above is not used
            // after this; lines.back() is read afresh.
            lines.push_back(carry);
            lineWidth = 0;
            for (char16_t k : carry) lineWidth += font->Advance(k);
            lastSpace = std::u16string::npos;
        }
        if (c == u' ') lastSpace = lines.back().size();
        lines.back() += c;
        lineWidth += advance;
    }
    return lines;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void Frame(HDC dc, const RECT& r) {
    // A RECT's right and bottom lie just outside it, while the pen draws on the coordinates given,
    // hence the 1 taken off.
    PenScope(dc, RGB(0, 0, 0)).Frame(r.left, r.top, r.right - 1, r.bottom - 1);
}

// Draws into the memory bitmap; the box appears on the window when the OffscreenPaint goes out of
// scope at the end.
void PaintBox(HWND window, const MessageBoxState& state) {
    RECT all;
    GetClientRect(window, &all);
    OffscreenPaint paint(window, all.right, all.bottom, RGB(255, 255, 255));
    HDC dc = paint.dc();
    Fill(dc, RECT{0, 0, all.right, kCaptionHeight}, RGB(24, 68, 140));
    // Drawn after the caption bar, which would otherwise cover the frame's top and sides.
    Frame(dc, all);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT caption{kMargin, 0, all.right - kMargin, kCaptionHeight};
    DrawTextW(dc, state.caption.c_str(), static_cast<int>(state.caption.size()), &caption,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, RGB(0, 0, 0));
    const int lineHeight = FontEngine::Get().DefaultFont()->Height();
    int y = kCaptionHeight + kMargin;
    for (const std::u16string& line : state.lines) {
        RECT r{kMargin, y, all.right - kMargin, y + lineHeight};
        DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
        y += lineHeight;
    }
    Fill(dc, state.okButton, RGB(192, 192, 192));
    Frame(dc, state.okButton);
    // A copy, because DrawTextW takes a rectangle it may change and the state is const here.
    RECT ok = state.okButton;
    DrawTextW(dc, u"OK", 2, &ok, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Only marks the loop as ended. RunModal sees that on its next pass, and ShowMessageBox then
// destroys the window.
void End(MessageBoxState* state) {
    if (state && state->modal) {
        state->modal->ended = true;
        state->modal->result = IDOK;
    }
}

}  // namespace

LRESULT MessageBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive while CreateWindowExW is still running, since the state is
    // attached after it returns; the cases below allow for that.
    auto* state = WindowManager::Get().ExtraOf<MessageBoxState>(window);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(window, &ps) && state) PaintBox(window, *state);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_LBUTTONUP: {
            // The signed casts keep a coordinate left of or above the client area negative instead
            // of turning it into a large positive one.
            POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
            if (state && PtInRect(&state->okButton, p)) End(state);
            return 0;
        }
        case WM_COMMAND:
            // Enter and Escape arrive here too, sent by the queue's modal loop as IDOK and
            // IDCANCEL; both end the box with IDOK.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) End(state);
            return 0;
        case WM_CLOSE:
            // Ends the loop instead of passing the message on, as DefWindowProcW would destroy the
            // window under it.
            End(state);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The record and the standard error line come before anything that can return early, so a box that
// cannot be created still leaves both. The type is ignored and the answer is IDOK on every path.
int ShowMessageBox(HWND owner, const std::u16string& caption, const std::u16string& text, UINT) {
    ShellState::Get().messages.push_back({caption, text});
    WriteMessageToStandardError(caption, text);
    if (Headless()) return IDOK;

    auto& wm = WindowManager::Get();
    const int width = std::max(60, ScreenWidth() - 2 * kMargin);
    auto state = std::make_unique<MessageBoxState>();
    state->caption = caption;
    state->lines = WrapText(text, width - 2 * kMargin);
    const int lineHeight = FontEngine::Get().DefaultFont()->Height();
    const int textHeight = static_cast<int>(state->lines.size()) * lineHeight;
    // Three lines of 16 pixels need 22 + 48 + 24 + 22 = 116; a longer text is held to the screen
    // height less the navigation bar.
    const int height = std::min(ScreenHeight() - kNavigationBarHeight,
                                kCaptionHeight + textHeight + 3 * kMargin + kButtonHeight);
    const int buttonTop = height - kMargin - kButtonHeight;
    state->okButton = {width / 2 - 30, buttonTop, width / 2 + 30, buttonTop + kButtonHeight};
    // Centred, but never starting above kNavigationBarHeight.
    const int y = std::max(kNavigationBarHeight, (ScreenHeight() - height) / 2);
    HWND top = owner ? wm.TopLevelOf(owner) : nullptr;
    HWND box = CreateWindowExW(WS_EX_TOPMOST, kMessageBoxClass, caption.c_str(), WS_POPUP, kMargin,
                               y, width, height, top, nullptr, nullptr, nullptr);
    if (!box) return IDOK;
    ModalState modal;
    modal.window = box;
    modal.resultWhenInputEnds = IDOK;
    state->modal = &modal;
    // Kept to recognise the state later, as the unique_ptr is about to give it to the window.
    MessageBoxState* st = state.get();
    wm.Find(box)->extra = std::move(state);
    wm.Show(box, true, true);
    MessageQueue::Get().RunModal(&modal);
    // The window may have been destroyed during the loop and its state with it, so st is followed
    // only if the window still holds it. Clearing the pointer keeps messages sent by DestroyWindow
    // away from the local ModalState.
    if (wm.ExtraOf<MessageBoxState>(box) == st) st->modal = nullptr;
    DestroyWindow(box);
    return IDOK;
}

}  // namespace platform
