/*
 * Checks that the platform's text calls agree with one another: what the measuring functions
 * report must be what the drawing functions put on the bitmap. Each drawing test works on a
 * Canvas, a white off-screen bitmap read back pixel by pixel, and either compares whole images or
 * probes the pixels on both sides of a measured edge. Fonts come from MakeFont and are selected
 * into the canvas's DC, where they replace the default font. A font must leave every DC before it
 * is deleted, so SYSTEM_FONT is selected first.
 */
#include <string>

#include "PlatformFixture.h"

namespace {

HFONT MakeFont(const char16_t* face, LONG height, BYTE charset) {
    // Zero-initialising the structure also terminates the face name, because the loop below copies
    // at most LF_FACESIZE - 1 units and no terminator. The caller owns the returned font and has
    // to delete it.
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = charset;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    int w, h;
    Canvas(int width, int height) : w(width), h(height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        SelectObject(dc, bitmap);
        // The bitmap has to be selected before this, since FillRect paints whatever the DC holds.
        // A new bitmap has no promised content, and InkColumns counts everything that is not white
        // as ink.
        Clear();
        SetBkMode(dc, TRANSPARENT);
    }
    ~Canvas() {
        // The DC goes first because GDI does not delete a bitmap that is still selected into one.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    void Clear() {
        // FillRect leaves out the right and bottom edges, so {0, 0, w, h} covers columns 0 to w -
        // 1 and rows 0 to h - 1, the whole bitmap.
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    std::vector<COLORREF> Pixels() const {
        // The pixels are listed row by row from the top, without the width, so two lists are
        // comparable only when their canvases have the same size.
        std::vector<COLORREF> p;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.push_back(GetPixel(dc, x, y));
        return p;
    }
    // Columns holding any non-white pixel: first and one past the last; {0, 0} when blank.
    std::pair<int, int> InkColumns() const {
        // -1 means no ink yet, as 0 is a valid column. Columns are visited from left to right, so
        // the last assignment to last is the rightmost one: ink in columns 5 and 9 alone gives {5,
        // 10}.
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                    if (first < 0) first = x;
                    last = x;
                }
        return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
    }
};

struct FontCase {
    // A null face keeps the DC's default font, and height and charset are then not used.
    const char16_t* face;
    LONG height;
    BYTE charset;
    std::u16string text;
};

class MeasuredEqualsDrawn : public PlatformTest, public ::testing::WithParamInterface<FontCase> {};

// A string drawn whole gives exactly the pixels of its characters drawn one by one at the
// offsets GetTextExtentExPointW reports, and its extent matches the sum of those offsets.
TEST_P(MeasuredEqualsDrawn, DrawingPiecewiseAtMeasuredOffsetsMatchesDrawingWhole) {
    const FontCase& c = GetParam();
    HFONT font = c.face ? MakeFont(c.face, c.height, c.charset) : nullptr;
    Canvas whole(200, 30), pieces(200, 30);
    if (font) {
        SelectObject(whole.dc, font);
        SelectObject(pieces.dc, font);
    }
    // The text must not be empty, because dx[n - 1] is read below.
    const int n = static_cast<int>(c.text.size());
    std::vector<int> dx(n);
    SIZE size{};
    int fit = -1;
    // The limit of 100000 is far wider than any of the texts, so all of the units must fit. The
    // test stops here on failure, since the later steps depend on dx and size.
    ASSERT_TRUE(GetTextExtentExPointW(whole.dc, c.text.data(), n, 100000, &fit, dx.data(), &size));
    EXPECT_EQ(fit, n);
    EXPECT_EQ(size.cx, dx[n - 1]);
    EXPECT_GT(size.cy, 8);
    ExtTextOutW(whole.dc, 4, 2, 0, nullptr, c.text.data(), n, nullptr);
    // dx[i] is the distance from the start of the text to the end of unit i, so unit i begins at
    // dx[i - 1]. With offsets {7, 13} the second one is drawn at 4 + 7 = 11. Units are drawn
    // singly, so a case must not contain surrogate pairs.
    for (int i = 0; i < n; ++i)
        ExtTextOutW(pieces.dc, 4 + (i ? dx[i - 1] : 0), 2, 0, nullptr, &c.text[i], 1, nullptr);
    EXPECT_EQ(whole.Pixels(), pieces.Pixels());
    auto [first, end] = whole.InkColumns();
    EXPECT_GT(end, first);            // something was drawn
    EXPECT_LE(end, 4 + size.cx + 1);  // and within its measured width
    // DrawTextW lays out with the same metrics.
    Canvas viaDrawText(200, 30);
    if (font) SelectObject(viaDrawText.dc, font);
    // The rectangle starts at the same point (4, 2) as the ExtTextOutW calls; otherwise the images
    // could not be equal.
    RECT r{4, 2, 200, 30};
    DrawTextW(viaDrawText.dc, c.text.data(), n, &r, DT_NOPREFIX);
    EXPECT_EQ(viaDrawText.Pixels(), whole.Pixels());
    SIZE other{};
    GetTextExtentPoint32W(whole.dc, c.text.data(), n, &other);
    EXPECT_EQ(other.cx, size.cx);
    if (font) {
        // The canvases outlive this block, so the font is taken out of all three DCs before it is
        // deleted.
        SelectObject(whole.dc, GetStockObject(SYSTEM_FONT));
        SelectObject(pieces.dc, GetStockObject(SYSTEM_FONT));
        SelectObject(viaDrawText.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, MeasuredEqualsDrawn,
    ::testing::Values(FontCase{nullptr, 0, 0, u"Lexivant dictionary"},
                      FontCase{nullptr, 0, 0, u"\u4e2d\u6587 \u0416\u0438\u0437\u043d\u044c"},
                      FontCase{u"Courier New", 16, RUSSIAN_CHARSET, u"word \u0434\u043e\u043c"},
                      FontCase{u"\u5b8b\u4f53", 12, GB2312_CHARSET, u"\u8bcd\u5178 ab"}));

TEST_F(PlatformTest, FacesResolveToMetricCompatibleAndCjkFonts) {
    Canvas c(10, 10);
    HFONT courier = MakeFont(u"Courier New", 16, RUSSIAN_CHARSET);
    SelectObject(c.dc, courier);
    SIZE i{}, m{};
    GetTextExtentPoint32W(c.dc, u"i", 1, &i);
    GetTextExtentPoint32W(c.dc, u"M", 1, &m);
    EXPECT_EQ(i.cx, m.cx);  // monospace
    EXPECT_EQ(i.cy, 16);    // a positive height is the cell height
    HFONT song = MakeFont(u"\u5b8b\u4f53", 12, GB2312_CHARSET);
    SelectObject(c.dc, song);
    SIZE han{};
    GetTextExtentPoint32W(c.dc, u"\u6c49", 1, &han);
    // A Han character is about as wide as its font is high, so the width may differ from 12 by 2
    // either way.
    EXPECT_GE(han.cx, 10);
    EXPECT_LE(han.cx, 14);
    HFONT negative = MakeFont(u"Courier New", -20, ANSI_CHARSET);
    SelectObject(c.dc, negative);
    SIZE big{};
    GetTextExtentPoint32W(c.dc, u"M", 1, &big);
    EXPECT_GT(big.cy, 20);  // a negative height is the character height, the cell is taller
    // Only the last font is still selected, since each SelectObject displaced the one before it.
    // Once it is replaced too, all three can be deleted.
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(courier);
    DeleteObject(song);
    DeleteObject(negative);
}

// ETO_OPAQUE fills only a rectangle it is given; the characters' cells are filled by an opaque
// background mode. (A Cyrillic title drawn with the option and no rectangle must stay readable.)
TEST_F(PlatformTest, ExtTextOutOpaqueFillsItsRectangleAndOpaqueModeFillsTheCells) {
    Canvas c(80, 30);
    SetBkColor(c.dc, RGB(0, 0, 255));
    SIZE size{};
    // The measured size locates the cells' corners: drawn at (5, 3), they end at 5 + size.cx - 1
    // and 3 + size.cy - 1, and the next column and row must stay white.
    GetTextExtentPoint32W(c.dc, u"ab", 2, &size);
    SetBkMode(c.dc, TRANSPARENT);
    ExtTextOutW(c.dc, 5, 3, ETO_OPAQUE, nullptr, u"ab", 2, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 5, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 5 + size.cx - 1, 3 + size.cy - 1), RGB(255, 255, 255));
    SetBkMode(c.dc, OPAQUE);
    ExtTextOutW(c.dc, 5, 3, 0, nullptr, u"ab", 2, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 5, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 5 + size.cx - 1, 3 + size.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 5 + size.cx, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 5, 3 + size.cy), RGB(255, 255, 255));
    // Back in transparent mode, any blue in the box can come only from ETO_OPAQUE.
    SetBkMode(c.dc, TRANSPARENT);
    // The right and bottom edges are exclusive: the box covers x 40 to 49 and y 0 to 4, so (49, 4)
    // is its last pixel. No characters are passed, so the call only fills.
    RECT box{40, 0, 50, 5};
    ExtTextOutW(c.dc, 40, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 49, 4), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 50, 4), RGB(255, 255, 255));
}

TEST_F(PlatformTest, DrawTextCentresAClippedSingleLineAndTakesPrefixes) {
    Canvas c(100, 40);
    SIZE size{};
    GetTextExtentPoint32W(c.dc, u"OK", 2, &size);
    RECT r{20, 10, 80, 30};
    DrawTextW(c.dc, u"OK", 2, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    auto [first, end] = c.InkColumns();
    // The rectangle is 60 wide. A text 16 wide would start at 20 + 22 = 42, and its ink may reach
    // one column beyond either side.
    const int left = 20 + (60 - size.cx) / 2;
    EXPECT_GE(first, left - 1);
    EXPECT_LE(end, left + size.cx + 1);
    // Clipped to the rectangle unless DT_NOCLIP.
    c.Clear();
    // InkColumns returns one past the last inked column, so a second value of at most 4 means that
    // only columns 0 to 3 were touched.
    RECT narrow{0, 0, 4, 40};
    DrawTextW(c.dc, u"WWWW", 4, &narrow, 0);
    EXPECT_LE(c.InkColumns().second, 4);
    // "&&" draws one '&'; DT_NOPREFIX draws both.
    Canvas prefixed(100, 30), plain(100, 30);
    RECT all{0, 0, 100, 30};
    DrawTextW(prefixed.dc, u"a&&b", -1, &all, 0);
    DrawTextW(plain.dc, u"a&b", -1, &all, DT_NOPREFIX);
    EXPECT_EQ(prefixed.Pixels(), plain.Pixels());
}

TEST_F(PlatformTest, FitCountsTheUnitsWithinTheExtent) {
    Canvas c(10, 10);
    int dx[5];
    SIZE size;
    // Without a fit pointer the extent of 0 limits nothing, and all five offsets are filled in.
    GetTextExtentExPointW(c.dc, u"abcde", 5, 0, nullptr, dx, &size);
    int fit = -1;
    // dx[2] is exactly the width of "abc", so the limit is inclusive and three units fit; one
    // pixel less leaves two.
    GetTextExtentExPointW(c.dc, u"abcde", 5, dx[2], &fit, nullptr, &size);
    EXPECT_EQ(fit, 3);
    GetTextExtentExPointW(c.dc, u"abcde", 5, dx[2] - 1, &fit, nullptr, &size);
    EXPECT_EQ(fit, 2);
    EXPECT_FALSE(GetTextExtentExPointW(c.dc, u"a", -1, 0, nullptr, nullptr, &size));
}

}  // namespace
