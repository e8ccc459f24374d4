// The entry view driven in-process: record layout for both shapes, banners, the Russian stress
// mark and grammar line, scrolling, widening on several screens, and the pane's pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "russian/GrammarTable.h"
#include "tests/wordlist/PaneFixture.h"

namespace {

const std::string kFamilyBanner =
    "\xcb\xc9\xcc\xce\xd7\xd6\xd6\xdb\xcf\xb5\xc1\xd0\xc8\xed\xbc\xfe";

class EntryViewTest : public panes::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        OpenMain(panes::NumberedRecords(60));
        CreatePanes();
    }
    static EntryView& view() { return AppGlobals::entryView; }
    static std::string Text() { return view().text != nullptr ? view().text : ""; }
    static void Show(const std::string& record) { view().ShowEntry(record.c_str()); }
    static void Tap(int x, int y) {
        SendMessageW(AppGlobals::viewWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    }
};

// ---- Layout ---------------------------------------------------------------------------------

TEST_F(EntryViewTest, MainRecordsBecomeTitleAndLines) {
    struct Case {
        std::string record;
        std::string title;
        std::string text;
    } cases[] = {
        {"cat\x01"
         "a pet\x02\x02",
         "cat", "cat\na pet\n"},
        {" cat\x01"
         "x",
         "cat", "cat\nx\n"},  // one leading space goes
        {"  cat\x01"
         "x",
         " cat", " cat\nx\n"},        // a second one stays
        {"cat\x01", "cat", "cat\n"},  // no definition, no line for it
        {"cat", "", "\n"},            // no 0x01: every field empty
        // Outside the Russian mode stress and grammar are split off and not shown.
        {"cat\x01"
         "2\x04"
         "m,f\x03"
         "def",
         "cat", "cat\ndef\n"},
        {"cat\x01"
         "12\x03"
         "def",
         "cat", "cat\ndef\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Show(c.record);
        EXPECT_EQ(std::string(view().title), c.title);
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(EntryViewTest, DefinitionMarksAreCleanedInTheReverseShape) {
    AppGlobals::sourceLanguage = kLanguageChinese;
    struct Case {
        std::string body;
        std::string shown;
    } cases[] = {
        {"a\x04\x05"
         "b",
         "ab"},  // 0x04 0x05 goes, both bytes
        {"a\x05"
         "b",
         "a\nb"},  // a lone 0x05 is a line break
        {"a\x03"
         "b\x04"
         "c",
         "abc"},  // lone 0x03 and 0x04 go
        {"a\x04\x04\x05"
         "b",
         "ab"},
        {"abc\x02"
         "def\x02\x02",
         "abc"},  // the first 0x02 ends the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Show("\xb0\xae\x01" + c.body);
        EXPECT_STREQ(view().title, "\xb0\xae");
        EXPECT_EQ(Text(), "\xb0\xae\n" + c.shown + "\n");
    }
    Show("\xb0\xae");  // no 0x01: the whole record is the headword
    EXPECT_EQ(Text(), "\xb0\xae\n");
}

TEST_F(EntryViewTest, TheMainShapeCleansItsDefinitionToo) {
    // 0x05 alone never takes part in the field split.
    Show(
        "cat\x01"
        "one\x05two");
    EXPECT_EQ(Text(), "cat\none\ntwo\n");
}

TEST_F(EntryViewTest, EmptyRecordsShowTheBannerOfTheMode) {
    struct Case {
        LanguageMode mode;
        bool family;
    } cases[] = {
        {kLanguageWestern, false},
        {kLanguageJapanese, true},
        {kLanguageKorean, true},
        {kLanguageRussian, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AppGlobals::textLanguage = c.mode;
        Show(
            "cat\x01"
            "x");
        Show("");
        std::string banner = Text();
        EXPECT_STREQ(view().title, "");
        EXPECT_LT(banner.size(), 50u);
        EXPECT_NE(banner.find("\xa1\xb6"
                              "Lexivant"),
                  std::string::npos)
            << "《Lexivant";
        EXPECT_EQ(banner.compare(0, kFamilyBanner.size(), kFamilyBanner) == 0, c.family);
        if (c.family) {
            EXPECT_EQ(banner.substr(kFamilyBanner.size(), 4), "  \xa1\xb6");
        } else {
            EXPECT_EQ(banner.find('\n'), std::string::npos) << "one line, no address";
        }
    }
    // The language profile's banner names its own pair.
    AppGlobals::textLanguage = kLanguageWestern;
    view().banner = EntryView::kFrenchBanner;
    Show("");
    EXPECT_EQ(Text(), EntryView::kFrenchBanner);
    view().banner = nullptr;
    // After a swap into Chinese input the text language is Chinese: no banner.
    AppGlobals::textLanguage = kLanguageChinese;
    Show("");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(view().textHeight, 17u) << "an empty text is one empty line";
}

class RussianEntryTest : public EntryViewTest {
protected:
    void SetUp() override {
        EntryViewTest::SetUp();
        // The headword field is as wide as the dictionary's longest headword allows.
        OpenMain({Letters(12) + "\x01"
                                "x"});
        AppGlobals::sourceLanguage = kLanguageRussian;
        AppGlobals::textLanguage = kLanguageRussian;
    }
    // count letters of GB2312 row 0xA7 (а, б, в, ...).
    static std::string Letters(int count) {
        std::string letters;
        for (int i = 0; i < count; ++i) {
            letters += '\xa7';
            letters += static_cast<char>(0xD1 + i);
        }
        return letters;
    }
};

TEST_F(RussianEntryTest, TheStressMarkGoesBeforeTheStressedLetter) {
    const std::string word = Letters(3);
    struct Case {
        std::string stressField;  // with its closing byte
        std::string title;
    } cases[] = {
        {"3\x04", word.substr(0, 4) + "'" + word.substr(4)},  // before the third letter
        {"1\x04", "'" + word},
        {"4\x04", word + "'"},  // one past the last letter: at the end
        {"5\x04", word},        // further out: unmarked
        {"0\x04", word},
        {"", word},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stressField);
        Show(word + "\x01" + c.stressField + "def");
        EXPECT_EQ(std::string(view().title), c.title);
        EXPECT_EQ(Text(), c.title + "\ndef\n");
    }
}

// The stress number counts characters: a space, a hyphen or a Latin letter is one, as a
// two-byte letter is. "до свида" (of "до свидания") is stressed on its 8th character, the а.
TEST_F(RussianEntryTest, TheStressCountsEveryCharacterOfTheHeadword) {
    const std::string doSvida = "\xa7\xd5\xa7\xe0 \xa7\xe3\xa7\xd3\xa7\xda\xa7\xd5\xa7\xd1";
    Show(doSvida +
         "\x01"
         "8\x04"
         "def");
    EXPECT_EQ(std::string(view().title), doSvida.substr(0, 13) + "'" + doSvida.substr(13));
    const std::string hyphenated = "a-" + Letters(2);
    Show(hyphenated +
         "\x01"
         "4\x04"
         "def");
    EXPECT_EQ(std::string(view().title), "a-" + Letters(1) + "'" + Letters(2).substr(2));
}

TEST_F(RussianEntryTest, TwoDigitsBeforeA03AreTheStressNotGrammar) {
    const std::string word = Letters(12);
    Show(word +
         "\x01"
         "12\x03"
         "def\x02\x02");
    EXPECT_EQ(std::string(view().title), word.substr(0, 22) + "'" + word.substr(22));
    EXPECT_EQ(Text(), std::string(view().title) + "\ndef\n") << "no grammar line";
}

TEST_F(RussianEntryTest, GrammarCodesGetALineOfTheirOwn) {
    auto record = [](const std::string& text) {
        std::string bytes = text;
        bytes.resize(28, ' ');
        return bytes;
    };
    std::u16string path =
        WriteFile("Gramtabl.dic", record("[GRAMMAR-NUMS] 2") + record("m masc") + record("f fem"));
    ASSERT_TRUE(AppGlobals::grammarTable.Load(path.c_str()));
    const std::string word = Letters(2);
    Show(word +
         "\x01"
         "2\x04"
         "m\x03"
         "def");
    EXPECT_EQ(Text(), word.substr(0, 2) + "'" + word.substr(2) + "\nmasc\ndef\n");
    Show(word +
         "\x01"
         "2\x04"
         "zz\x03"
         "def");  // a code the table does not know: no line
    EXPECT_EQ(Text(), word.substr(0, 2) + "'" + word.substr(2) + "\ndef\n");
}

TEST_F(EntryViewTest, TitlesAreCutAtTheLimitNeverOverflowed) {
    std::string longest(70, 'a');
    view().SetTitle(longest.c_str());
    EXPECT_EQ(std::string(view().title), std::string(EntryView::kTitleBytes, 'a'));
    AppGlobals::sourceLanguage = kLanguageRussian;
    std::string letters;
    for (int i = 0; i < 40; ++i) letters += "\xa7\xd1";
    view().SetTitle(("a" + letters).c_str());
    EXPECT_EQ(std::string(view().title), "a" + letters.substr(0, EntryView::kTitleBytes - 2))
        << "never half a letter";
}

// ---- Measuring and scrolling ----------------------------------------------------------------

// "w\n" then lines "l00" ... : every line one wrapped line at any width here.
std::string ManyLines(int count) {
    std::string record = "w\x01";
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "l%02d", i);
        record += line;
        if (i + 1 < count) record += '\x05';
    }
    return record;
}

TEST_F(EntryViewTest, TextHeightIsTheHeightOfTheLinesDrawn) {
    // The text box is 158 - 28 = 130 pixels: 18 letters and the pixel after the last.
    struct Case {
        std::string record;
        uint32_t lines;
    } cases[] = {
        {"cat\x01"
         "a pet",
         2},  // the final line break adds no line
        {"cat\x01" + std::string(18, 'x'), 2},
        {"cat\x01" + std::string(19, 'x'), 3},
        {"cat\x01"
         "when answering the phone",
         3},  // "when answering the " / "phone"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Show(c.record);
        EXPECT_EQ(view().textHeight, 17 * c.lines);
    }
}

TEST_F(EntryViewTest, ScrollingMovesByHalfPagesAndStopsWhenTheLastLineShows) {
    Show(ManyLines(40));  // 41 lines: 697 pixels
    ASSERT_EQ(view().textHeight, 697u);
    const int w = view().width;
    const int h = view().height;  // 245: 12 whole lines show, half a page is 7 lines
    Tap(w - 10, 30);              // scroll up at the top only repaints
    EXPECT_EQ(view().topLine, 0u);

    std::vector<uint32_t> lines;
    for (int i = 0; i < 7; ++i) {
        Tap(w - 10, h - 5);
        lines.push_back(view().topLine);
        // The offset is where that wrapped line begins: after topLine line breaks.
        EXPECT_EQ(view().topOffset, 2 + 4 * (view().topLine - 1));
    }
    // The last step stops where the last line (41) is the last that shows.
    EXPECT_EQ(lines, (std::vector<uint32_t>{7, 14, 21, 28, 29, 29, 29}));

    Tap(w - 10, 30);
    EXPECT_EQ(view().topLine, 22u);
    view().topLine = 3;
    Tap(w - 10, 30);
    EXPECT_EQ(view().topLine, 0u) << "never above the first line";
    EXPECT_EQ(view().topOffset, 0u);

    Show(
        "cat\x01"
        "x");
    Tap(w - 10, h - 5);
    EXPECT_EQ(view().topLine, 0u) << "a short text does not scroll";
}

TEST_F(EntryViewTest, ResizingAndWideningKeepTheTopLinesTextInView) {
    Show(ManyLines(40));
    const int w = view().width;
    for (int i = 0; i < 5; ++i) Tap(w - 10, view().height - 5);
    ASSERT_EQ(view().topLine, 29u);
    view().Resize(191);  // fewer lines show: the top line stays
    EXPECT_EQ(view().height, 191);
    EXPECT_EQ(view().topLine, 29u);
    EXPECT_EQ(view().textHeight, 697u);
    view().Resize(400);  // more lines show: the top comes up so the last line is the last shown
    EXPECT_EQ(view().topLine, 41u - (400 - 25) / 17);
    RECT place = PlaceInParent(AppGlobals::viewWindow);
    EXPECT_EQ(place.left, 81);
    EXPECT_EQ(place.bottom - place.top, 400);
    EXPECT_EQ(place.right - place.left, 158);
    view().Resize(245);

    // Long lines: widened, the text is measured again at the new width and the line holding
    // the old top line's first byte becomes the top line.
    std::string record = "w\x01";
    for (int i = 0; i < 150; ++i) record += "word" + std::to_string(i % 10) + " ";
    Show(record);  // 150 words and their spaces: three a line narrow, five widened
    const uint32_t narrowHeight = view().textHeight;
    Tap(w - 10, view().height - 5);
    const uint32_t offset = view().topOffset;
    ASSERT_GT(offset, 0u);
    Tap(5, 5);
    EXPECT_LT(view().textHeight, narrowHeight);
    EXPECT_EQ(view().textHeight,
              AppGlobals::textPainter.WrappedHeight(
                  view().text, static_cast<int>(std::strlen(view().text)), view().width - 28));
    EXPECT_LE(view().topOffset, offset);
    const int next =
        AppGlobals::textPainter.LineStart(view().text, static_cast<int>(std::strlen(view().text)),
                                          view().width - 28, static_cast<int>(view().topLine) + 1);
    EXPECT_TRUE(next == 0 || static_cast<uint32_t>(next) > offset)
        << "the old top line's first byte is on the new top line";
}

// ---- Widening -------------------------------------------------------------------------------

TEST_F(EntryViewTest, WideningCoversTheListAndNarrowingGivesItBack) {
    struct Case {
        int screen;
        int left, width, wideWidth;
    } cases[] = {{240, 81, 158, 238}, {320, 107, 211, 318}, {480, 161, 318, 478}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Start(c.screen, 320);
        OpenMain(panes::NumberedRecords(10));
        CreatePanes();
        ASSERT_EQ(PlaceInParent(AppGlobals::viewWindow).left, c.left);
        ASSERT_EQ(view().width, c.width);
        view().Paint();
        Tap(5, 5);
        EXPECT_EQ(view().widened, 1);
        EXPECT_EQ(view().width, c.wideWidth);
        RECT place = PlaceInParent(AppGlobals::viewWindow);
        EXPECT_EQ(place.left, 1);
        EXPECT_EQ(place.right - place.left, c.wideWidth);
        EXPECT_FALSE(IsWindowVisible(AppGlobals::listWindow));
        Tap(5, 5);
        EXPECT_EQ(view().widened, 0);
        place = PlaceInParent(AppGlobals::viewWindow);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.right - place.left, c.width);
        EXPECT_TRUE(IsWindowVisible(AppGlobals::listWindow));
    }
}

TEST_F(EntryViewTest, PreviousAndNextWorkOnlyWhileWidened) {
    WordList& list = AppGlobals::wordList;
    list.Search("w020");
    list.SelectRow(0);
    view().Paint();
    EXPECT_EQ(view().nextRect.right, 0) << "no buttons before the first widening";
    const int w = view().width;
    Tap(w - 10, 10);  // where next would be
    EXPECT_EQ(list.selectedRow->entryIndex, 20);

    Tap(5, 5);
    const int wide = view().width;
    Tap(wide - 10, 10);
    EXPECT_EQ(list.selectedRow->entryIndex, 21);
    EXPECT_STREQ(view().title, "w021");
    EXPECT_EQ(list.textFromList, 1);
    Tap(wide - 30, 10);
    Tap(wide - 30, 10);
    EXPECT_EQ(list.selectedRow->entryIndex, 19);

    Tap(5, 5);
    Tap(view().width - 10, 10);
    EXPECT_EQ(list.selectedRow->entryIndex, 19) << "narrowed again: no buttons";
}

// ---- Pixels ---------------------------------------------------------------------------------

TEST_F(EntryViewTest, PaintDrawsTheBarTheFrameAndTheBody) {
    Show(
        "cat\x01"
        "a pet");
    HWND pane = AppGlobals::viewWindow;
    const int w = view().width;
    const int h = view().height;
    EXPECT_EQ(PanePixel(pane, 60, 18), 0x969696u) << "grey title bar";
    EXPECT_EQ(PanePixel(pane, 60, 21), 0xFFFFE4u) << "background";
    EXPECT_EQ(PanePixel(pane, w - 1, 100), 0x323232u) << "frame";
    EXPECT_EQ(PanePixel(pane, 50, h - 1), 0x323232u);

    // Some pixel of the title is white and some pixel of the body is in the body colour, and the
    // body starts no further left than x 7.
    bool whiteTitle = false;
    for (int x = 21; x < 60 && !whiteTitle; ++x) {
        for (int y = 2; y < 18 && !whiteTitle; ++y) whiteTitle = PanePixel(pane, x, y) == 0xFFFFFFu;
    }
    EXPECT_TRUE(whiteTitle);
    bool bodyColour = false;
    bool leftOfBody = false;
    for (int y = 22; y < 56; ++y) {
        for (int x = 1; x < 60; ++x) {
            if (PanePixel(pane, x, y) != 0x007979u) continue;
            bodyColour = true;
            if (x < 7) leftOfBody = true;
        }
    }
    EXPECT_TRUE(bodyColour);
    EXPECT_FALSE(leftOfBody);
}

// A short pane (a landscape screen with the keyboard shown) draws whole lines only: the line
// it would cut waits below the scroll-down arrow.
TEST_F(EntryViewTest, OnlyWholeLinesAreDrawn) {
    HWND pane = AppGlobals::viewWindow;
    Show(ManyLines(20));
    for (int h : {100, 107, 120}) {
        SCOPED_TRACE(h);
        view().Resize(h);
        view().Paint();
        const int lines = (h - 25) / 17;
        int lowestInk = -1;
        for (int y = 22; y < h - 1; ++y) {
            for (int x = 7; x < view().width - 21; ++x) {
                if (PanePixel(pane, x, y) == 0x007979u) lowestInk = y;
            }
        }
        EXPECT_GE(lowestInk, 22 + (lines - 1) * 17) << "the last whole line is drawn";
        EXPECT_LT(lowestInk, 22 + lines * 17) << "nothing of the next one";
    }
}

TEST_F(EntryViewTest, TheScrollArrowsShowOnlyWhenTheTextReachesBeyond) {
    HWND pane = AppGlobals::viewWindow;
    const int w = view().width;
    const int h = view().height;
    auto darkPixels = [&](int top) {
        int dark = 0;
        for (int y = top; y < top + 16; ++y) {
            for (int x = w - 17; x < w - 1; ++x) dark += PanePixel(pane, x, y) == 0 ? 1 : 0;
        }
        return dark;
    };
    Show(
        "cat\x01"
        "x");
    EXPECT_EQ(darkPixels(22), 0);
    EXPECT_EQ(darkPixels(h - 16), 0);
    Show(ManyLines(40));
    EXPECT_EQ(darkPixels(22), 0) << "at the top: no up arrow";
    EXPECT_GT(darkPixels(h - 16), 0) << "black down arrow";
    Tap(w - 10, h - 5);
    EXPECT_GT(darkPixels(22), 0);
}

}  // namespace

namespace {

// Japanese headwords are drawn from the glyph font, in the title and on the body's first line,
// exactly as the painter's glyph drawing draws them; the definition follows on the next line.
TEST_F(EntryViewTest, JapaneseHeadwordsComeFromTheGlyphFont) {
    const std::string folder = std::string(LEXIVANT_DEVICE_ROOT) + "/japanese/Font/";
    if (access((folder + "JPZK16.DOT").c_str(), R_OK) != 0) {
        GTEST_SKIP() << "no glyph fonts built under " << folder;
    }
    std::u16string path(folder.begin(), folder.end());
    AppGlobals::textPainter.OpenGlyphFonts(path.c_str());
    AppGlobals::sourceLanguage = kLanguageJapanese;
    AppGlobals::textLanguage = kLanguageJapanese;
    AppGlobals::wordList.paintLanguage = kLanguageJapanese;
    const char headword[] = "\x82\xa0\x82\xa2";  // あい in Shift_JIS
    Show(std::string(headword) +
         "\x01"
         "def");
    EXPECT_EQ(Text(), std::string(headword) + "\ndef\n");

    // The same glyphs drawn by the painter on a bitmap of the pane's colours.
    HWND pane = AppGlobals::viewWindow;
    HDC paneDc = GetDC(pane);
    HDC dc = CreateCompatibleDC(paneDc);
    HBITMAP bitmap = CreateCompatibleBitmap(paneDc, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 64, 64};
    HBRUSH background = CreateSolidBrush(RGB(255, 255, 228));
    FillRect(dc, &all, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 121, 121));
    AppGlobals::textPainter.DrawGlyphText(dc, 7, 22, headword, 4, kLanguageJapanese);
    int lit = 0;
    int differing = 0;
    for (int y = 22; y < 39; ++y) {
        for (int x = 7; x < 35; ++x) {
            COLORREF expected = GetPixel(dc, x, y);
            lit += expected == RGB(0, 121, 121) ? 1 : 0;
            uint32_t wanted =
                (GetRValue(expected) << 16) | (GetGValue(expected) << 8) | GetBValue(expected);
            differing += PanePixel(pane, x, y) != wanted ? 1 : 0;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(pane, paneDc);
    EXPECT_GT(lit, 20) << "the glyphs have pixels";
    EXPECT_EQ(differing, 0);

    int whiteInTitle = 0;
    for (int y = 2; y < 18; ++y) {
        for (int x = 21; x < 49; ++x) whiteInTitle += PanePixel(pane, x, y) == 0xFFFFFFu ? 1 : 0;
    }
    EXPECT_EQ(whiteInTitle, lit) << "the title shows the same glyphs in white";
    bool definition = false;
    for (int y = 39; y < 56 && !definition; ++y) {
        for (int x = 7; x < 40 && !definition; ++x) definition = PanePixel(pane, x, y) == 0x007979u;
    }
    EXPECT_TRUE(definition) << "the definition is drawn on the line below";
}

}  // namespace

namespace {

// Looking words up from Chinese. The body is drawn as the painter draws wrapped text, except that
// with a Korean target the lines after the Chinese headword come from the Korean glyph font: the
// pane must match, pixel for pixel, the painter's own drawing of each line on the cells and lines
// the wrapped text uses.
class ReverseBodyTest : public EntryViewTest {
protected:
    void SetUp() override {
        EntryViewTest::SetUp();
        AppGlobals::sourceLanguage = kLanguageChinese;
        AppGlobals::textLanguage = kLanguageChinese;
        AppGlobals::listLanguage = kLanguageChinese;
        AppGlobals::wordList.paintLanguage = kLanguageChinese;
    }

    // Draws on a bitmap of the pane's size and colours, then counts the body-box pixels where
    // the pane differs and those drawn in the body colour.
    void Compare(const std::function<void(HDC)>& draw, int* differing, int* lit) {
        HWND pane = AppGlobals::viewWindow;
        const int w = view().width;
        const int h = view().height;
        HDC paneDc = GetDC(pane);
        HDC dc = CreateCompatibleDC(paneDc);
        HBITMAP bitmap = CreateCompatibleBitmap(paneDc, w, h);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH background = CreateSolidBrush(RGB(255, 255, 228));
        FillRect(dc, &all, background);
        DeleteObject(background);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 121, 121));
        draw(dc);
        *differing = 0;
        *lit = 0;
        for (int y = 22; y < h - 1; ++y) {
            for (int x = 1; x < w - 21; ++x) {
                COLORREF expected = GetPixel(dc, x, y);
                *lit += expected == RGB(0, 121, 121) ? 1 : 0;
                uint32_t wanted =
                    (GetRValue(expected) << 16) | (GetGValue(expected) << 8) | GetBValue(expected);
                *differing += PanePixel(pane, x, y) != wanted ? 1 : 0;
            }
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(pane, paneDc);
    }

    static bool OpenKoreanFont() {
        const std::string folder = std::string(LEXIVANT_DEVICE_ROOT) + "/korean/Font/";
        if (access((folder + "KOZK16.DOT").c_str(), R_OK) != 0) return false;
        std::u16string path(folder.begin(), folder.end());
        AppGlobals::textPainter.OpenGlyphFonts(path.c_str());
        return true;
    }
};

const std::string kCat = "\xc3\xa8";                                // 猫 in GBK
const std::string kGoyangi = "\xb0\xed\xbe\xe7\xc0\xcc";            // 고양이 in EUC-KR
const std::string kSijakhada = "\xbd\xc3\xc0\xdb\xc7\xcf\xb4\xd9";  // 시작하다 in EUC-KR
const std::string kGae = "\xb0\xb3";                                // 개 in EUC-KR

TEST_F(ReverseBodyTest, KoreanWordsComeFromTheGlyphFontOnTheWrappedCells) {
    if (!OpenKoreanFont()) GTEST_SKIP() << "no Korean glyph font built";
    AppGlobals::targetLanguage = kLanguageKorean;
    // The text box is 130 pixels; a glyph takes 16 pixels, a letter 7: "고양이 (goyangi)" fits,
    // and "(sijakhada)" goes whole to the line after "시작하다 ".
    const std::string first = kGoyangi + " (goyangi)";
    const std::string second = kSijakhada + " (sijakhada)";
    Show(kCat + "\x01" + first + "\x05" + second);
    ASSERT_EQ(Text(), kCat + "\n" + first + "\n" + second + "\n");
    EXPECT_EQ(view().textHeight, 4u * 17);

    int differing = 0;
    int lit = 0;
    Compare(
        [&](HDC dc) {
            TextPainter& painter = AppGlobals::textPainter;
            painter.DrawWrappedText(dc, kCat.c_str(), 2, 7, 22, view().width - 21);
            painter.DrawGlyphText(dc, 7, 39, first.c_str(), int(first.size()), kLanguageKorean);
            painter.DrawGlyphText(dc, 7, 56, second.c_str(), 8 + 1, kLanguageKorean);
            painter.DrawGlyphText(dc, 7, 73, second.c_str() + 9, int(second.size()) - 9,
                                  kLanguageKorean);
        },
        &differing, &lit);
    EXPECT_GT(lit, 200) << "the headword, the hangul and the romanizations have pixels";
    EXPECT_EQ(differing, 0);
}

// Scrolled down into the body, the text from the scroll offset is glyph-drawn from the top line.
TEST_F(ReverseBodyTest, ScrolledKoreanBodiesStayInTheGlyphFont) {
    if (!OpenKoreanFont()) GTEST_SKIP() << "no Korean glyph font built";
    AppGlobals::targetLanguage = kLanguageKorean;
    std::string record = kCat + "\x01";
    for (int i = 0; i < 30; ++i) record += kGae + " (gae)" + (i + 1 < 30 ? "\x05" : "");
    Show(record);
    const int w = view().width;
    const int h = view().height;
    Tap(w - 10, h - 5);
    ASSERT_EQ(view().topLine, static_cast<uint32_t>((h / 17) / 2));
    const std::string text = Text();
    ASSERT_EQ(view().topOffset, 3u + (view().topLine - 1) * 9) << "each word line is 9 bytes";

    int differing = 0;
    int lit = 0;
    Compare(
        [&](HDC dc) {
            // Whole lines only, as many as the pane shows.
            int y = 22;
            size_t at = view().topOffset;
            for (int k = 0; k < view().VisibleLines() && at < text.size(); ++k, at += 9, y += 17) {
                AppGlobals::textPainter.DrawGlyphText(dc, 7, y, text.c_str() + at, 8,
                                                      kLanguageKorean);
            }
        },
        &differing, &lit);
    EXPECT_GT(lit, 200);
    EXPECT_EQ(differing, 0);
}

// Other targets keep the wrapped drawing of the whole text: Western bodies, and Japanese ones,
// which are GB2312 kana.
TEST_F(ReverseBodyTest, OtherTargetsDrawTheWholeTextWrapped) {
    OpenKoreanFont();
    struct Case {
        int32_t target;
        std::string body;
    };
    const Case cases[] = {
        {kLanguageWestern,
         "cat n.\x05"
         "puss"},
        {kLanguageJapanese,
         "\xa4\xcd\xa4\xb3\x05\xa4\xcd\xa4\xb3\xa4\xcd\xa4\xb3\xa4\xcd\xa4\xb3"
         "\xa4\xcd\xa4\xb3\xa4\xcd\xa4\xb3"},  // ねこ, then a line that wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        AppGlobals::targetLanguage = c.target;
        Show(kCat + "\x01" + c.body);
        const std::string text = Text();
        int differing = 0;
        int lit = 0;
        Compare(
            [&](HDC dc) {
                AppGlobals::textPainter.DrawWrappedText(dc, text.c_str(), int(text.size()), 7, 22,
                                                        view().width - 21);
            },
            &differing, &lit);
        EXPECT_GT(lit, 20);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
