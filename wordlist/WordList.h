// The cached run of headwords around the nearest entry ("_ListWin"): model, navigation, pane.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class ListRow {
public:
    ListRow();
    ListRow(const char* recordText, int32_t entryIndex);
    virtual ~ListRow();  // unlinks the row and frees its record text

    static constexpr int kRecordLimit = 1280;

    int32_t entryIndex;  // -1 in the sentinels
    char* recordText;    // owned, at most 1280 bytes and a terminator
    char headword[32];
    ListRow* next;
    ListRow* previous;
};

class WordList {
public:
    WordList();
    virtual ~WordList();

    // Model and navigation (wordlist/WordList.cpp).
    void Search(const void* text);  // WCHAR* in Chinese input mode, char* otherwise
    void Clear(bool forget);
    int MoveUp(bool notify);
    int MoveDown(bool notify);
    int PageUp();
    int PageDown();
    int SelectRow(int n);
    void AddRow(const char* recordText, int32_t entryIndex, bool atFront);
    void FindLastVisible(ListRow* top);
    void NotifySelection();

    // Pane (wordlist/WordListPane.cpp).
    void Attach(HWND window, HINSTANCE instance);
    void Paint();
    void Resize(int newHeight);
    void SetVisible(bool show);
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Tap(int x, int y);

    static constexpr int kMaxRows = 29;
    static constexpr int kSearchLimit = 1024;

    uint8_t textFromList;
    uint8_t refillPending;
    int32_t paintLanguage;
    int32_t height;
    int32_t width;
    int32_t top;
    int32_t left;
    HWND window;
    ListRow* topRow;
    ListRow* selectedRow;
    ListRow* lastVisibleRow;
    ListRow startSentinel;
    ListRow endSentinel;
    int32_t rowCount;
    char storedText[30];
    WCHAR storedWideText[13];
    int32_t visibleRows;
    int32_t rowHeight;
    HICON pageUpIcon;          // 132
    HICON pageDownIcon;        // 130
    HICON pageUpPressedIcon;   // 133
    HICON pageDownPressedIcon; // 131
    RECT pageUpArea;
    RECT pageDownArea;
    RECT listArea;
};
