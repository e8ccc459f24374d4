// The word list's pane "_ListWin": rows and page buttons drawn off-screen and copied in one
// block transfer, taps on rows and buttons, resizing and hiding.
#include <cstring>

#include "input/InputLine.h"
#include "platform/OffscreenPaint.h"
#include "platform/Platform.h"
#include "platform/WideText.h"
#include "res/ResourceIds.h"
#include "settings/AppSettings.h"
#include "text/CyrillicMap.h"
#include "text/TextPainter.h"
#include "wordlist/WordList.h"

namespace {

// Drives one window: messages enter through a static procedure, which finds the list through a
// shared pointer, so the list must be attached before the procedure is installed. Painting walks
// the linked rows from the top row and also records where the page buttons are, and taps are
// tested against those recorded areas. A tap moves the selection or the page, then copies the
// selected headword into the input line. Resizing either keeps the cached rows in place or
// searches again for the stored text.
constexpr int kRowPitch = 19;
// Rows and buttons meet at height - 16: in a pane 200 high, listArea ends at 184 and a tap at y =
// 184 already falls in the button strip.
constexpr int kButtonStrip = 16;

// PtInRect leaves out the right and bottom edges, and an empty rectangle contains no point, which
// is how zeroed button areas refuse taps.
bool InRect(const RECT& rect, int x, int y) {
    POINT point{x, y};
    return PtInRect(&rect, point) != FALSE;
}

}  // namespace

WordList* WordList::attached = nullptr;

void WordList::Attach(HWND paneWindow, HINSTANCE instance) {
    // Must be set before SetWindowLongW below, because WindowProc dereferences it without a null
    // check.
    attached = this;
    window = paneWindow;
    RECT client{};
    GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    top = client.top;
    left = client.left;
    paintLanguage = AppSettings::listLanguage;
    visibleRows = VisibleRowsFor(height);
    pageUpIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageUp));
    pageDownIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageDown));
    pageUpPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageUpPressed));
    pageDownPressedIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconPageDownPressed));
    // The previous procedure is not kept, so messages not handled here end in DefWindowProcW.
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WordList::WindowProc));
    SetRect(&listArea, 0, 2, width - 2, height - kButtonStrip);
}

LRESULT WordList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WordList& list = *attached;
    switch (message) {
        case WM_PAINT:
            // The default handling validates the update region; without it Windows would keep
            // sending WM_PAINT. It runs first so that the list is drawn over its result.
            DefWindowProcW(window, message, wParam, lParam);
            list.Paint();
            return 1;
        case WM_LBUTTONDOWN:
            list.Tap(LOWORD(lParam), HIWORD(lParam));
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_LBUTTONUP:
            // Paint draws only the normal icons, so releasing the button also clears a pressed
            // look still on screen.
            list.Paint();
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void WordList::Paint() {
    if (!IsWindow(window) || !IsWindowVisible(window)) return;
    platform::OffscreenPaint paint(window, width, height, RGB(255, 255, 255));
    HDC dc = paint.dc();
    platform::PenScope(dc, RGB(171, 171, 171)).Frame(0, 0, width - 1, height - 1);
    // The divider between the two page buttons.
    platform::PenScope(dc, RGB(255, 255, 255))
        .Line(width / 2, height - kButtonStrip, width / 2, height);
    PaintRows(dc);
    // The page buttons answer taps only where they are drawn.
    if (rowCount >= visibleRows) {
        PaintPageButtons(dc);
    } else {
        pageUpArea = RECT{};
        pageDownArea = RECT{};
    }
}

void WordList::PaintRows(HDC dc) {
    // Without a top row, drawing starts at the first cached row.
    ListRow* row = topRow != nullptr ? topRow : startSentinel.next;
    int y = 2;
    for (int drawn = 0; drawn < visibleRows && row != &endSentinel; ++drawn, row = row->next) {
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, RGB(255, 255, 255));
        if (row == selectedRow) {
            SetTextColor(dc, RGB(255, 255, 255));
            RECT bar{0, y, width - 2, y + rowHeight};
            partners.painter->FillBox(dc, &bar, true);
        } else {
            SetTextColor(dc, RGB(0, 0, 0));
        }
        int length = static_cast<int>(std::strlen(row->headword));
        if (AppSettings::sourceLanguage == kLanguageChinese) {
            // The limit of 12 leaves the thirteenth unit as a zero terminator.
            WCHAR wide[13] = {};
            CyrillicMap converter;
            converter.FromGbk(row->headword, wide, 12);
            const int units = platform::WideLength(wide, 12);
            RECT box{0, y, width - 2, y + rowHeight};
            DrawTextW(dc, wide, units, &box, 0);
        } else {
            partners.painter->DrawGlyphText(dc, 3, y, row->headword, length, paintLanguage);
        }
        // Rows start at y = 2, 21, 40 and so on; Tap divides by the same pitch, so the two must
        // change together.
        y += kRowPitch;
    }
}

void WordList::PaintPageButtons(HDC dc) {
    HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
    RECT upArea{0, height - kButtonStrip, width / 2 - 1, height};
    RECT downArea{width / 2 + 1, height - kButtonStrip, width, height};
    FillRect(dc, &upArea, grey);
    FillRect(dc, &downArea, grey);
    DeleteObject(grey);
    // Kept for Tap, which has no other source for the button positions.
    pageUpArea = upArea;
    pageDownArea = downArea;
    DrawIconEx(dc, PageUpIconX(), height - kButtonStrip, pageUpIcon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, PageDownIconX(), height - kButtonStrip, pageDownIcon, 0, 0, 0, nullptr,
               DI_NORMAL);
}

int WordList::PageUpIconX() const {
    // Centres a 10-pixel icon in its half: at width 120 the icons go to x = 25 and x = 85.
    return (width / 2 - 10) / 2;
}
int WordList::PageDownIconX() const {
    return width / 2 + (width / 2 - 10) / 2;
}

void WordList::Tap(int x, int y) {
    if (InRect(listArea, x, y)) {
        // Undoes the layout of PaintRows: y = 45 gives 43 / 19 = 2, the third row on the page.
        SelectRow((y - 2) / kRowPitch);
    } else if (InRect(pageUpArea, x, y) || InRect(pageDownArea, x, y)) {
        bool up = InRect(pageUpArea, x, y);
        // The pressed look lasts until the page move repaints the pane.
        HDC dc = GetDC(window);
        partners.painter->FillBox(dc, up ? &pageUpArea : &pageDownArea, true);
        DrawIconEx(dc, up ? PageUpIconX() : PageDownIconX(), height - kButtonStrip,
                   up ? pageUpPressedIcon : pageDownPressedIcon, 0, 0, 0, nullptr, DI_NORMAL);
        ReleaseDC(window, dc);
        if (up) {
            PageUp();
        } else {
            PageDown();
        }
    }
    textFromList = 1;
    // Read after the move, so the line receives the newly selected headword.
    if (selectedRow != nullptr) partners.inputLine->SetText(selectedRow->headword);
}

// A new height keeps the list's place: the top row stays where it can, the selected row stays
// selected and on the page, and a list with no selection keeps its rows. Only a list that has no
// rows yet (the first layout, a turned direction) is built from the stored text.
void WordList::Resize(int newHeight) {
    if (!IsWindow(window)) return;
    height = newHeight;
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT corner{frame.left, frame.top};
    // MoveWindow takes a child's position in its parent's client coordinates, while GetWindowRect
    // gives screen ones.
    ScreenToClient(GetParent(window), &corner);
    visibleRows = VisibleRowsFor(height);
    SetRect(&listArea, 0, 2, width - 2, height - kButtonStrip);

    if (rowCount > 0) {
        // Settled before MoveWindow, whose repaint can reach Paint at once and would otherwise
        // show the old place.
        KeepPlace();
        MoveWindow(window, corner.x, corner.y, width, height, TRUE);
        Paint();
        return;
    }
    MoveWindow(window, corner.x, corner.y, width, height, TRUE);
    refillPending = 1;
    if (AppSettings::sourceLanguage == kLanguageChinese) {
        WCHAR copy[kStoredUnits] = {};
        std::memcpy(copy, storedWideText, sizeof storedWideText);
        copy[kStoredUnits - 1] = 0;
        // Search gets a copy because the stored text is wiped first; a non-empty text then differs
        // from what is stored.
        std::memset(storedWideText, 0, sizeof storedWideText);
        Search(copy);
    } else {
        char copy[kStoredBytes] = {};
        std::memcpy(copy, storedText, sizeof storedText);
        copy[kStoredBytes - 1] = 0;
        std::memset(storedText, 0, sizeof storedText);
        Search(copy);
    }
}

void WordList::SetVisible(bool show) {
    bool visible = IsWindowVisible(window) != FALSE;
    if (show && !visible) {
        // SW_SHOWNA shows the pane without activating it.
        ShowWindow(window, SW_SHOWNA);
    } else if (!show && visible) {
        ShowWindow(window, SW_HIDE);
    }
}
