// The pane: button rectangles and what a press at their pixel edges does, the help page's path,
// and what a paint leaves on the window (frame, caret, highlight, keyboard button, double-byte
// text from the glyph font).
#include <cstdlib>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "tests/support/FreshProgram.h"
#include "text/TextPainter.h"

namespace input_tests {
namespace {

// Checks the input line's pane by sending presses and characters straight to the line and then
// sampling single pixels of its window. UseMode comes first in a test, because it makes the
// windows and attaches the line; a Paint must follow before a button can be pressed. CaretX turns
// the blue caret into an x that is compared with cell arithmetic: the text box starts at 32, a
// Latin letter takes 7 pixels and a double-byte glyph 16. GlyphLineTest adds a font of solid
// glyphs, so one pixel tells ink from background.
COLORREF PanePixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The first x in row y of the text box that holds the caret's blue, or -1.
int CaretX(HWND window, int y = 10) {
    // The scan takes in x 178, the keyboard button's first column, so a caret drawn just past the
    // box is reported there instead of as missing.
    for (int x = 32; x <= 178; ++x) {
        if (PanePixel(window, x, y) == RGB(0, 0, 255)) return x;
    }
    return -1;
}

TEST_F(LineTest, ButtonRectanglesAfterTheFirstPaint) {
    UseMode(kLanguageWestern);
    // Paint fills in the rectangles, which is why the tests that press a button paint first.
    EXPECT_EQ(line().keyboardButton.right, 0) << "empty before the first paint";
    line().Paint();
    auto expectRect = [](const RECT& r, int left, int right, const char* name) {
        EXPECT_EQ(r.left, left) << name;
        EXPECT_EQ(r.right, right) << name;
        EXPECT_EQ(r.top, 0) << name;
        EXPECT_EQ(r.bottom, 20) << name;
    };
    // The three right-hand buttons are 20 pixels each, counted back from the pane's width: 238 - 3
    // * 20 = 178. With 32 pixels for the direction button, the text box keeps 32 to 178, which is
    // 146 pixels.
    expectRect(line().keyboardButton, 178, 198, "keyboard");
    expectRect(line().helpButton, 198, 218, "help");
    expectRect(line().closeButton, 218, 238, "close");
    expectRect(line().directionButton, 0, 32, "direction");
}

// kHighlight stands for a press that meets none of the buttons; even on an empty line it sets the
// highlight.
enum class Effect { kHighlight, kKeyboard, kHelp, kClose, kSwap };

struct Hit {
    int x;
    int y;
    Effect effect;
};

// Left and top edges belong to a button, right and bottom edges do not: x 177 is still text and
// 178 the keyboard, while y 20 at x 178 is already below the button.
TEST_F(LineTest, PressesAtTheButtonEdges) {
    const Hit hits[] = {{177, 10, Effect::kHighlight}, {178, 10, Effect::kKeyboard},
                        {197, 19, Effect::kKeyboard},  {198, 0, Effect::kHelp},
                        {217, 10, Effect::kHelp},      {218, 10, Effect::kClose},
                        {237, 19, Effect::kClose},     {0, 0, Effect::kSwap},
                        {31, 10, Effect::kSwap},       {32, 10, Effect::kHighlight},
                        {178, 20, Effect::kHighlight}, {238, 10, Effect::kHighlight}};
    for (const Hit& hit : hits) {
        SCOPED_TRACE("press at " + std::to_string(hit.x) + "," + std::to_string(hit.y));
        // A swap or a hidden keyboard would carry over into the next press, so the state is built
        // anew for each point.
        StartFreshProgram();
        platform::SetModulePath("/device/Lexivant.exe");
        // A source that returns false says that no more input will come, so a wait for messages
        // can end instead of hanging the test.
        platform::SetInputSource([] { return false; });
        UseMode(kLanguageWestern);
        line().Paint();
        const size_t requests = platform::ShellRequests().size();
        Press(hit.x, hit.y);
        // All effects are checked for every press, so a press that sets off a second effect beside
        // the expected one fails too.
        EXPECT_EQ(line().highlighted, hit.effect == Effect::kHighlight ? 1 : 0);
        EXPECT_EQ(line().keyboardShown, hit.effect == Effect::kKeyboard ? 0 : 1);
        // The comparison adds as 0 or 1: exactly one new request for help, none otherwise.
        EXPECT_EQ(platform::ShellRequests().size(), requests + (hit.effect == Effect::kHelp));
        EXPECT_EQ(AppGlobals::sourceLanguage,
                  hit.effect == Effect::kSwap ? kLanguageChinese : kLanguageWestern);
        // The button only posts WM_DESTROY to the main window, so the message is still waiting in
        // the queue and has to be fetched here.
        if (hit.effect == Effect::kClose) {
            MSG msg{};
            ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
            EXPECT_EQ(msg.message, WM_DESTROY);
            EXPECT_EQ(msg.hwnd, AppGlobals::mainWindow);
        }
    }
}

TEST_F(LineTest, HelpPageLiesInTheProgramFolderWhateverItsLength) {
    // Each turn adds 26 characters to the first 7, so the folder ends at 7 + 58 * 26 = 1515
    // characters, far beyond the 260 of MAX_PATH.
    std::string folder = "/device";
    while (folder.size() < 1500) folder += "/a-rather-long-folder-name";
    platform::SetModulePath(folder + "/Lexivant.exe");
    UseMode(kLanguageWestern);
    line().Paint();
    Press(205, 10);
    ASSERT_FALSE(platform::ShellRequests().empty());
    std::u16string expected = Utf16(folder) + u"\\DAZevo\\DAZevoIndex.htm";
    for (char16_t& c : expected) {
        if (c == u'/') c = u'\\';
    }
    EXPECT_EQ(platform::ShellRequests().back(), expected);

    platform::SetModulePath("Lexivant.exe");
    Press(205, 10);
    EXPECT_EQ(platform::ShellRequests().back(), u"LDAZevo\\DAZevoIndex.htm")
        << "a path with no backslash after its first unit keeps only that unit";
}

// With nothing to open the help page with, "?" says so instead of doing nothing.
TEST_F(LineTest, HelpWithNoWayToOpenThePageSaysSo) {
    const char* path = std::getenv("PATH");
    // A copy is needed because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = path != nullptr ? path : "";
    platform::SetInputSource([] { return false; });
    UseMode(kLanguageWestern);
    line().Paint();
    const size_t shown = platform::MessagesShown().size();
    setenv("PATH", folder.path().c_str(), 1);  // a folder without the desktop's opener
    const bool headless = platform::Headless();
    platform::SetHeadless(false);
    Press(205, 10);
    // Headless mode and PATH belong to the whole process. Both are put back before the first
    // ASSERT, which would leave the test at once on failure.
    platform::SetHeadless(headless);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(platform::MessagesShown().size(), shown + 1);
    const std::u16string text = platform::MessagesShown().back().text;
    EXPECT_NE(text.find(u"help page"), std::u16string::npos);
    EXPECT_NE(text.find(u"DAZevoIndex.htm"), std::u16string::npos) << "it names the page";
}

TEST_F(LineTest, PaintDrawsFrameCaretAndKeyboardLooks) {
    UseMode(kLanguageWestern);
    line().Paint();
    EXPECT_EQ(PanePixel(pane, 100, 0), RGB(200, 200, 200)) << "frame top";
    EXPECT_EQ(PanePixel(pane, 100, 19), RGB(200, 200, 200)) << "frame bottom";
    EXPECT_EQ(PanePixel(pane, 100, 10), RGB(250, 250, 250)) << "background";
    EXPECT_EQ(CaretX(pane), 32) << "an empty text has the caret at the box's left edge";
    EXPECT_EQ(PanePixel(pane, 188, 19), RGB(255, 255, 255)) << "pressed keyboard button";
    EXPECT_EQ(PanePixel(pane, 188, 0), RGB(128, 128, 128));

    // The press hides the keyboard and repaints by itself: the new look is read without a call to
    // Paint.
    Press(185, 10);
    EXPECT_EQ(PanePixel(pane, 188, 19), RGB(0, 0, 0)) << "raised keyboard button";
    Chars("ab");
    const int caret = CaretX(pane);
    EXPECT_GT(caret, 32);
    EXPECT_LT(caret, 178);
}

// Without a pinyin table the button's look does not follow keyboardShown: the press still turns
// the flag from 1 to 0, but the bottom edge stays black both times.
TEST_F(LineTest, ChineseModeKeepsTheKeyboardButtonRaised) {
    UseMode(kLanguageChinese);
    ASSERT_EQ(line().keyboardShown, 1);
    line().Paint();
    EXPECT_EQ(PanePixel(pane, 188, 19), RGB(0, 0, 0));
    Press(185, 10);
    EXPECT_EQ(line().keyboardShown, 0);
    EXPECT_EQ(PanePixel(pane, 188, 19), RGB(0, 0, 0));
}

TEST_F(LineTest, HighlightCoversTheText) {
    UseMode(kLanguageWestern);
    Chars("aa");
    Char(13);
    ASSERT_EQ(line().highlighted, 1);
    // Two letters of 7 pixels cover x 32 to 45, so 33 lies inside the highlight and 170 far
    // outside it.
    EXPECT_EQ(PanePixel(pane, 33, 2), RGB(0, 0, 0)) << "a narrow text is inverted from y 2";
    EXPECT_EQ(PanePixel(pane, 33, 1), RGB(250, 250, 250));
    EXPECT_EQ(PanePixel(pane, 170, 2), RGB(250, 250, 250)) << "only over its own width";
}

TEST_F(LineTest, LettersTakeTheSevenPixelCellOfThePanes) {
    UseMode(kLanguageWestern);
    line().SetText("WWWWWWWWWWWWWWWWWWW");  // 19 letters, 133 pixels: inside the 146 of the box
    EXPECT_EQ(line().scroll, 0);
    EXPECT_EQ(CaretX(pane), 32 + 19 * 7);
    // With proportional widths the i's would end well short of five W's, so the two checks
    // together prove a fixed cell.
    line().SetText("iiiii");
    EXPECT_EQ(CaretX(pane), 32 + 5 * 7) << "narrow letters take the same cell";
}

// A glyph font whose every glyph of row 3 (Shift_JIS 0x82 0x9F onward) is solid ink.
class GlyphLineTest : public LineTest {
protected:
    void SetUp() override {
        // The base starts the program state afresh, so it has to run before the fonts are opened
        // in the global painter.
        LineTest::SetUp();
        std::filesystem::create_directories(folder.File("Font"));
        // A glyph is 16 x 16 bits, 32 bytes, and a row has 94 of them. Ink starts at byte 3 * 94 *
        // 32 = 9024, and the kana used below falls in that part: its trail byte gives cell 0xA9 -
        // 0x9F = 10.
        std::string font(4 * 94 * 32, '\0');
        std::fill(font.begin() + 3 * 94 * 32, font.end(), '\xFF');
        folder.Write("Font/JPZK16.DOT", font);
        AppGlobals::textPainter.OpenGlyphFonts(Utf16(folder.path() + "\\Font\\").c_str());
    }
};

const std::string kKana = "\x82\xA9";  // row 3, cell 10

TEST_F(GlyphLineTest, DoubleByteCodeIsOneGlyphCell) {
    UseMode(kLanguageJapanese);
    Chars(kKana);
    // This pixel and the next are opposite corners of the glyph: x 32 to 47, y 1 to 16. Row 17 is
    // below the ink, so the caret is looked for there.
    EXPECT_EQ(PanePixel(pane, 32, 1), RGB(0, 0, 0));
    EXPECT_EQ(PanePixel(pane, 47, 16), RGB(0, 0, 0));
    EXPECT_EQ(PanePixel(pane, 40, 17), RGB(250, 250, 250)) << "glyph is 16 rows high";
    EXPECT_EQ(CaretX(pane, 17), 48) << "the caret follows the 16-pixel glyph cell";
}

TEST_F(GlyphLineTest, ScrollingStopsOnlyAtCharacterBoundaries) {
    struct Case {
        std::string prefix;
        int kana;
        int parity;
    };
    // Both texts overflow the 146 pixels: 10 * 16 = 160, and 7 + 9 * 16 = 151. The leading
    // one-byte letter moves the kana to odd offsets, so a scroll that merely stayed even would
    // fail the second case.
    for (const Case& c : {Case{"", 10, 0}, Case{"a", 9, 1}}) {
        SetUp();
        UseMode(kLanguageJapanese);
        line().Paint();
        // The button's colours are taken before any text is typed, to show later whether a glyph
        // ran over them.
        std::vector<COLORREF> button;
        for (int x = 178; x < 198; ++x) button.push_back(PanePixel(pane, x, 10));
        Chars(c.prefix);
        for (int i = 0; i < c.kana; ++i) Chars(kKana);
        SCOPED_TRACE("prefix '" + c.prefix + "'");
        ASSERT_GT(line().scroll, 0);
        EXPECT_EQ(line().scroll % 2, c.parity) << "never between the two bytes of a kana";
        // Two bytes make one glyph. With a scroll of 2, for instance, (20 - 2) / 2 = 9 glyphs show
        // and the caret belongs at 32 + 16 * 9 = 176.
        const int shownKana = (line().length - line().scroll) / 2;
        EXPECT_EQ(PanePixel(pane, 32, 1), RGB(0, 0, 0)) << "the shown part starts with a glyph";
        EXPECT_EQ(CaretX(pane, 17), 32 + 16 * shownKana) << "the caret agrees with the glyphs";
        for (int x = 178; x < 198; ++x) {
            EXPECT_EQ(PanePixel(pane, x, 10), button[x - 178]) << "glyphs clipped at x " << x;
        }
    }
}

TEST_F(GlyphLineTest, ALongTextIsHighlightedInsideTheBox) {
    UseMode(kLanguageJapanese);
    for (int i = 0; i < 10; ++i) Chars(kKana);  // 160 pixels, wider than the box
    Char(13);
    ASSERT_EQ(line().highlighted, 1);
    EXPECT_EQ(PanePixel(pane, 33, 2), RGB(250, 250, 250)) << "glyphs in the highlighted colour";
    // Row 18 lies between the last glyph row, 16, and the frame at 19, so it shows the box's fill
    // and not ink.
    EXPECT_EQ(PanePixel(pane, 33, 18), RGB(0, 0, 0)) << "on the inverted box";
    EXPECT_NE(PanePixel(pane, 178, 18), RGB(0, 0, 0)) << "not past the text box";
}

TEST_F(GlyphLineTest, PaintMovesScrollOnToTheNextBoundary) {
    UseMode(kLanguageJapanese);
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += kKana;
    line().SetText(nine.c_str());
    EXPECT_EQ(line().scroll, 0) << "nine glyphs, 144 pixels, fit the box";
    // Kana start at bytes 0, 2, 4 and 6, so 5 is a trail byte and Paint goes forward to 6. Of 18
    // bytes 12 remain, six glyphs, and the caret stands at 32 + 96 = 128.
    line().scroll = 5;  // inside the third kana
    line().Paint();
    EXPECT_EQ(line().scroll, 6);
    EXPECT_EQ(PanePixel(pane, 32, 1), RGB(0, 0, 0));
    EXPECT_EQ(CaretX(pane, 17), 32 + 16 * 6);
}

// A composed line keeps its end, where the next letter goes, in the box: nine kana and a "k".
TEST_F(GlyphLineTest, ComposedTextKeepsItsEndInView) {
    UseMode(kLanguageJapanese);
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += kKana;
    line().SetText((nine + "k").c_str());  // composition puts its result in with SetText
    // Nine glyphs and the letter need 9 * 16 + 7 = 151 pixels, 5 too many. Dropping one kana, two
    // bytes, leaves 135 and puts the caret at 167.
    EXPECT_EQ(line().scroll, 2) << "one kana scrolled out for the letter";
    const int caret = CaretX(pane, 17);
    EXPECT_EQ(caret, 32 + 16 * 8 + 7);
    EXPECT_LT(caret, 178) << "the caret stays inside the box";
}

TEST_F(LineTest, CyrillicLetterIsOneCharacterOfThePaintersFont) {
    UseMode(kLanguageRussian);
    // The two bytes are one GBK code, that of U+0410, so the caret must move by a single letter's
    // width and not by two cells.
    Chars("\xA7\xA1");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, AppGlobals::textPainter.latinFont);
    SIZE letter{};
    const WCHAR capitalA = 0x0410;
    // With no fit count asked for, the extent limit of 0 is ignored and the letter's full width
    // comes back.
    GetTextExtentExPointW(dc, &capitalA, 1, 0, nullptr, nullptr, &letter);
    SelectObject(dc, previous);
    DeleteDC(dc);
    // A width of 0 would let the next check pass with the caret where an empty text has it.
    ASSERT_GT(letter.cx, 0);
    EXPECT_EQ(CaretX(pane), 32 + letter.cx);
}

}  // namespace
}  // namespace input_tests
