// The "_InputWin" pane: attaching, painting the text box and the four tool buttons through an
// off-screen bitmap, and turning stylus presses into button actions.
#include <cstring>

#include "input/InputLine.h"
#include "input/LineText.h"
#include "platform/Api.h"
#include "platform/OffscreenPaint.h"
#include "platform/ProgramDirectory.h"
#include "res/ResourceIds.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "text/TextPainter.h"

namespace {

constexpr COLORREF kBackground = RGB(250, 250, 250);
constexpr COLORREF kFrame = RGB(200, 200, 200);
constexpr COLORREF kTextColour = RGB(0, 0, 0);
constexpr COLORREF kCaret = RGB(0, 0, 255);
constexpr COLORREF kHighlightedText = RGB(250, 250, 250);
constexpr int kTextLeft = 32;
constexpr int kTextTop = 1;
constexpr int kTextBottom = 20;

}  // namespace

// Estimates how many bytes fit at 7 pixels a step, rounded down to an even number so that a
// two-byte letter is never split. A 240-pixel pane gives 148 / 7 = 21, so 20; for Russian 160 / 7
// = 22, times 1.5 is 33, so 32.
int InputLine::CapacityFor(int paneWidth, bool russian) {
    int c = 0;
    if (russian) {
        c = static_cast<int>(static_cast<double>((paneWidth - 80) / 7) * 1.5);
    } else {
        c = (paneWidth - 92) / 7;
    }
    c = (c / 2) * 2;
    // A pane narrower than its buttons holds no text; a negative capacity would scroll past it.
    return c > 0 ? c : 0;
}

// A window procedure gets no object, so WindowProc reaches the line through this pointer; the line
// must outlive the window's messages.
InputLine* InputLine::attached = nullptr;

void InputLine::Attach(HWND paneWindow, HINSTANCE instance) {
    attached = this;
    window = paneWindow;
    RECT client{};
    GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    top = client.top;
    left = client.left;
    keyboardRaisedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconKeyboardRaised));
    keyboardPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconKeyboardPressed));
    helpIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconHelp));
    closeIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconClose));
    foreignIcon = LoadIconW(instance, MAKEINTRESOURCEW(foreignIconId));
    chineseIcon = LoadIconW(instance, MAKEINTRESOURCEW(chineseIconId));
    capacity = CapacityFor(width, RussianMode());
    // Installed last: from here on messages go to WindowProc, which uses the pointer, size and
    // icons set above.
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&InputLine::WindowProc));
}

LRESULT InputLine::WindowProc(HWND paneWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The default handling validates the window, so WM_PAINT does not keep coming back; Paint
        // then draws on top of it.
        DefWindowProcW(paneWindow, message, wParam, lParam);
        attached->Paint();
        return 1;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        // HandleMessage acts on the press alone; a release merely makes it repaint.
        attached->HandleMessage(message, wParam, lParam);
    }
    return DefWindowProcW(paneWindow, message, wParam, lParam);
}

void InputLine::Paint() {
    if (!IsWindow(window) || !IsWindowVisible(window)) return;
    // The coordination runs after the line is drawn and before the paint is copied to the window.
    platform::OffscreenPaint paint(window, width, height, kBackground);
    // Drawing the buttons also sets the rectangles that OnPointerDown tests, so until the first
    // visible paint they are empty and no press hits a button.
    DrawButtons(paint.dc());
    if (ChineseMode()) {
        DrawWideText(paint.dc());
    } else {
        DrawByteText(paint.dc());
    }
    CoordinatePanes();
}

// The direction button takes 32 pixels on the left and the other three take 60 on the right; what
// lies between is the text box, hence the 92 that TextBoxWidth subtracts.
void InputLine::DrawButtons(HDC dc) {
    const int w = width;
    SetRect(&keyboardButton, left + w - 60, top, left + w - 40, top + 20);
    DrawIconEx(dc, keyboardButton.left, keyboardButton.top,
               keyboardShown == 1 ? keyboardPressedIcon : keyboardRaisedIcon, 0, 0, 0, nullptr,
               DI_NORMAL);
    // In Chinese mode without pinyin the keyboard never shows, so its button always looks raised.
    if (ChineseMode() && !ChineseKeyboard()) {
        DrawIconEx(dc, keyboardButton.left, keyboardButton.top, keyboardRaisedIcon, 0, 0, 0,
                   nullptr, DI_NORMAL);
    }
    SetRect(&helpButton, left + w - 40, top, left + w - 20, top + 20);
    DrawIconEx(dc, helpButton.left, helpButton.top, helpIcon, 0, 0, 0, nullptr, DI_NORMAL);
    SetRect(&closeButton, left + w - 20, top, left + w, top + 20);
    DrawIconEx(dc, closeButton.left, closeButton.top, closeIcon, 0, 0, 0, nullptr, DI_NORMAL);
    SetRect(&directionButton, left, top, left + 32, top + 20);
    DrawIconEx(dc, directionButton.left, directionButton.top,
               ChineseMode() ? chineseIcon : foreignIcon, 0, 0, 0, nullptr, DI_NORMAL);

    platform::PenScope(dc, kFrame).Frame(left + kTextLeft, top, left + w - 60, top + height - 1);
}

int InputLine::MeasureWide(HDC dc, int from) const {
    SIZE size{0, 0};
    const int count = length - from;
    // With no fit pointer the extent limit of 0 is ignored and the whole tail is measured; an
    // empty tail keeps the width 0.
    if (count > 0) GetTextExtentExPointW(dc, wideText + from, count, 0, nullptr, nullptr, &size);
    return size.cx;
}

void InputLine::DrawWideText(HDC dc) {
    // Backspace can shorten the wide text without touching scroll, so a scroll of 3 may meet a
    // length of 2; the text is then shown from its start.
    if (scroll < 0 || scroll > length) scroll = 0;
    const WCHAR* shown = wideText + scroll;
    const int count = length > scroll ? length - scroll : 0;
    const int boxWidth = TextBoxWidth();
    int cx = MeasureWide(dc, scroll);
    // Keeps the caret off the frame: in a 240-pixel pane the box is 148 wide, so the caret stops
    // at 32 + 147 = 179, one pixel before the frame's right edge at 180.
    if (cx > boxWidth - 1) cx = boxWidth - 1;
    RECT box{left + kTextLeft, top + kTextTop, left + width - 60, top + kTextBottom};
    SetTextColor(dc, kTextColour);
    DrawTextW(dc, shown, count, &box, 0);
    platform::PenScope(dc, kCaret)
        .Line(left + kTextLeft + cx, 2, left + kTextLeft + cx, height - 2);
    // The highlight is a second pass: the mark is filled as far as the caret, then the same text
    // is drawn again in the light colour, clipped to the mark.
    if (highlighted == 1) {
        RECT mark{left + kTextLeft, top + kTextTop, left + kTextLeft + cx, top + 17};
        partners.painter->FillBox(dc, &mark, true);
        SetTextColor(dc, kHighlightedText);
        DrawTextW(dc, shown, count, &mark, 0);
    }
}

// The smallest scroll, on a character boundary, that shows the text's end inside the box with
// the caret after it.
void InputLine::ShowEnd() {
    // The memory DC serves for measuring only; nothing is drawn, so this can run outside a paint.
    // Text and length must already be up to date.
    HDC windowDc = GetDC(window);
    HDC dc = CreateCompatibleDC(windowDc);
    const int room = TextBoxWidth() - 1;
    int from = 0;
    if (ChineseMode()) {
        while (from < length && MeasureWide(dc, from) > room) ++from;
    } else {
        const int32_t mode = AppSettings::sourceLanguage;
        const LineText line = Shown();
        // Drops whole characters from the front and measures the rest again until it fits. With
        // room for 147 pixels and 31 letters of 7 pixels each (217), ten are dropped and scroll
        // becomes 10. A single character wider than the room leaves scroll at length.
        while (from < length && line.Measure(dc, text + from, length - from, mode).cx > room) {
            from += LineText::CharacterBytes(text, length, from, mode);
        }
    }
    scroll = from;
    DeleteDC(dc);
    ReleaseDC(window, windowDc);
}

void InputLine::DrawByteText(HDC dc) {
    const int32_t mode = AppSettings::sourceLanguage;
    if (scroll < 0) scroll = 0;
    if (scroll > length) scroll = length;
    // Backspace lowers scroll by the bytes it removed, which can leave it inside a two-byte
    // character; drawing from there would pair the bytes wrongly. At the very end there is no
    // character to align to.
    if (scroll < length) scroll = LineText::BoundaryAtOrAfter(text, length, scroll, mode);
    const char* shown = text + scroll;
    const int shownBytes = length - scroll;
    const int boxWidth = TextBoxWidth();
    const LineText line = Shown();
    const SIZE size = line.Measure(dc, shown, shownBytes, mode);
    int cx = size.cx;
    if (cx >= boxWidth) {
        cx = boxWidth - 1;  // the caret stays inside the box
        capacity = shownBytes > 0 ? shownBytes - 1 : 0;
    }
    const int textRight = left + width - 60;
    SetTextColor(dc, kTextColour);
    line.Draw(dc, left + kTextLeft, top + kTextTop, textRight, top + kTextBottom, shown, shownBytes,
              mode);
    platform::PenScope(dc, kCaret)
        .Line(left + kTextLeft + cx, 2, left + kTextLeft + cx, height - 2);
    if (highlighted == 1) {
        RECT mark{left + kTextLeft, top + 2, left + kTextLeft + size.cx, top + size.cy + 4};
        // The mark uses the unclamped width, so text wider than the box would carry it over the
        // buttons; it is cut to the box instead.
        if (size.cx > boxWidth) {
            mark = RECT{left + kTextLeft, top + kTextTop, textRight, top + kTextBottom};
        }
        partners.painter->FillBox(dc, &mark, true);
        SetTextColor(dc, kHighlightedText);
        line.Draw(dc, mark.left, mark.top, mark.right, mark.bottom, shown, shownBytes, mode);
    }
}

// The position is in client coordinates, like the rectangles. HandleMessage repaints afterwards,
// which is why no branch draws the new state itself.
void InputLine::OnPointerDown(int x, int y) {
    const POINT point{x, y};
    if (PtInRect(&keyboardButton, point)) {
        ToggleKeyboard();
    } else if (PtInRect(&helpButton, point)) {
        OpenHelp();
    } else if (PtInRect(&closeButton, point)) {
        // Posted rather than sent, so this press and its repaint finish before the parent's
        // procedure gets the message.
        PostMessageW(GetParent(window), WM_DESTROY, 0, 0);
    } else if (PtInRect(&directionButton, point)) {
        SwapDirection();
    } else {
        // A press anywhere else toggles the highlight; while it is on, the next character typed
        // replaces the whole text.
        highlighted = highlighted == 1 ? 0 : 1;
    }
}

// The help page lies in the program's folder.
void InputLine::OpenHelp() {
    // The name is appended without a separator, so the directory has to end in one. The string
    // must stay alive until ShellExecuteEx returns, because lpFile points into it.
    const std::u16string page = platform::ProgramDirectory() + u"DAZevo\\DAZevoIndex.htm";
    SHELLEXECUTEINFO info{};
    info.cbSize = 60;
    info.fMask = 0;
    info.hwnd = nullptr;
    info.lpVerb = nullptr;
    info.lpFile = page.c_str();
    info.lpParameters = nullptr;
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteEx(&info)) return;
    // No page, or nothing to open it with: say so rather than do nothing.
    std::u16string message = u"Can't open the help page ";
    message += page;
    message += u": the file is missing or no program to show it is installed.";
    MessageBoxW(window, message.c_str(), u"Lexivant", MB_OK);
}
