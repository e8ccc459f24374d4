// The key map: how a cell reads, how many pages a text gives, the page-switch cycle and what
// each key sends to the input line.
#include <cstring>

#include "KeyboardTestSupport.h"

namespace keyboard_tests {
namespace {

struct CellCase {
    std::string cell;
    std::string text;  // what KeyText gives for it
};

// A bar in the first byte marks a special cell: digits 0 to 4 give the bytes 1 to 5, and another
// second byte gives no key. Without it, a bar in the second byte means a one-byte key, and
// anything else is a two-byte key.
TEST_F(KeyboardTest, CellsDecodeByTheirBars) {
    const CellCase cases[] = {
        {"|0", "\x01"},
        {"|1", "\x02"},
        {"|2", "\x03"},
        {"|3", "\x04"},
        {"|4", "\x05"},
        {"||", ""},
        {"|5", ""},
        {"|a", ""},
        {"x|", "x"},
        {"ab", "ab"},
        {"\xA7\xD1", "\xA7\xD1"},
        {"\xE9|", "\xE9"},
    };
    Page page;
    for (size_t i = 0; i < std::size(cases); ++i) page.Set(0, static_cast<int>(i), cases[i].cell);
    keyboard().SetLayout(page.Bytes().c_str());
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(std::string(keyboard().KeyText(0, static_cast<int>(i))), cases[i].text)
            << "cell " << i << " \"" << cases[i].cell << "\"";
    }
}

// A page takes 42 cells of two bytes, so the cell at a row and column starts at byte 84 * page + 2
// * (14 * row + column), and the z is byte 84.
TEST_F(KeyboardTest, CellsAtOrPastTheEndOfTheTextAreEmpty) {
    // 85 bytes: page 1 holds a single byte, whose cell has no second byte.
    keyboard().SetLayout((FilledText(84) + "z").c_str());
    keyboard().currentPage = 1;
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "z");
    EXPECT_EQ(std::string(keyboard().KeyText(0, 1)), "");
    keyboard().currentPage = 7;  // far past the text
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "");
}

TEST_F(KeyboardTest, WithoutALayoutEveryKeyIsEmpty) {
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "");
    AttachLine();
    keyboard().PressKey(0, 0, nullptr);
    EXPECT_EQ(Typed(), "");
}

struct LengthCase {
    size_t length;
    LanguageMode mode;
    uint32_t lastPage;
};

TEST_F(KeyboardTest, LastPageFollowsTheLength) {
    // Outside Russian the last page is length / 84 rounded down, in Russian length / 168: 512
    // bytes give 6 and 3. A Western text of exactly 168 bytes therefore has a last page with no
    // cell in it.
    const LengthCase cases[] = {
        {84, kLanguageWestern, 1},  {167, kLanguageWestern, 1},  {168, kLanguageWestern, 2},
        {200, kLanguageWestern, 2}, {226, kLanguageWestern, 2},  {512, kLanguageWestern, 6},
        {167, kLanguageRussian, 0}, {168, kLanguageRussian, 1},  {335, kLanguageRussian, 1},
        {512, kLanguageRussian, 3}, {226, kLanguageJapanese, 2},
    };
    for (const LengthCase& c : cases) {
        // Each case starts the program afresh, and the mode comes before SetLayout because the
        // page count it stores depends on the mode.
        SetUp();
        UseMode(c.mode);
        keyboard().SetLayout(FilledText(c.length).c_str());
        EXPECT_EQ(keyboard().lastPage, c.lastPage) << c.length << " bytes, mode " << c.mode;
    }
}

TEST_F(KeyboardTest, TextShorterThanAPageIsIgnoredAndTheEarlierLayoutStays) {
    keyboard().SetLayout(FilledText(200).c_str());
    // 83 bytes are one short of a page, so this call must leave the 200-byte text and its last
    // page of 2.
    keyboard().SetLayout(FilledText(83).c_str());
    EXPECT_EQ(keyboard().lastPage, 2u);
    keyboard().currentPage = 2;
    // Letters repeat every 26 cells and 84 % 26 is 6, hence G.
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "G") << "cell 84 of the 200-byte text";

    SetUp();
    keyboard().SetLayout(FilledText(83).c_str());
    EXPECT_EQ(keyboard().layout, nullptr);
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "");
}

// Which keys of page 2 hold a key, for texts that end inside it.
TEST_F(KeyboardTest, LastPageHoldsOnlyTheKeysTheTextReaches) {
    // Page 2 starts at byte 168 and its row 2 at 168 + 56 = 224, so 226 bytes end just after the
    // first key of that row.
    keyboard().SetLayout(FilledText(226).c_str());
    keyboard().currentPage = 2;
    for (int column = 0; column < 14; ++column) EXPECT_NE(*keyboard().KeyText(0, column), 0);
    EXPECT_NE(*keyboard().KeyText(1, 13), 0);
    EXPECT_NE(*keyboard().KeyText(2, 0), 0) << "bytes 224 and 225";
    EXPECT_EQ(*keyboard().KeyText(2, 1), 0);

    // With 200 bytes the last whole cell is number 15 of the page, row 1 column 1. Page 2 is not
    // chosen again: the checks rely on SetLayout keeping the current page.
    keyboard().SetLayout(FilledText(200).c_str());
    EXPECT_NE(*keyboard().KeyText(1, 1), 0) << "bytes 198 and 199";
    EXPECT_EQ(*keyboard().KeyText(1, 2), 0);
}

// The text is 84 + 84 + 4 = 172 bytes, so the last page is 2 and ends before the bottom row; its
// switch has to sit in row 0, which is why the third step presses another cell. The fourth step
// shows that the cycle starts again.
TEST_F(KeyboardTest, PageSwitchCyclesThroughEveryPageAndBack) {
    AttachKeyboard();
    std::string text = Page().Set(2, 0, "|2").Set(0, 0, "a|").Bytes();
    text += Page().Set(2, 0, "|2").Set(0, 0, "b|").Bytes();
    text += "c||2";  // page 2: row 0 column 0 a key, column 1 the page switch
    keyboard().SetLayout(text.c_str());
    ASSERT_EQ(keyboard().lastPage, 2u);
    const struct {
        int row, column;
        uint32_t pageAfter;
        const char* firstKey;
    } steps[] = {{2, 0, 1, "b"}, {2, 0, 2, "c"}, {0, 1, 0, "a"}, {2, 0, 1, "b"}};
    for (const auto& step : steps) {
        keyboard().PressKey(step.row, step.column, nullptr);
        EXPECT_EQ(keyboard().CurrentPage(), step.pageAfter);
        EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), step.firstKey);
    }
}

TEST_F(KeyboardTest, RussianTextOfTwoPagesCyclesTwoPages) {
    UseMode(kLanguageRussian);
    // 168 bytes give a last page of 1 in Russian; in the Western mode they would give 2 and a
    // third press would be needed to come round.
    std::string text = Page().Set(2, 0, "|2").Bytes() + Page().Set(2, 0, "|2").Bytes();
    keyboard().SetLayout(text.c_str());
    keyboard().PressKey(2, 0, nullptr);
    EXPECT_EQ(keyboard().CurrentPage(), 1u);
    keyboard().PressKey(2, 0, nullptr);
    EXPECT_EQ(keyboard().CurrentPage(), 0u);
}

// What each kind of key sends, read back from the input line in the Western mode.
TEST_F(KeyboardTest, KeysSendTheirCharacters) {
    AttachLine();
    AttachKeyboard();
    Page page;
    page.Set(0, 0, "x|").Set(0, 1, "ab").Set(0, 2, "|4").Set(0, 3, "|3").Set(0, 4, "|0");
    page.Set(0, 5, "|1").Set(0, 6, "||");
    keyboard().SetLayout(page.Bytes().c_str());
    RECT rect{};
    // The presses share one line, so each expected text carries on from the one before: the first
    // Backspace removes the space, the second the b of ab.
    const struct {
        int column;
        const char* after;
    } presses[] = {{0, "x"},   {1, "xab"}, {2, "xab"} /* 0x05: no text */, {3, "xab "}, {4, "xab"},
                   {6, "xab"}, {4, "xa"}};
    for (const auto& press : presses) {
        keyboard().KeyRect(0, press.column, &rect);
        keyboard().PressKey(0, press.column, &rect);
        EXPECT_EQ(Typed(), press.after) << "after column " << press.column;
    }
    // Checked before the press, so that the 1 below can come only from Enter.
    EXPECT_EQ(AppGlobals::inputLine.highlighted, 0);
    keyboard().PressKey(0, 5, &rect);
    EXPECT_EQ(AppGlobals::inputLine.highlighted, 1) << "Enter reaches the line as 13";
    EXPECT_EQ(keyboard().CurrentPage(), 0u) << "no key but the page switch turns the page";
}

// The pinyin layout of the Chinese direction beside the pair's own: each keeps its page while
// the other is in use, the pinyin one counts its pages as outside Russian and draws as Western,
// and taps type in the Chinese direction only on it.
TEST_F(KeyboardTest, ChineseLayoutChangesPlacesWithThePairsOwn) {
    UseMode(kLanguageRussian);
    AttachLine();
    AttachKeyboard();
    const std::string russian = Page().Set(2, 0, "|2").Set(0, 0, "\xA7\xD1").Bytes() +
                                Page().Set(2, 0, "|2").Set(0, 0, "\xA7\xB1").Bytes();
    keyboard().SetLayout(russian.c_str());
    const std::string pinyin = Page().Set(2, 0, "|2").Set(0, 0, "n|").Set(2, 9, "\t|").Bytes() +
                               Page().Set(2, 0, "|2").Set(0, 0, "N|").Bytes();
    keyboard().SetChineseLayout(pinyin.c_str());
    ASSERT_TRUE(keyboard().HasChineseLayout());
    // Turning to page 1 gives the Russian layout a page to remember that differs from the 0 the
    // pinyin one starts on.
    keyboard().PressKey(2, 0, nullptr);
    ASSERT_EQ(keyboard().CurrentPage(), 1u);
    const int32_t russianLanguage = keyboard().language;

    UseMode(kLanguageChinese);
    keyboard().UseChineseLayout(true);
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "n");
    EXPECT_EQ(keyboard().CurrentPage(), 0u);
    EXPECT_EQ(keyboard().lastPage, 2u) << "168 bytes outside Russian: three pages";
    EXPECT_EQ(keyboard().language, kLanguageWestern);
    EXPECT_EQ(std::string(keyboard().KeyText(2, 9)), "\t");
    keyboard().PressKey(2, 0, nullptr);
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "N");
    // Set to 1 as a probe: a tap that is taken clears it, one that is ignored leaves it.
    AppGlobals::wordList.textFromList = 1;
    keyboard().Tap(5, 5);
    EXPECT_EQ(AppGlobals::wordList.textFromList, 0) << "the tap is taken in the Chinese direction";

    UseMode(kLanguageRussian);
    keyboard().UseChineseLayout(false);
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "\xA7\xB1") << "the Russian second page";
    EXPECT_EQ(keyboard().lastPage, 1u);
    EXPECT_EQ(keyboard().language, russianLanguage);
    keyboard().UseChineseLayout(true);
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "N") << "the pinyin second page";
}

TEST_F(KeyboardTest, WithoutAChineseLayoutTheChineseDirectionKeepsTheKeysIdle) {
    AttachKeyboard();
    const std::string own = Page().Set(0, 0, "a|").Bytes();
    keyboard().SetLayout(own.c_str());
    keyboard().SetChineseLayout(std::string(83, 'x').c_str());  // less than a page: no layout
    EXPECT_FALSE(keyboard().HasChineseLayout());
    UseMode(kLanguageChinese);
    keyboard().UseChineseLayout(true);
    // The pair's own keys stay on show, since there is no pinyin layout to change to.
    EXPECT_EQ(std::string(keyboard().KeyText(0, 0)), "a");
    AppGlobals::wordList.textFromList = 1;
    keyboard().Tap(5, 5);
    EXPECT_EQ(AppGlobals::wordList.textFromList, 1) << "taps are ignored there";
}

TEST_F(KeyboardTest, TwoByteCellSendsLeadThenTrailByte) {
    UseMode(kLanguageRussian);
    AttachLine();
    // In the second cell the trail byte equals the lead byte, so the line must tell them apart by
    // position, not by value.
    keyboard().SetLayout(Page().Set(0, 0, "\xA7\xD1").Set(0, 1, "\xA7\xA7").Bytes().c_str());
    keyboard().PressKey(0, 0, nullptr);
    keyboard().PressKey(0, 1, nullptr);
    // The line takes a trail byte only after the lead 0xA7, so both arrived in order.
    EXPECT_EQ(Typed(), "\xA7\xD1\xA7\xA7");
}

}  // namespace
}  // namespace keyboard_tests
