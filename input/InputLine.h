// The one-line text field at the top of the screen ("_InputWin"): its text and editing rules,
// its painting and tool buttons, and what a change of its text sets off in the other panes.
#pragma once

#include <cstdint>
#include <string>

#include "input/LineText.h"
#include "input/PinyinComposition.h"
#include "platform/Types.h"
#include "res/ResourceIds.h"

class CyrillicMap;
class DictFile;
class EntryView;
class SoftKeyboard;
class TextPainter;
class WordList;

class InputLine {
public:
    InputLine();
    virtual ~InputLine();

    // The objects the line works with, handed over by the program before it runs.
    struct Partners {
        WordList* wordList = nullptr;
        EntryView* entryView = nullptr;
        SoftKeyboard* keyboard = nullptr;
        TextPainter* painter = nullptr;
        const CyrillicMap* letters = nullptr;  // the loaded Cyrillic letter map
        DictFile* inputMethod = nullptr;       // the input-method table, open or not
        DictFile* pinyinTable = nullptr;       // the Chinese direction's pinyin table, open or not
    };
    void Connect(const Partners& objects) {
        partners = objects;
        pinyin.Connect(partners.pinyinTable, partners.letters);
    }

    // Editing (input/InputLineEditing.cpp).
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SetText(const char* bytes);  // GBK bytes in Chinese mode
    const void* Text() const;         // WCHAR* in Chinese mode, char* otherwise

    // Pane (input/InputLinePane.cpp).
    void Attach(HWND window, HINSTANCE instance);
    void Paint();
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Coordination (input/InputLineCoordination.cpp).
    void RequestSearch();
    void LayoutPanes(bool show);
    void SwapDirection();

    // Composition (input/Composition.cpp).
    void Compose(const char* text);
    // The letters a composed text was typed as (the input-method table read backwards).
    std::string Uncompose(const char* text, int length) const;
    void ComposeLetters(const char* letters, int length);

    // Pinyin in the Chinese direction (input/InputLinePinyin.cpp).
    bool PinyinInput() const;      // Chinese mode with the pinyin table open
    bool ChineseKeyboard() const;  // ... and the pinyin layout on the soft keyboard
    void InsertPinyin(unsigned code);
    void NextCandidate();
    void BackspacePinyin();
    // The composition's text into the line, its end in view.
    void ShowComposition();

    // Editing steps of HandleMessage (input/InputLineEditing.cpp).
    void OnKeyDown(WPARAM key);
    void OnChar(WPARAM code);
    void Insert(unsigned code);
    void InsertByte(unsigned code);
    void InsertWide(unsigned code);
    // A character from the desktop keyboard (a UTF-16 unit above 0xFF) as the mode's bytes.
    void InsertUnit(unsigned unit);
    void Backspace();
    void Escape();
    void Delete();
    void Home();
    void End();
    void Left();
    bool ChineseMode() const;
    bool RussianMode() const;
    bool EndsHalfTypedLetter() const;
    int TextBoxWidth() const { return width - 92; }

    // Pane steps (input/InputLinePane.cpp).
    void OnPointerDown(int x, int y);
    void DrawButtons(HDC dc);
    void DrawWideText(HDC dc);
    void DrawByteText(HDC dc);
    int MeasureShownText();
    // Scrolls so that the end of the text, where typing goes on, shows inside the text box.
    void ShowEnd();
    int MeasureWide(HDC dc, int from) const;
    LineText Shown() const { return LineText(partners.painter, partners.letters); }
    void OpenHelp();
    // The direction button's two icons (foreign to Chinese, Chinese to foreign), as the language
    // profile names them; loaded when the pane is attached.
    unsigned foreignIconId = kIconForeignToChinese;
    unsigned chineseIconId = kIconChineseToForeign;
    static int CapacityFor(int paneWidth, bool russian);

    // Coordination steps (input/InputLineCoordination.cpp).
    void CoordinatePanes();
    void ToggleKeyboard();

    // As many bytes as a headword can have (the format keeps 31); Russian letters are pairs, so
    // the Russian line holds 15 of them; Chinese input holds 15 units.
    static constexpr int kMaxBytes = 31;
    static constexpr int kMaxRussianBytes = 30;
    static constexpr int kMaxUnits = 15;
    int ByteLimit() const { return RussianMode() ? kMaxRussianBytes : kMaxBytes; }

    uint8_t layoutPending;
    int keyboardShown;
    int highlighted;
    HICON keyboardRaisedIcon;   // 146
    HICON helpIcon;             // 164
    HICON keyboardPressedIcon;  // 147
    HICON closeIcon;            // 151
    HICON foreignIcon;          // 152, 英汉
    HICON chineseIcon;          // 165, 汉英
    RECT keyboardButton;
    RECT helpButton;
    RECT closeButton;
    RECT directionButton;
    HWND window;
    int height;
    int width;
    int top;
    int left;
    int hasText;
    int capacity;
    int length;
    int scroll;
    char text[kMaxBytes + 1];
    WCHAR wideText[kMaxUnits + 1];

    PinyinComposition pinyin;  // what the Chinese-mode text was typed as
    Partners partners;
    static InputLine* attached;  // the line attached to the pane, for its window procedure
};
