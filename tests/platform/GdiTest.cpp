/*
 * Draws small shapes through the GDI calls and checks the exact pixels that come out. Canvas
 * supplies a white bitmap in a memory DC and turns a stretch of a row into text, so expected
 * pictures can be read in the assertions. The last test draws on child windows instead and looks
 * at the composed screen. Selection is the state to watch: a bitmap fits in one DC at a time, and
 * an object deleted while selected lives on until it is released, so objects are swapped out
 * before they are deleted.
 */
#include "PlatformFixture.h"
#include "platform/ResourceRegistry.h"

namespace {

// A memory DC holding a fresh bitmap, white.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Canvas(int w, int h) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        // The DC's earlier bitmap is kept because it must be selected again to release this one.
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        // Selecting the old bitmap first releases ours, so that DeleteObject frees it at once.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Row of '#' for black, '.' for white, '?' for anything else.
    std::string Row(int y, int x0, int x1) const {
        // x1 is excluded. A pixel outside the bitmap reads as CLR_INVALID and so shows as '?'.
        std::string s;
        for (int x = x0; x < x1; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
        }
        return s;
    }
};

TEST_F(PlatformTest, PixelsFillAndClipToTheBitmap) {
    Canvas c(8, 4);
    EXPECT_EQ(SetPixel(c.dc, 2, 1, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc, 2, 1), RGB(10, 20, 30));
    EXPECT_EQ(SetPixel(c.dc, 8, 0, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc, -1, 0), CLR_INVALID);
    // Columns 0 to 2 of rows 2 and 3 are what remains.
    RECT r{-5, 2, 3, 100};  // right and bottom excluded, clipped to the bitmap
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    EXPECT_EQ(FillRect(c.dc, &r, black), 1);
    DeleteObject(black);
    EXPECT_EQ(c.Row(2, 0, 8), "###.....");
    EXPECT_EQ(c.Row(3, 0, 8), "###.....");
    EXPECT_EQ(c.Row(0, 0, 8), "........");
}

TEST_F(PlatformTest, PolylineLeavesOutTheLastPointButAClosedFrameHasEveryCorner) {
    Canvas c(6, 5);
    POINT open[] = {{0, 0}, {4, 0}};
    ASSERT_TRUE(Polyline(c.dc, open, 2));
    // The line to x = 4 sets pixels 0 to 3.
    EXPECT_EQ(c.Row(0, 0, 6), "####..");
    Canvas f(6, 5);
    // Each corner is the start of a segment, and the left-out last point equals the first, which
    // is already drawn.
    POINT frame[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}};
    Polyline(f.dc, frame, 5);
    EXPECT_EQ(f.Row(0, 0, 6), "######");
    EXPECT_EQ(f.Row(2, 0, 6), "#....#");
    EXPECT_EQ(f.Row(4, 0, 6), "######");
    // A diagonal, and LineTo from the current position.
    Canvas d(4, 4);
    MoveToEx(d.dc, 0, 0, nullptr);
    LineTo(d.dc, 3, 3);
    EXPECT_EQ(d.Row(0, 0, 4), "#...");
    EXPECT_EQ(d.Row(2, 0, 4), "..#.");
    // The line ends at (3,3), which is left out, so row 3 stays white for the pen checks below.
    EXPECT_EQ(d.Row(3, 0, 4), "....");
    // The null pen draws nothing; a created pen draws in its colour.
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    POINT across[] = {{0, 3}, {4, 3}};
    Polyline(d.dc, across, 2);
    EXPECT_EQ(d.Row(3, 0, 4), "....");
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(d.dc, red);
    Polyline(d.dc, across, 2);
    EXPECT_EQ(GetPixel(d.dc, 1, 3), RGB(255, 0, 0));
    // The red pen is taken out of the DC before it is deleted.
    SelectObject(d.dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(PlatformTest, BitBltCopiesClippedBlocksBetweenBitmaps) {
    Canvas src(4, 4), dst(6, 6);
    SetPixel(src.dc, 0, 0, RGB(0, 0, 0));
    SetPixel(src.dc, 3, 3, RGB(0, 0, 0));
    // Two pixels of the block lie left of the destination and are dropped.
    ASSERT_TRUE(BitBlt(dst.dc, -2, 1, 4, 4, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Row(1, 0, 6), "......");
    // The source pixel (3,3) lands on (1,4); the one at (0,0) would land on (-2,1) and is lost.
    EXPECT_EQ(dst.Row(4, 0, 6), ".#....");
    ASSERT_TRUE(BitBlt(dst.dc, 4, 4, 4, 4, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Row(4, 0, 6), ".#..#.");
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 0x00EE0086));  // only SRCCOPY
    // Within one bitmap, overlapping blocks read the old pixels.
    Canvas one(5, 1);
    SetPixel(one.dc, 0, 0, RGB(0, 0, 0));
    BitBlt(one.dc, 1, 0, 4, 1, one.dc, 0, 0, SRCCOPY);
    // A plain left-to-right copy would read pixels it had just written and blacken the whole row.
    EXPECT_EQ(one.Row(0, 0, 5), "##...");
}

TEST_F(PlatformTest, ABitmapLivesInOneDcAndOutlivesItsDeletionWhileSelected) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(a, 3, 3);
    HGDIOBJ previous = SelectObject(a, bmp);
    EXPECT_NE(previous, nullptr);
    // Null means refused: the bitmap is still selected in a.
    EXPECT_EQ(SelectObject(b, bmp), nullptr);
    EXPECT_TRUE(DeleteObject(bmp));                            // selected: freed when released
    EXPECT_EQ(SetPixel(a, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));  // still drawable
    // Releasing the bitmap carries out the deletion asked for above.
    SelectObject(a, previous);
    EXPECT_EQ(SelectObject(b, bmp), nullptr);  // gone now
    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects stay
    RECT one{0, 0, 1, 1};
    EXPECT_EQ(FillRect(a, &one, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 2, 2), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(a, 2, 2), nullptr);  // a is deleted
}

TEST_F(PlatformTest, DrawIconExPaintsOnlyWhereTheMaskIsSet) {
    platform::IconImage icon;
    icon.width = 4;
    icon.height = 2;
    // Colours are 0xRRGGBB here, so 0xFF0000 reads back as RGB(255, 0, 0).
    icon.pixels = {0, 0, 0xFF0000, 0xFF0000, 0, 0, 0, 0};
    icon.mask = {1, 0, 1, 0, 0, 0, 0, 1};
    platform::RegisterIcon(u"TEST_ICON", icon);
    HICON h = LoadIconW(nullptr, u"TEST_ICON");
    ASSERT_NE(h, nullptr);
    Canvas c(6, 3);
    SetPixel(c.dc, 2, 1, RGB(0, 255, 0));
    // Width and height 0 draw the icon at its own size. Its first row has mask 1 0 1 0 and starts
    // at x = 1, so x = 1 turns black and x = 3 red, while x = 4 stays white although the icon has
    // red there.
    ASSERT_TRUE(DrawIconEx(c.dc, 1, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.Row(0, 0, 6), ".#.?..");
    EXPECT_EQ(GetPixel(c.dc, 3, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 2, 1), RGB(0, 255, 0));  // transparent: the old pixel stays
    EXPECT_EQ(c.Row(1, 4, 6), "#.");
    EXPECT_TRUE(DestroyIcon(h));
    EXPECT_FALSE(DestroyIcon(h));
    EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST_F(PlatformTest, WindowSurfacesComposeInZOrderUnderTheNavigationBar) {
    HWND main = TopLevel();
    HWND pane = Child(main, 10, 10, 20, 20);
    HWND inner = Child(pane, 15, 15, 20, 20);  // reaches past the pane: cut at its edge
    Pump();
    HDC dc = GetDC(pane);
    RECT all{0, 0, 100, 100};  // larger than the pane: clipped to it
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 19, 19), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 20, 20), CLR_INVALID);
    ReleaseDC(pane, dc);
    dc = GetDC(inner);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(inner, dc);
    const platform::Screen& s = platform::ComposeScreen();
    ASSERT_EQ(s.pixels.size(), 240u * 320u);
    // Screen rows start at the top. The main window lies 26 rows down, so the pane's corner is at
    // (10, 36) and the inner window's at (25, 51).
    auto at = [&s](int x, int y) { return s.pixels[static_cast<size_t>(y) * s.width + x]; };
    EXPECT_EQ(at(10, 26 + 10), 0u);
    EXPECT_EQ(at(24, 26 + 24), 0u);
    EXPECT_EQ(at(25, 26 + 25), 0x808080u);
    EXPECT_EQ(at(29, 26 + 29), 0x808080u);
    EXPECT_EQ(at(30, 26 + 30), 0xFFFFFFu);
    // Inside the inner window's own rectangle but past the pane's right edge at 30, so the main
    // window shows.
    EXPECT_EQ(at(34, 26 + 26), 0xFFFFFFu);
    EXPECT_NE(at(0, 0), 0xFFFFFFu);  // the navigation bar
    ShowWindow(pane, SW_HIDE);
    // Hiding the pane uncovers the white main window at the same corner, row 36 and column 10.
    EXPECT_EQ(platform::ComposeScreen().pixels[static_cast<size_t>(36) * 240 + 10], 0xFFFFFFu);
}

}  // namespace
