// The entry view's pane "_ViewWin": the title bar with its buttons, the body in its colour, the
// scroll buttons, widening over the word list, and resizing with the soft keyboard.
//
// In the Japanese and Korean modes the headword is in the glyph fonts' codes, which the
// system-font drawing of the title and of the wrapped body cannot show. The title is drawn with
// the glyph font of the word list's paint language, and so is the body's first line (the
// headword): it is wrapped on the same cells and lines as the wrapped body would wrap it, and the
// rest of the body is drawn by the painter's wrapped drawing from the line that follows, so line
// positions, the measured height and the scroll offsets stay those of the wrapped text.
//
// Looking Korean words up from Chinese, the record's headword is Chinese and its body lists the
// Korean words in EUC-KR. The headword line is drawn by the wrapped drawing as GBK, and the body
// lines after it with the Korean glyph font, on the same cells and lines.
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
      headwordLine(0) {}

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

void EntryView::PaintFrame(HDC dc) {
    RECT bar{0, 0, width, 20};
    HBRUSH grey = CreateSolidBrush(kTitleBar);
    FillRect(dc, &bar, grey);
    DeleteObject(grey);

    SetTextColor(dc, RGB(255, 255, 255));
    int titleLength = static_cast<int>(std::strlen(title));
    TextPainter& painter = *partners.painter;
    int32_t listLanguage = partners.wordList->paintLanguage;
    if (GlyphHeadword()) {
        painter.DrawGlyphText(dc, 21, 2, title, titleLength, listLanguage);
    } else {
        int32_t mode =
            AppSettings::sourceLanguage == kLanguageChinese ? kLanguageChinese : listLanguage;
        painter.DrawText(dc, 21, 2, title, titleLength, mode);
    }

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
    int64_t below = static_cast<int64_t>(textHeight) - static_cast<int64_t>(topLine) * kLineHeight;
    if (below > height - 25) DrawIcon(dc, scrollDownRect, scrollDownIcon);
}

void EntryView::PaintBody(HDC dc) {
    SetTextColor(dc, kBodyColour);
    int length = TextBytes(text);
    int from = static_cast<int>(topOffset);
    if (length == 0 || length <= from) return;
    int y = kBodyTop;
    if (GlyphHeadword() && from < headwordLine) {
        y = DrawGlyphLines(dc, text + from, headwordLine - from, y,
                           partners.wordList->paintLanguage);
        from = headwordLine;
    }
    if (GlyphBody()) {
        if (from < headwordLine) {
            y = DrawWrappedLines(dc, text + from, headwordLine - from, y);
            from = headwordLine;
        }
        if (from < length) DrawGlyphLines(dc, text + from, length - from, y, kLanguageKorean);
        return;
    }
    if (from < length) {
        partners.painter->DrawWrappedText(dc, text + from, length - from, kBodyLeft, y, width - 21);
    }
}

// Draws lines of the display text with the glyph font of mode, wrapped where the painter's
// wrapped drawing wraps them (two cells a two-byte character, a new line once the cells are
// filled, and at a line break); returns the y of the line after them. With no device context it
// only measures.
int EntryView::DrawGlyphLines(HDC dc, const char* line, int length, int y, int32_t mode) {
    auto drawPiece = [&](int from, int to, int atY) {
        if (dc != nullptr && to > from) {
            partners.painter->DrawGlyphText(dc, kBodyLeft, atY, line + from, to - from, mode);
        }
    };
    int cells = (width - 21 - kBodyLeft) / kLatinCell;
    int col = 0;
    int pieceStart = 0;
    int i = 0;
    while (i < length) {
        uint8_t byte = static_cast<uint8_t>(line[i]);
        if (byte == 0x0A) {
            drawPiece(pieceStart, i, y);
            y += kLineHeight;
            col = 0;
            ++i;
            pieceStart = i;
        } else if (byte < 0x80) {
            col += 1;
            ++i;
        } else {
            col += 2;
            i = (i + 2 <= length) ? i + 2 : length;
        }
        if (col >= cells) {
            drawPiece(pieceStart, i, y);
            y += kLineHeight;
            col = 0;
            pieceStart = i;
        }
    }
    drawPiece(pieceStart, length, y);
    return y;
}

// Draws lines of the display text with the painter's wrapped drawing and returns the y of the
// line after them. Its wrapping is the glyph lines' wrapping while the target is Korean (every
// byte of 0x80 or above starts a two-cell character); a text that begins with the family banner
// starts three lines lower.
int EntryView::DrawWrappedLines(HDC dc, const char* line, int length, int y) {
    partners.painter->DrawWrappedText(dc, line, length, kBodyLeft, y, width - 21);
    if (length > kFamilyBannerBytes && std::memcmp(line, kFamilyBanner, kFamilyBannerBytes) == 0) {
        y += kBannerLines * kLineHeight;
    }
    return DrawGlyphLines(nullptr, line, length, y, kLanguageKorean);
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

// Half a page up or down; never above the first line, never below the line the text ends on.
void EntryView::Scroll(bool up) {
    uint32_t halfPage = static_cast<uint32_t>((height / kLineHeight) / 2);
    int length = TextBytes(text);
    if (up) {
        topLine = topLine > halfPage ? topLine - halfPage : 0;
        topOffset = static_cast<uint32_t>(
            partners.painter->LineStart(text, length, width - 32, static_cast<int>(topLine)));
        DrawPressed(scrollUpRect, scrollUpPressedIcon, true);
        Paint();
        return;
    }
    int64_t below = static_cast<int64_t>(textHeight) - static_cast<int64_t>(topLine) * kLineHeight;
    if (below <= height - 25) {
        Paint();
        return;
    }
    uint32_t lastLine = textHeight / kLineHeight;
    if (topLine < lastLine) {
        topLine = topLine + halfPage < lastLine ? topLine + halfPage : lastLine;
        topOffset = static_cast<uint32_t>(
            partners.painter->LineStart(text, length, width - 32, static_cast<int>(topLine)));
    }
    DrawPressed(scrollDownRect, scrollDownPressedIcon, true);
    Paint();
}

// Widening covers the word list's third of the screen and hides the list; narrowing gives it
// back. The arithmetic is in double precision, truncated at the end.
void EntryView::ToggleWidth() {
    widened = widened ? 0 : 1;
    double screen = AppSettings::screenWidth;
    if (widened) {
        width = static_cast<int>(width + (screen - 3) / 3 + 1.5);
        MoveWindow(window, 1, 22, width, height, TRUE);
        partners.wordList->SetVisible(false);
    } else {
        width = static_cast<int>((screen - 3) * 2 / 3);
        int leftEdge = static_cast<int>((screen - 3) / 3 + 2.0);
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
    MoveWindow(window, corner.x, corner.y, width, height, TRUE);
}
