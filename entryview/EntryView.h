// The entry view ("_ViewWin"): the selected record laid out with its title, scrolled by half
// pages, widened over the word list on request.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class EntryView {
public:
    EntryView();
    virtual ~EntryView();

    // Layout (entryview/EntryLayout.cpp).
    void ShowEntry(const char* record);
    void SetTitle(const char* text);

    // Pane (entryview/EntryViewPane.cpp).
    void Attach(HWND window, HINSTANCE instance);
    void Paint();
    void Resize(int newHeight);
    void OnPointerDown(int x, int y);
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Room for the longest headword a dictionary can hold (31 bytes), its stress mark and more.
    static constexpr int kTitleBytes = 64;

    char* text;           // owned display text
    char title[kTitleBytes + 1];
    uint32_t topLine;
    uint32_t topOffset;
    uint32_t textHeight;
    HWND window;
    int width;
    int height;
    int widened;
    HICON narrowIcon;        // 143, toggle while not widened
    HICON wideIcon;          // 137, toggle while widened
    HICON previousIcon;      // 145
    HICON nextIcon;          // 144
    HICON previousPressedIcon;  // 161
    HICON nextPressedIcon;      // 162
    HICON scrollUpIcon;         // 132
    HICON scrollDownIcon;       // 130
    HICON scrollUpPressedIcon;  // 133
    HICON scrollDownPressedIcon;  // 131
    RECT toggleRect;
    RECT previousRect;
    RECT nextRect;
    RECT scrollUpRect;
    RECT scrollDownRect;
};
