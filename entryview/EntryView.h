// The entry view ("_ViewWin"): the selected record laid out with its title, scrolled by half
// pages, widened over the word list on request.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "text/TextPainterLayout.h"

class DictFile;
class GrammarTable;
class TextPainter;
class WordList;
class WordRuleDict;

class EntryView {
public:
    EntryView();
    virtual ~EntryView();

    // The objects the view works with, handed over by the program before it runs.
    struct Partners {
        WordList* wordList = nullptr;
        TextPainter* painter = nullptr;
        GrammarTable* grammarTable = nullptr;
        WordRuleDict* wordRuleDict = nullptr;
        DictFile* mainDictionary = nullptr;     // its longest headword sizes the headword field
        DictFile* reverseDictionary = nullptr;  // its signature says how its bodies are read
    };
    void Connect(const Partners& objects) { partners = objects; }

    // Layout (entryview/EntryLayout.cpp).
    // typedForm: the inflected word that led to this dictionary form, shown on a line of its own.
    void ShowEntry(const char* record, const char* typedForm = nullptr);
    void SetTitle(const char* text);

    // Pane (entryview/EntryViewPane.cpp).
    void Attach(HWND window, HINSTANCE instance);
    void Paint();
    void Resize(int newHeight);
    void OnPointerDown(int x, int y);
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Room for the longest headword the layout keeps (62 bytes) and its stress mark; a longer
    // title is cut before the character that would not fit. On the screen the title is cut
    // again where its bar ends.
    static constexpr int kTitleBytes = 64;

    // The body text box: from x 7 to width - 21, from y 22 down; the text wraps at its width.
    int BodyWidth() const { return width - 28; }
    // How the display text is read: its marked runs, and the lines drawn from a glyph font.
    TextRules BodyRules() const;
    // Lines of the body that show whole, and of the whole display text.
    int VisibleLines() const;
    int TextLines() const;

    // Product banners of the empty view, GB2312, each at most 49 bytes; the language profile
    // names its pair's (banner), else the mode's is shown.
    static const char kEnglishBanner[];
    static const char kFrenchBanner[];
    static const char kJapaneseBanner[];
    static const char kKoreanBanner[];
    static const char kRussianBanner[];
    static const char* BannerFor(int32_t textLanguage);
    const char* banner = nullptr;

    char* text;  // owned display text
    char title[kTitleBytes + 1];
    uint32_t topLine;
    uint32_t topOffset;
    uint32_t textHeight;
    HWND window;
    int width;
    int height;
    int widened;
    HICON narrowIcon;             // 143, toggle while not widened
    HICON wideIcon;               // 137, toggle while widened
    HICON previousIcon;           // 145
    HICON nextIcon;               // 144
    HICON previousPressedIcon;    // 161
    HICON nextPressedIcon;        // 162
    HICON scrollUpIcon;           // 132
    HICON scrollDownIcon;         // 130
    HICON scrollUpPressedIcon;    // 133
    HICON scrollDownPressedIcon;  // 131
    RECT toggleRect;
    RECT previousRect;
    RECT nextRect;
    RECT scrollUpRect;
    RECT scrollDownRect;
    // Bytes of the display text's first line (the headword and its line break) when an entry is
    // shown, 0 for the empty view. The Japanese and Korean modes draw this line with their glyph
    // font; looking Korean words up from Chinese, the lines after it are drawn with the Korean
    // glyph font instead.
    int headwordLine;
    // The display text comes from a dictionary whose bodies mark their CP1252 runs.
    bool marked;

    Partners partners;
    static EntryView* attached;  // the view attached to the pane, for its window procedure

private:
    void ShowReverseEntry(const char* record, int length);
    void ShowMainEntry(const char* record, int length, const char* typedForm);
    bool MarkedSource() const;
    bool GlyphHeadword() const;
    bool GlyphBody() const;
    void PaintFrame(HDC dc);
    void PaintScrollButtons(HDC dc);
    void PaintBody(HDC dc);
    void DrawPressed(const RECT& rect, HICON icon, bool blackFirst);
    void Scroll(bool up);
    void ToggleWidth();
    // Measures the display text at the current width and keeps the top line's text in view.
    void Relayout();
    void ScrollTo(int line);
};
