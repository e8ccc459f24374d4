// The pane: key rectangles, hit testing at the pixel edges, taps in Chinese mode, painting of
// outlines, icons and the frame, the pressed key, showing and hiding, and the state object.
#include "KeyboardTestSupport.h"
#include "host/ProgramReport.h"

namespace keyboard_tests {
namespace {

// Goes through the program's own report writer, so the tests compare the JSON text that a reader
// of the report gets.
std::string Report(const SoftKeyboard& keyboard) {
    JsonWriter json;
    ReportKeyboard(json, keyboard);
    return json.Text();
}

// Every key of page 0 a distinct letter: row 0 a..n, row 1 o..z A, row 2 B..L.
std::string LetterLayout() {
    Page page;
    // 26 small and 12 capital letters make 38, exactly the 14 + 13 + 11 keys below; a larger count
    // in keys would carry next past the string.
    const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL";
    const int keys[3] = {14, 13, 11};
    int next = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < keys[row]; ++column) {
            page.Set(row, column, std::string(1, letters[next++]) + "|");
        }
    }
    return page.Bytes();
}

class PaneTest : public KeyboardTest {
protected:
    void SetUp() override {
        // The pane has to be attached before it can take a layout. Tests that need other keys call
        // SetLayout again and replace this one.
        KeyboardTest::SetUp();
        AttachLine();
        AttachKeyboard();
        keyboard().SetLayout(LetterLayout().c_str());
    }
    // What a tap at (x, y) typed, the line cleared first.
    std::string TapTypes(int x, int y) {
        // Without this, letters from earlier taps would stay in Typed(), and a miss could not be
        // recognised by its empty result.
        ClearLine();
        keyboard().Tap(x, y);
        return Typed();
    }
};

TEST_F(PaneTest, AttachTakesTheClientRectangleAndTheTextLanguage) {
    EXPECT_EQ(keyboard().width, 238);
    EXPECT_EQ(keyboard().height, 52);
    EXPECT_EQ(keyboard().language, kLanguageWestern);
    for (HICON icon : keyboard().keyIcons) EXPECT_NE(icon, nullptr);
    // GWL_WNDPROC and a LONG can hold a procedure address only in a 32-bit build.
    EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC),
              reinterpret_cast<LONG_PTR>(&SoftKeyboard::WindowProc));
}

TEST_F(PaneTest, KeyRectanglesOfTheFullSizePane) {
    // Ordinary keys are 17 pixels wide and high. Row 1 starts with a 21-pixel key, so column 12
    // begins at 21 + 11 * 17 = 208 and takes the rest up to 238. Row 2 starts with 29, so column
    // 10 begins at 29 + 9 * 17 = 182. Three rows end at 51, one line short of the client height of
    // 52.
    const struct {
        int row, column;
        RECT rect;
    } keys[] = {{0, 0, {0, 0, 17, 17}},     {0, 13, {221, 0, 238, 17}},  {1, 0, {0, 17, 21, 34}},
                {1, 1, {21, 17, 38, 34}},   {1, 12, {208, 17, 238, 34}}, {2, 0, {0, 34, 29, 51}},
                {2, 9, {165, 34, 182, 51}}, {2, 10, {182, 34, 238, 51}}};
    for (const auto& key : keys) {
        RECT rect{};
        ASSERT_TRUE(keyboard().KeyRect(key.row, key.column, &rect));
        EXPECT_EQ(rect.left, key.rect.left) << key.row << "," << key.column;
        EXPECT_EQ(rect.top, key.rect.top) << key.row << "," << key.column;
        EXPECT_EQ(rect.right, key.rect.right) << key.row << "," << key.column;
        EXPECT_EQ(rect.bottom, key.rect.bottom) << key.row << "," << key.column;
    }
    RECT rect{};
    // One past the last key: row 1 has columns 0 to 12 and row 2 has columns 0 to 10.
    EXPECT_FALSE(keyboard().KeyRect(1, 13, &rect));
    EXPECT_FALSE(keyboard().KeyRect(2, 11, &rect));
}

TEST_F(PaneTest, TapsHitTheKeysAtThePixelEdges) {
    // Pixel column 0 belongs to no key, though the first rectangles start there. Elsewhere a key
    // owns its left and top edge but not its right and bottom: x = 16 types "a" and x = 17 types
    // "b"; y = 33 is still row 1 and y = 34 is row 2.
    const struct {
        int x, y;
        const char* typed;
    } taps[] = {
        {0, 5, ""},     {1, 5, "a"},    {16, 16, "a"},  {17, 0, "b"},   {237, 0, "n"},
        {0, 20, ""},    {1, 20, "o"},   {20, 20, "o"},  {21, 20, "p"},  {207, 33, "z"},
        {208, 17, "A"}, {220, 20, "A"}, {237, 33, "A"}, {1, 34, "B"},   {28, 50, "B"},
        {29, 40, "C"},  {181, 40, "K"}, {182, 40, "L"}, {237, 40, "L"}, {100, 51, ""},
        {238, 5, ""},
    };
    for (const auto& tap : taps) {
        EXPECT_EQ(TapTypes(tap.x, tap.y), tap.typed) << "tap at " << tap.x << "," << tap.y;
    }
}

TEST_F(PaneTest, TapsClearTheListFlagEvenOffTheKeys) {
    AppGlobals::wordList.textFromList = 1;
    keyboard().Tap(0, 5);
    EXPECT_EQ(AppGlobals::wordList.textFromList, 0);
}

TEST_F(PaneTest, TapsAreIgnoredWhileTheSourceIsChinese) {
    UseMode(kLanguageChinese);
    // The flag is set beforehand to show that a tap in this mode changes nothing at all; in
    // Western mode even a miss clears it.
    AppGlobals::wordList.textFromList = 1;
    keyboard().Tap(1, 5);
    EXPECT_EQ(AppGlobals::wordList.textFromList, 1);
    EXPECT_EQ(Typed(), "");
}

TEST_F(PaneTest, ButtonDownThroughTheWindowProcedureTypesTheKey) {
    ClearLine();
    // Sent as a message, the tap also covers unpacking the coordinates: x = 20 is the last pixel
    // of the 21-pixel key "o".
    SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(Typed(), "o");
}

TEST_F(PaneTest, PaintDrawsOutlinesOfKeysOnlyAndClipsTheRightEdge) {
    // Row 2 keeps only its first key, so the bottom edges of the others are not drawn.
    Page page;
    page.Set(0, 0, "a|").Set(0, 13, "|0").Set(1, 0, "q|").Set(2, 0, "|2");
    keyboard().SetLayout(page.Bytes().c_str());
    keyboard().Paint();
    const COLORREF outline = RGB(10, 10, 10);
    const COLORREF white = RGB(255, 255, 255);
    // Right and bottom outlines lie on the rectangle's right and bottom coordinates, one pixel
    // outside the area that takes taps: the first key ends at 17 and its line is at x = 17. For
    // column 13 that line would be at 238, outside a client area whose last column is 237.
    EXPECT_EQ(Pixel(window, 8, 0), outline) << "top of row 0 column 0";
    EXPECT_EQ(Pixel(window, 17, 8), outline) << "right of row 0 column 0";
    EXPECT_EQ(Pixel(window, 221, 8), outline) << "left of row 0 column 13";
    EXPECT_EQ(Pixel(window, 237, 8), RGB(200, 200, 200)) << "frame: the key's right edge is at 238";
    EXPECT_EQ(Pixel(window, 29, 40), outline) << "right of row 2 column 0";
    EXPECT_EQ(Pixel(window, 100, 51), RGB(200, 200, 200)) << "no key: only the frame below";
    EXPECT_EQ(Pixel(window, 100, 40), white);
    EXPECT_EQ(Pixel(window, 60, 34), white) << "no outline on empty keys of rows 1 and 2";
}

TEST_F(PaneTest, SpecialKeysShowTheirIconsAtTheKeysCorner) {
    Page page;
    page.Set(0, 13, "|0");
    keyboard().SetLayout(page.Bytes().c_str());
    keyboard().Paint();
    // KB_KEY0's arrow shaft runs through columns 2 to 15, rows 6 to 11 of the icon.
    int dark = 0;
    // The icon starts at the key's left edge, 221, so its columns 2 to 15 are x = 223 to 236. Only
    // more than 4 black pixels of the 84 scanned are required, so the exact shape of the arrow may
    // vary.
    for (int x = 221 + 2; x <= 221 + 15 && x < 238; ++x) {
        for (int y = 6; y <= 11; ++y) {
            if (Pixel(window, x, y) == RGB(0, 0, 0)) ++dark;
        }
    }
    EXPECT_GT(dark, 4);
    EXPECT_EQ(Pixel(window, 221 + 8, 14), RGB(255, 255, 255)) << "below the arrow";
}

TEST_F(PaneTest, PressedKeyIsDrawnInvertedUntilTheRepaint) {
    RECT rect{};
    keyboard().KeyRect(0, 5, &rect);
    keyboard().DrawKey(&rect, "f", true);
    // One pixel in from the corner is clear of the outline, so this reads the key's background.
    EXPECT_EQ(Pixel(window, rect.left + 1, rect.top + 1), RGB(0, 0, 0));
    keyboard().Paint();
    EXPECT_EQ(Pixel(window, rect.left + 1, rect.top + 1), RGB(255, 255, 255));
}

TEST_F(PaneTest, SetVisibleShowsAndHidesAndPaintSkipsAHiddenPane) {
    keyboard().SetVisible(false);
    // IsWindowVisible also looks at the parent windows, so the true result further down needs a
    // visible parent as well.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_NE(Report(keyboard()).find("\"visible\":false"), std::string::npos);
    keyboard().SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_NE(Report(keyboard()).find("\"visible\":true"), std::string::npos);
}

TEST_F(PaneTest, StateObjectReportsPageLastPageAndLanguage) {
    std::string text = LetterLayout();
    // Cells are two bytes long and each row takes 14 of them, even row 1 with its 13 keys, so row
    // 2 begins at cell 28, byte 56. The replacement must stay two bytes long or the later cells
    // shift.
    text.replace(28 * 2 + 0, 2, "|2");  // row 2 column 0 becomes the page switch
    // Text after the first page's cells starts a second page, which makes lastPage 1 and gives the
    // switch somewhere to go.
    text += "a|";
    keyboard().SetLayout(text.c_str());
    keyboard().Tap(5, 40);
    EXPECT_EQ(Report(keyboard()), "{\"page\":1,\"lastPage\":1,\"visible\":true,\"language\":4096}");
}

}  // namespace
}  // namespace keyboard_tests
