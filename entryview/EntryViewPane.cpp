// The entry view's pane "_ViewWin": the title bar with its buttons, the body in its colour, the
// scroll buttons, widening over the word list, and resizing with the soft keyboard.
//
// In the Japanese and Korean modes the headword is in the glyph fonts' codes: the title and the
// body's first line (the headword) are drawn from the glyph font of the word list's paint
// language. Looking Korean words up from Chinese, the body lines after the headword list Korean
// words in EUC-KR and are drawn from the Korean glyph font. Either way the painter lays the whole
// display text out once, so the lines drawn, the measured height and the scroll offsets agree.
#include <cstring>

#include "entryview/EntryView.h"
#include "platform/OffscreenPaint.h"
#include "platform/Platform.h"
#include "res/ResourceIds.h"
#include "settings/AppSettings.h"
#include "text/TextGrid.h"
#include "text/TextPainter.h"
#include "wordlist/WordList.h"

namespace {

constexpr int kBodyLeft = 7;
constexpr int kTitleLeft = 21;
constexpr int kBodyTop = 22;
constexpr COLORREF kBackground = RGB(255, 255, 228);
constexpr COLORREF kTitleBar = RGB(150, 150, 150);
constexpr COLORREF kFrame = RGB(50, 50, 50);
constexpr COLORREF kBodyColour = RGB(0, 121, 121);

bool Hit(const RECT& rect, int x, int y) {
    POINT point{x, y};
    return PtInRect(&rect, point) != FALSE;
}

void DrawIcon(HDC dc, const RECT& rect, HICON icon) {
    DrawIconEx(dc, rect.left, rect.top, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

int TextBytes(const char* text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

}  // namespace

EntryView::EntryView()
    : text(nullptr),
      title{},
      topLine(0),
      topOffset(0),
      textHeight(0),
      window(nullptr),
      width(0),
      height(0),
      widened(0),
      narrowIcon(nullptr),
      wideIcon(nullptr),
      previousIcon(nullptr),
      nextIcon(nullptr),
      previousPressedIcon(nullptr),
      nextPressedIcon(nullptr),
      scrollUpIcon(nullptr),
      scrollDownIcon(nullptr),
      scrollUpPressedIcon(nullptr),
      scrollDownPressedIcon(nullptr),
      toggleRect{},
      previousRect{},
      nextRect{},
      scrollUpRect{},
      scrollDownRect{},
      headwordLine(0),
      marked(false) {}

EntryView::~EntryView() {
    HICON* icons[] = {&narrowIcon,          &wideIcon,
                      &previousIcon,        &nextIcon,
                      &previousPressedIcon, &nextPressedIcon,
                      &scrollUpIcon,        &scrollDownIcon,
                      &scrollUpPressedIcon, &scrollDownPressedIcon};
    for (HICON* icon : icons) {
        if (*icon != nullptr) DestroyIcon(*icon);
        *icon = nullptr;
    }
    delete[] text;
    text = nullptr;
}

EntryView* EntryView::attached = nullptr;

void EntryView::Attach(HWND paneWindow, HINSTANCE instance) {
    attached = this;
    window = paneWindow;
    RECT client{};
    GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    narrowIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconViewNarrow));
    wideIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconViewWide));
    previousIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPrevious));
    nextIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconNext));
    previousPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPreviousPressed));
    nextPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconNextPressed));
    scrollUpIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageUp));
    scrollDownIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageDown));
    scrollUpPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageUpPressed));
    scrollDownPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageDownPressed));
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EntryView::WindowProc));
}

LRESULT EntryView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EntryView& view = *attached;
    switch (message) {
        case WM_PAINT:
            DefWindowProcW(window, message, wParam, lParam);
            view.Paint();
            return 1;
        case WM_LBUTTONDOWN:
            view.OnPointerDown(LOWORD(lParam), HIWORD(lParam));
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// ---- Painting -----------------------------------------------------------------------------

void EntryView::Paint() {
    if (!IsWindow(window)) return;
    platform::OffscreenPaint paint(window, width, height, kBackground);
    PaintFrame(paint.dc());
    PaintScrollButtons(paint.dc());
    PaintBody(paint.dc());
}

bool EntryView::GlyphHeadword() const {
    return AppSettings::sourceLanguage == kLanguageJapanese ||
           AppSettings::sourceLanguage == kLanguageKorean;
}

bool EntryView::GlyphBody() const {
    return AppSettings::sourceLanguage == kLanguageChinese &&
           AppSettings::targetLanguage == kLanguageKorean && headwordLine > 0;
}

TextRules EntryView::BodyRules() const {
    TextRules rules = TextRules::Body(marked);
    if (GlyphHeadword()) {
        rules.glyphMode = partners.wordList->paintLanguage;
        rules.glyphTo = headwordLine;
    } else if (GlyphBody()) {
        rules.glyphMode = kLanguageKorean;
        rules.glyphFrom = headwordLine;
    }
    return rules;
}

int EntryView::VisibleLines() const {
    const int lines = (height - kBodyTop - 3) / kLineHeight;
    return lines > 1 ? lines : 1;
}

int EntryView::TextLines() const {
    return static_cast<int>(textHeight / kLineHeight);
}

void EntryView::PaintFrame(HDC dc) {
    RECT bar{0, 0, width, 20};
    HBRUSH grey = CreateSolidBrush(kTitleBar);
    FillRect(dc, &bar, grey);
    DeleteObject(grey);

    // The title ends where the bar's buttons begin: cut before the character that would pass.
    SetTextColor(dc, RGB(255, 255, 255));
    const int titleRight = widened ? width - 37 : width - 2;
    int32_t mode = AppSettings::sourceLanguage == kLanguageChinese
                       ? kLanguageChinese
                       : partners.wordList->paintLanguage;
    const TextRules titleRules = TextRules::Line(mode, GlyphHeadword());
    const int titleLength = FittingBytes(title, static_cast<int>(std::strlen(title)),
                                         titleRight - kTitleLeft, titleRules);
    partners.painter->DrawLine(dc, kTitleLeft, 2, title, titleLength, titleRules);

    if (widened) {
        SetRect(&previousRect, width - 35, 2, width - 19, 18);
        SetRect(&nextRect, width - 17, 2, width - 1, 18);
        DrawIcon(dc, previousRect, previousIcon);
        DrawIcon(dc, nextRect, nextIcon);
    }
    SetRect(&toggleRect, 2, 2, 18, 18);
    DrawIcon(dc, toggleRect, widened ? wideIcon : narrowIcon);

    platform::PenScope(dc, kFrame).Frame(0, 0, width - 1, height - 1);
}

void EntryView::PaintScrollButtons(HDC dc) {
    SetRect(&scrollUpRect, width - 17, 22, width - 1, 38);
    SetRect(&scrollDownRect, width - 17, height - 16, width - 1, height);
    if (topLine > 0) DrawIcon(dc, scrollUpRect, scrollUpIcon);
    if (static_cast<int>(topLine) + VisibleLines() < TextLines()) {
        DrawIcon(dc, scrollDownRect, scrollDownIcon);
    }
}

void EntryView::PaintBody(HDC dc) {
    SetTextColor(dc, kBodyColour);
    const int length = TextBytes(text);
    if (length == 0) return;
    // Whole lines only: a line the pane would cut is left for the scroll-down arrow.
    partners.painter->DrawWrappedText(dc, text, length, kBodyLeft, kBodyTop, width - 21,
                                      BodyRules(), static_cast<int>(topLine), VisibleLines());
}

// ---- Stylus ---------------------------------------------------------------------------------

void EntryView::OnPointerDown(int x, int y) {
    if (Hit(toggleRect, x, y)) {
        ToggleWidth();
        Paint();
    } else if (widened && Hit(previousRect, x, y)) {
        DrawPressed(previousRect, previousPressedIcon, false);
        partners.wordList->MoveUp(true);
        Paint();
    } else if (widened && Hit(nextRect, x, y)) {
        DrawPressed(nextRect, nextPressedIcon, false);
        partners.wordList->MoveDown(true);
        Paint();
    } else if (topLine > 0 && Hit(scrollUpRect, x, y)) {
        Scroll(true);
    } else if (Hit(scrollDownRect, x, y)) {
        Scroll(false);
    } else {
        Paint();
    }
}

// The pressed look, drawn straight on the pane; the repaint that follows takes it away.
void EntryView::DrawPressed(const RECT& rect, HICON icon, bool blackFirst) {
    if (!IsWindow(window)) return;
    HDC dc = GetDC(window);
    if (blackFirst) partners.painter->FillBox(dc, &rect, true);
    DrawIcon(dc, rect, icon);
    ReleaseDC(window, dc);
}

// Half a page up or down; never above the first line, and down only while text lies below the
// view, to where the last line shows at the bottom.
void EntryView::Scroll(bool up) {
    int halfPage = (height / kLineHeight) / 2;
    if (halfPage < 1) halfPage = 1;
    const int top = static_cast<int>(topLine);
    if (up) {
        ScrollTo(top - halfPage);
        DrawPressed(scrollUpRect, scrollUpPressedIcon, true);
        Paint();
        return;
    }
    if (top + VisibleLines() >= TextLines()) {
        Paint();
        return;
    }
    ScrollTo(top + halfPage);
    DrawPressed(scrollDownRect, scrollDownPressedIcon, true);
    Paint();
}

// The top line, kept between the first line and the one that shows the last line at the bottom.
void EntryView::ScrollTo(int line) {
    const int last = TextLines() - VisibleLines();
    if (line > last) line = last;
    if (line < 0) line = 0;
    topLine = static_cast<uint32_t>(line);
    topOffset = static_cast<uint32_t>(
        partners.painter->LineStart(text, TextBytes(text), BodyWidth(), line, BodyRules()));
}

void EntryView::Relayout() {
    const int length = TextBytes(text);
    const TextRules rules = BodyRules();
    const std::vector<TextLine> lines = LayOutLines(text, length, BodyWidth(), rules);
    textHeight = static_cast<uint32_t>(text != nullptr ? lines.size() * kLineHeight : 0);
    // The line that now holds the old top line's first byte becomes the top line.
    int line = 0;
    for (size_t k = 0; topOffset > 0 && k < lines.size(); ++k) {
        if (lines[k].start <= static_cast<int>(topOffset)) line = static_cast<int>(k);
    }
    ScrollTo(line);
}

// Widening covers the word list's third of the screen and hides the list; narrowing gives it
// back. The arithmetic is in double precision, truncated at the end.
void EntryView::ToggleWidth() {
    widened = widened ? 0 : 1;
    double screen = AppSettings::screenWidth;
    if (widened) {
        width = static_cast<int>(width + (screen - 3) / 3 + 1.5);
        Relayout();
        MoveWindow(window, 1, 22, width, height, TRUE);
        partners.wordList->SetVisible(false);
    } else {
        width = static_cast<int>((screen - 3) * 2 / 3);
        int leftEdge = static_cast<int>((screen - 3) / 3 + 2.0);
        Relayout();
        MoveWindow(window, leftEdge, 22, width, height, TRUE);
        partners.wordList->SetVisible(true);
    }
}

void EntryView::Resize(int newHeight) {
    if (!IsWindow(window)) return;
    height = newHeight;
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT corner{frame.left, frame.top};
    ScreenToClient(GetParent(window), &corner);
    Relayout();
    MoveWindow(window, corner.x, corner.y, width, height, TRUE);
}
