// The keyboard's pane "_KBWin": the key grid, painting through an off-screen bitmap, the pressed
// look of a character key, taps, and showing or hiding the pane.
#include <cstdio>
#include <cstring>

#include "keyboard/SoftKeyboard.h"
#include "platform/OffscreenPaint.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "text/TextPainter.h"
#include "wordlist/WordList.h"

namespace {

constexpr int kRows = 3;
constexpr int kKeySize = 17;
constexpr int kGridWidth = 238;
constexpr int kGridHeight = 51;
constexpr int kKeysInRow[kRows] = {14, 13, 11};
constexpr int kFirstKeyWidth[kRows] = {17, 21, 29};
constexpr unsigned kCentred = 5;
constexpr COLORREF kFrameColour = RGB(200, 200, 200);
constexpr COLORREF kOutlineColour = RGB(10, 10, 10);

bool IsSpecialCode(char code) {
    return code >= 1 && code <= 4;
}

// What a key shows: its text, except the Tab key of the pinyin layout (the next candidate), which
// shows », the one caption of a key that types a control character.
const char* Caption(const char* text) {
    return std::strcmp(text, "\t") == 0 ? "\xBB" : text;
}

}  // namespace

// The rectangle a key is drawn in; false for a column the row does not have.
bool SoftKeyboard::KeyRect(int row, int column, RECT* rect) const {
    if (rect == nullptr || row < 0 || row >= kRows || column < 0 || column >= kKeysInRow[row]) {
        return false;
    }
    const int gx = (width - kGridWidth) / 2;
    const int gy = (height - kGridHeight) / 2;
    const int rowTop = gy + kKeySize * row;
    const int w0 = kFirstKeyWidth[row];
    if (column == 0) {
        SetRect(rect, gx, rowTop, gx + w0, rowTop + kKeySize);
    } else if (row > 0 && column == kKeysInRow[row] - 1) {
        // The last key of rows 1 and 2 stretches to the pane's right edge.
        SetRect(rect, gx + w0 + kKeySize * (column - 1), rowTop, width, rowTop + kKeySize);
    } else {
        SetRect(rect, gx + w0 + kKeySize * (column - 1), rowTop, gx + w0 + kKeySize * column,
                rowTop + kKeySize);
    }
    return true;
}

SoftKeyboard* SoftKeyboard::attached = nullptr;

void SoftKeyboard::Attach(HWND paneWindow, HINSTANCE instance) {
    attached = this;
    window = paneWindow;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    RECT client{};
    GetClientRect(window, &client);
    width = client.right - client.left;
    top = client.top;
    height = client.bottom - client.top;
    left = client.left;
    language = AppSettings::textLanguage;
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SoftKeyboard::WindowProc));
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "KB_KEY%d", i);
        WCHAR wideName[16] = {};
        for (int k = 0; name[k] != 0; ++k) wideName[k] = static_cast<WCHAR>(name[k]);
        keyIcons[i] = LoadIconW(instance, wideName);
    }
}

LRESULT SoftKeyboard::WindowProc(HWND paneWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    SoftKeyboard& keyboard = *attached;
    switch (message) {
        case WM_PAINT:
            DefWindowProcW(paneWindow, message, wParam, lParam);
            keyboard.Paint();
            return 1;
        case WM_LBUTTONDOWN:
            keyboard.Tap(LOWORD(lParam), HIWORD(lParam));
            return DefWindowProcW(paneWindow, message, wParam, lParam);
        case WM_LBUTTONUP:
            keyboard.Paint();
            return DefWindowProcW(paneWindow, message, wParam, lParam);
        default:
            return DefWindowProcW(paneWindow, message, wParam, lParam);
    }
}

void SoftKeyboard::Paint() {
    if (window == nullptr || !IsWindow(window) || !IsWindowVisible(window)) return;
    platform::OffscreenPaint paint(window, width, height, RGB(255, 255, 255));
    HDC dc = paint.dc();
    platform::PenScope(dc, kFrameColour).Frame(left, top, left + width - 1, top + height - 1);
    SetTextColor(dc, RGB(0, 0, 0));
    // Neighbouring keys share their outlines.
    const platform::PenScope outline(dc, kOutlineColour);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kKeysInRow[row]; ++column) PaintKey(dc, outline, row, column);
    }
}

// One key of the grid: its icon or caption, and its outline when it has a text.
void SoftKeyboard::PaintKey(HDC dc, const platform::PenScope& outline, int row, int column) {
    RECT rect{};
    KeyRect(row, column, &rect);
    const char* text = KeyText(row, column);
    if (IsSpecialCode(text[0])) {
        DrawIconEx(dc, rect.left, rect.top, keyIcons[text[0] - 1], 0, 0, 0, nullptr, DI_NORMAL);
    } else {
        const char* caption = Caption(text);
        partners.painter->DrawTextInBox(dc, caption, static_cast<int>(std::strlen(caption)),
                                        rect.left, rect.top, rect.right, rect.bottom, kCentred,
                                        language);
    }
    if (text[0] != 0) outline.Frame(rect.left, rect.top, rect.right, rect.bottom);
}

void SoftKeyboard::DrawKey(const RECT* rect, const char* caption, bool pressed) {
    if (window == nullptr || !IsWindow(window) || rect == nullptr || caption == nullptr) return;
    HDC dc = GetDC(window);
    TextPainter& painter = *partners.painter;
    caption = Caption(caption);
    painter.FillBox(dc, rect, pressed);
    if (pressed) {
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, RGB(255, 255, 255));
    } else {
        SetTextColor(dc, RGB(0, 0, 0));
    }
    painter.DrawTextInBox(dc, caption, static_cast<int>(std::strlen(caption)), rect->left,
                          rect->top, rect->right, rect->bottom, kCentred, language);
    ReleaseDC(window, dc);
}

void SoftKeyboard::Tap(int x, int y) {
    // The Chinese direction types on the keyboard only with its pinyin layout.
    if (AppSettings::sourceLanguage == kLanguageChinese && !chineseLayoutInUse) return;
    partners.wordList->textFromList = 0;
    const POINT point{x, y};
    for (int row = 0; row < kRows; ++row) {
        // Columns past a row's wide last key lie inside it, so testing the row's own keys
        // in order finds the same key as testing all fourteen columns.
        for (int column = 0; column < kKeysInRow[row]; ++column) {
            RECT rect{};
            KeyRect(row, column, &rect);
            // The hit area of the first key starts one pixel in from the grid's left edge.
            if (column == 0) rect.left += 1;
            if (PtInRect(&rect, point)) {
                PressKey(row, column, &rect);
                break;
            }
        }
    }
}

void SoftKeyboard::SetVisible(bool show) {
    const bool visible = window != nullptr && IsWindowVisible(window);
    if (show && !visible) {
        ShowWindow(window, SW_SHOWNA);
    } else if (!show && visible) {
        ShowWindow(window, SW_HIDE);
    }
}
