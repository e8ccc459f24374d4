// The on-screen keyboard ("_KBWin"): pages of keys from the layout text, and the pane.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace platform {
class PenScope;
}

class InputLine;
class TextPainter;
class WordList;

class SoftKeyboard {
public:
    SoftKeyboard();
    virtual ~SoftKeyboard();

    // The objects the keyboard works with, handed over by the program before it runs.
    struct Partners {
        InputLine* inputLine = nullptr;
        WordList* wordList = nullptr;
        TextPainter* painter = nullptr;
    };
    void Connect(const Partners& objects) { partners = objects; }

    // Key map (keyboard/KeyMap.cpp).
    void SetLayout(const char* text);
    const char* KeyText(int row, int column);
    void PressKey(int row, int column, const RECT* rect);
    uint32_t CurrentPage() const { return currentPage; }
    // The pinyin layout of the Chinese direction, kept beside the pair's own layout; the two
    // change places when the direction turns, each keeping its page.
    void SetChineseLayout(const char* text);
    bool HasChineseLayout() const { return hasChineseLayout; }
    void UseChineseLayout(bool chinese);
    void SendToLine(uint8_t byte);  // WM_CHAR with the byte, as a key of the device sends it

    // Pane (keyboard/SoftKeyboardPane.cpp).
    void Attach(HWND window, HINSTANCE instance);
    void Paint();
    void DrawKey(const RECT* rect, const char* caption, bool pressed);
    void SetVisible(bool show);
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Tap(int x, int y);
    bool KeyRect(int row, int column, RECT* rect) const;  // the drawn rectangle of a key
    void PaintKey(HDC dc, const platform::PenScope& outline, int row, int column);

    static constexpr int kPageBytes = 84;

    uint32_t currentPage;
    uint32_t lastPage;
    int32_t language;
    HICON keyIcons[4];
    char* layout;
    HWND window;
    int32_t height;
    int32_t width;
    int32_t top;
    int32_t left;
    char keyText[3];
    uint32_t layoutLength;  // bytes of the layout text in the copy

    // The layout of the other direction while this one is in use.
    struct KeptLayout {
        char* text = nullptr;
        uint32_t length = 0;
        uint32_t currentPage = 0;
        uint32_t lastPage = 0;
        int32_t language = 0;
    };
    KeptLayout keptLayout;
    bool hasChineseLayout = false;
    bool chineseLayoutInUse = false;

    Partners partners;
    static SoftKeyboard* attached;  // the keyboard attached to the pane, for its window procedure
};
