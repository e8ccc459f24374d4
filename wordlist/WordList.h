// The cached run of headwords around the nearest entry ("_ListWin"): model, navigation, pane.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

class DictFile;
class EntryView;
class InputLine;
class TextPainter;
class WordRuleDict;

class ListRow {
public:
    ListRow();
    // twoByteText: bytes of 0x80 and above start two-byte characters, so a headword cut to the
    // field never ends in half a character.
    ListRow(const char* recordText, int32_t entryIndex, bool twoByteText = true);
    virtual ~ListRow();  // unlinks the row and frees its record text

    static constexpr int kRecordLimit = 1280;
    static constexpr int kHeadwordLimit = 31;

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

    // The objects the list works with, handed over by the program before it runs.
    struct Partners {
        InputLine* inputLine = nullptr;
        EntryView* entryView = nullptr;
        TextPainter* painter = nullptr;
        DictFile* mainDictionary = nullptr;
        DictFile* reverseDictionary = nullptr;
        WordRuleDict* wordRules = nullptr;  // inflected forms to their dictionary form
    };
    void Connect(const Partners& objects) { partners = objects; }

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
    // A rebuild reads R + 1 rows; R stays below the cache size so that a rebuild never evicts
    // the row it was searching for.
    static constexpr int kMaxVisibleRows = kMaxRows - 1;
    static int VisibleRowsFor(int paneHeight);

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
    // The line's text of the last search: up to the line's 31 bytes or 15 units, terminated.
    static constexpr int kStoredBytes = 32;
    static constexpr int kStoredUnits = 16;
    char storedText[kStoredBytes];
    WCHAR storedWideText[kStoredUnits];
    int32_t visibleRows;
    int32_t rowHeight;
    HICON pageUpIcon;           // 132
    HICON pageDownIcon;         // 130
    HICON pageUpPressedIcon;    // 133
    HICON pageDownPressedIcon;  // 131
    RECT pageUpArea;
    RECT pageDownArea;
    RECT listArea;

    // The row the last rebuild reached through the word rules, and the form typed for it: the
    // entry view then says which form was typed. -1 when the rebuild found the text itself.
    int32_t formIndex;
    char typedForm[32];

    Partners partners;
    static WordList* attached;  // the list attached to the pane, for its window procedure

private:
    static bool ChineseInput();
    DictFile& Dictionary() const;
    void MakeRowText(const char* record, char* rowText) const;
    bool ReadNeighbour(bool before, int32_t index, char* rowText, int32_t* newIndex);
    ListRow* FirstRow() const;
    ListRow* LastRow() const;
    void EvictRow(ListRow* row, bool fromFront);
    bool SameAsStored(const void* text) const;
    void StoreText(const void* text);
    int32_t RebuildStart(const void* text, const char* key);
    bool IsOnPage(const ListRow* row) const;
    void StepPastEdge(bool up);
    void AfterMove(bool notify);
    void KeepPlace();
    void PaintRows(HDC dc);
    void PaintPageButtons(HDC dc);
    int PageUpIconX() const;
    int PageDownIconX() const;
};
