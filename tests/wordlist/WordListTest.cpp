// The word list driven in-process on hand-written dictionaries: rebuilds, moves, paging,
// eviction, selection by row and by tap, the pane's pixels, resizing, and Chinese input mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wordlist/PaneFixture.h"

namespace {

using panes::Headword;
using panes::NumberedRecords;

// The cached rows in list order. top, selected and lastVisible are positions in indexes, not entry
// numbers: with rows 11 to 39 cached, top 17 means entry 28. They stay -1 when the list's pointer
// matches no cached row.
struct ListShape {
    std::vector<int> indexes;
    int top = -1;
    int selected = -1;
    int lastVisible = -1;
};

// Walks from the row after the start sentinel up to the end sentinel, so neither is counted. It
// also checks rowCount against the rows it met, on behalf of each test that calls it.
ListShape Shape() {
    const WordList& list = AppGlobals::wordList;
    ListShape shape;
    int position = 0;
    for (const ListRow* row = list.startSentinel.next; row != &list.endSentinel;
         row = row->next, ++position) {
        shape.indexes.push_back(row->entryIndex);
        if (row == list.topRow) shape.top = position;
        if (row == list.selectedRow) shape.selected = position;
        if (row == list.lastVisibleRow) shape.lastVisible = position;
    }
    EXPECT_EQ(position, list.rowCount);
    return shape;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> indexes;
    for (int i = first; i <= last; ++i) indexes.push_back(i);
    return indexes;
}

int SelectedIndex() {
    const ListRow* row = AppGlobals::wordList.selectedRow;
    return row != nullptr ? row->entryIndex : -1;
}

// Starts each test with entries w000 to w099 and both panes attached. An entry's number equals the
// digits in its headword.
class WordListTest : public panes::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        OpenMain(NumberedRecords(100));
        CreatePanes();
        // Many numbers expected below rest on a 12-row page, so another page size stops the test
        // here, before its body runs.
        ASSERT_EQ(list().visibleRows, 12);
    }
    static WordList& list() { return AppGlobals::wordList; }
    static void Search(const std::string& text) { list().Search(text.c_str()); }
};

// ---- Rebuilds -------------------------------------------------------------------------------

TEST_F(WordListTest, RebuildsFromTheNearestHeadwordWithoutSelecting) {
    // R is the 12 rows of a page. An exact match comes on top of those, so w040 gives 13 rows, 40
    // to 52, while w040a starts after its nearest lower entry and gives 12, 41 to 52.
    struct Case {
        const char* text;
        int first;
        int last;
    } cases[] = {
        {"w040", 40, 52},   // exact: the match and R rows after it
        {"w040a", 41, 52},  // missing: R rows after the nearest entry below
        {"", 0, 11},        // empty: the first R entries
        {"a", 0, 11},       // before every headword: from the first entry
        {"w000a", 1, 12},   // just after the first headword: the lookup reports entry 0 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Search(c.text);
        ListShape shape = Shape();
        EXPECT_EQ(shape.indexes, Range(c.first, c.last));
        EXPECT_EQ(shape.top, -1);
        EXPECT_EQ(shape.selected, -1);
        EXPECT_EQ(shape.lastVisible, -1);
        EXPECT_EQ(list().refillPending, 0);
    }
    Search("w040");
    EXPECT_STREQ(list().startSentinel.next->headword, "w040");
    // The row keeps the record's closing 0x02 0x02. The literal is split before "def" because
    // those letters are hex digits and would be read into the \x01 escape.
    EXPECT_STREQ(list().startSentinel.next->recordText,
                 "w040\x01"
                 "def 040\x02\x02");
}

TEST_F(WordListTest, AnUnchangedTextReadsNothingAndALongTextIsNeverStored) {
    Search("w040");
    // Closing the dictionary is the probe here: a search that reads it now gets nothing and
    // empties the list, so rows that survive show that nothing was read.
    AppGlobals::mainDictionary.Close();
    Search("w040");
    EXPECT_EQ(Shape().indexes, Range(40, 52)) << "the same text must not read the dictionary";

    // refillPending forces the rebuild even for the same text; the closed reader gives nothing.
    list().refillPending = 1;
    Search("w040");
    EXPECT_TRUE(Shape().indexes.empty());

    OpenMain(NumberedRecords(100));
    std::string longText = "w040" + std::string(27, 'x');  // 31 bytes, a full line: stored
    Search(longText);
    EXPECT_EQ(Shape().indexes, Range(41, 52));
    AppGlobals::mainDictionary.Close();
    Search(longText);
    EXPECT_EQ(Shape().indexes, Range(41, 52)) << "a full line's text is stored like any other";
    OpenMain(NumberedRecords(100));
    longText += "x";  // 32 bytes: more than a line holds
    Search(longText);
    AppGlobals::mainDictionary.Close();
    Search(longText);
    EXPECT_TRUE(Shape().indexes.empty()) << "a longer text is searched again every time";
}

// The list ends at the last entry and is not filled up from above: w095 gives only 95 to 99. A
// text past every headword is the exception and gets the whole last page, 88 to 99.
TEST_F(WordListTest, NearTheEndRowsRunFromTheNearestEntryToTheLastWithoutRepeats) {
    struct Case {
        const char* text;
        int first;
    } cases[] = {
        {"w095", 95},   // exact within the last page
        {"w095a", 96},  // missing within the last page
        {"w099", 99},   // the last entry itself
        {"x", 88},      // after every headword: the last page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Search(c.text);
        EXPECT_EQ(Shape().indexes, Range(c.first, 99));
        // The input line's repaint selects the top row: the searched entry, not one above it.
        list().SelectRow(0);
        EXPECT_EQ(SelectedIndex(), c.first);
    }
}

TEST_F(WordListTest, AShortDictionaryFillsWhatItHas) {
    OpenMain(NumberedRecords(5));
    Search("");
    EXPECT_EQ(Shape().indexes, Range(0, 4));
    list().SelectRow(0);
    ListShape shape = Shape();
    EXPECT_EQ(shape.top, 0);
    EXPECT_EQ(shape.lastVisible, 4);
    Search("w002");
    EXPECT_EQ(Shape().indexes, Range(2, 4));
}

// ---- Moves and pages -----------------------------------------------------------------------

TEST_F(WordListTest, MovesWithoutSelectionStartAtThePageEdges) {
    // Entries 40 to 52 are cached but only 40 to 51 are visible, so a move up without a selection
    // lands on 51, not on the last cached row.
    Search("w040");
    list().MoveUp(false);
    EXPECT_EQ(SelectedIndex(), 51) << "up selects the last visible row";
    Search("w041");
    list().MoveDown(false);
    EXPECT_EQ(SelectedIndex(), 41) << "down selects the top row";
    EXPECT_EQ(Shape().top, 0);
}

TEST_F(WordListTest, MovesPastTheCacheReadOneEntryAndScrollByOneRow) {
    Search("w050");  // 50 .. 62 cached, 50 .. 61 visible
    list().SelectRow(0);
    // No row is cached above 50, so entry 49 is read and put in front. It becomes the top row, and
    // the page now ends at entry 60, position 11.
    EXPECT_EQ(list().MoveUp(false), 1);
    ListShape shape = Shape();
    EXPECT_EQ(shape.indexes, Range(49, 62));
    EXPECT_EQ(shape.top, 0);
    EXPECT_EQ(shape.selected, 0);
    EXPECT_EQ(shape.lastVisible, 11);

    list().SelectRow(11);  // entry 60, the last visible row; 61 and 62 are cached below
    list().MoveDown(false);
    shape = Shape();
    EXPECT_EQ(shape.indexes, Range(49, 62)) << "a cached row below is used without a read";
    EXPECT_EQ(SelectedIndex(), 61);
    EXPECT_EQ(shape.top, 1);
    EXPECT_EQ(shape.lastVisible, 12);
    // The first move takes cached entry 62; the second runs out of rows and reads 63. The page
    // follows by one row each time, so top goes from position 1 to 3.
    list().MoveDown(false);
    list().MoveDown(false);
    shape = Shape();
    EXPECT_EQ(shape.indexes, Range(49, 63));
    EXPECT_EQ(SelectedIndex(), 63);
    EXPECT_EQ(shape.lastVisible, 14);
    EXPECT_EQ(shape.top, 3);
}

TEST_F(WordListTest, MovesStopAtBothEndsOfTheDictionary) {
    Search("");
    list().SelectRow(0);
    // The selection can't go above entry 0, yet the result is 1 and the row still reaches the
    // input line and the view. So 1 does not mean that the selection changed.
    EXPECT_EQ(list().MoveUp(true), 1);
    EXPECT_EQ(Shape().indexes, Range(0, 11));
    EXPECT_EQ(SelectedIndex(), 0);
    EXPECT_EQ(InputText(), "w000") << "the same row is handed on again";
    EXPECT_EQ(list().textFromList, 1);
    EXPECT_STREQ(AppGlobals::entryView.title, "w000");

    Search("w098");
    list().SelectRow(1);
    EXPECT_EQ(list().MoveDown(true), 1);
    EXPECT_EQ(Shape().indexes, Range(98, 99));
    EXPECT_EQ(SelectedIndex(), 99);
}

TEST_F(WordListTest, AnEmptyCacheRefusesMovesAndPagingOnlyNotifies) {
    AppGlobals::mainDictionary.Close();
    // Forces a rebuild, which finds the dictionary closed and leaves no rows, whatever text the
    // list last stored.
    list().refillPending = 1;
    Search("");
    EXPECT_EQ(list().MoveUp(true), 0);
    EXPECT_EQ(list().MoveDown(true), 0);
    EXPECT_EQ(list().textFromList, 0);
    EXPECT_EQ(list().PageDown(), 1);
    // With nothing selected and an empty input line the view shows its banner.
    EXPECT_STREQ(AppGlobals::entryView.text, EntryView::kEnglishBanner);
}

TEST_F(WordListTest, ShortPageGrowsUpwardInsteadOfHidingRows) {
    Search("w096");  // 96 .. 99
    list().SelectRow(0);
    // Each move reads one entry above, 95 and then 94. Six rows still fit the 12-row page, so the
    // last visible row goes on being the last cached one.
    list().MoveUp(false);
    list().MoveUp(false);
    ListShape shape = Shape();
    EXPECT_EQ(shape.indexes, Range(94, 99));
    EXPECT_EQ(shape.top, 0);
    EXPECT_EQ(shape.selected, 0);
    EXPECT_EQ(shape.lastVisible, 5) << "every cached row stays on the page";
}

TEST_F(WordListTest, FortyMovesDownKeepTwentyNineRows) {
    Search("");
    // The first move only selects entry 0, so 40 moves end on 39. With 29 rows kept, the cache
    // starts at 11, and the page shows 28 to 39, which are positions 17 to 28.
    for (int i = 0; i < 40; ++i) {
        list().MoveDown(false);
        ASSERT_LE(list().rowCount, WordList::kMaxRows);
    }
    ListShape shape = Shape();
    EXPECT_EQ(shape.indexes, Range(11, 39));
    EXPECT_EQ(SelectedIndex(), 39);
    EXPECT_EQ(shape.lastVisible, 28);
    EXPECT_EQ(shape.top, 17);
    // 39 moves reach entry 0 and the fortieth stays there.
    for (int i = 0; i < 40; ++i) list().MoveUp(false);
    shape = Shape();
    EXPECT_EQ(shape.indexes, Range(0, 28)) << "moving back evicts at the bottom";
    EXPECT_EQ(SelectedIndex(), 0);
    EXPECT_EQ(shape.top, 0);
}

TEST_F(WordListTest, PagesMoveOneRowLessThanAPage) {
    Search("");
    list().SelectRow(0);
    EXPECT_EQ(list().PageDown(), 1);
    EXPECT_EQ(SelectedIndex(), 11);
    list().PageDown();
    EXPECT_EQ(SelectedIndex(), 22);
    list().PageUp();
    EXPECT_EQ(SelectedIndex(), 11);
    // A page move is a move: the line takes the headword, so its repaint keeps the selection.
    EXPECT_EQ(list().textFromList, 1);
    EXPECT_STREQ(static_cast<const char*>(AppGlobals::inputLine.Text()), "w011");
    EXPECT_STREQ(AppGlobals::entryView.title, "w011");

    Search("w050");
    // Eleven steps again, but the first one only selects the top row, 50, so the selection ends on
    // 60 instead of 61.
    list().PageDown();
    EXPECT_EQ(SelectedIndex(), 60) << "from no selection: the row above the last visible one";
}

TEST_F(WordListTest, SelectRowChecksItsRange) {
    Search("w040");
    // Rows count from the top of the page, 0 to 11. Row 12 is refused although entry 52 is cached.
    EXPECT_EQ(list().SelectRow(12), 0);
    EXPECT_EQ(list().SelectRow(-1), 0);
    EXPECT_EQ(SelectedIndex(), -1);
    EXPECT_EQ(list().SelectRow(11), 1);
    EXPECT_EQ(SelectedIndex(), 51);
    EXPECT_STREQ(AppGlobals::entryView.title, "w051");

    Search("w098");  // two rows
    AppGlobals::entryView.ShowEntry("w000\x01x\x02\x02");
    // Row 4 is within the page but past the two rows of the list, so the call returns 1 and
    // selects nothing.
    EXPECT_EQ(list().SelectRow(4), 1);
    EXPECT_EQ(SelectedIndex(), -1);
    EXPECT_STREQ(AppGlobals::entryView.text, EntryView::kEnglishBanner)
        << "nothing selected and an empty input line: the view is emptied";
}

// Rows are built directly here, without a window or a dictionary. A headword keeps at most 31
// bytes; with true as the last argument the cut respects two-byte characters, so 20 of them (40
// bytes) become 15 (30 bytes) instead of ending in half a character.
TEST(ListRowTest, LongHeadwordsAreCutAtAWholeCharacter) {
    std::string latin(40, 'a');
    ListRow western((latin + "\x01"
                             "def")
                        .c_str(),
                    3, false);
    EXPECT_EQ(std::string(western.headword), std::string(31, 'a'));
    EXPECT_EQ(std::string(western.recordText), latin +
                                                   "\x01"
                                                   "def");

    std::string letters;
    for (int i = 0; i < 20; ++i) letters += "\xa7\xd1";
    ListRow cyrillic((letters + "\x01").c_str(), 3, true);
    EXPECT_EQ(std::string(cyrillic.headword), letters.substr(0, 30));

    ListRow noSeparator("abc", 0, false);
    EXPECT_STREQ(noSeparator.headword, "abc");
    ListRow overlong(std::string(3000, 'b').c_str(), 0, false);
    EXPECT_EQ(std::strlen(overlong.recordText), static_cast<size_t>(ListRow::kRecordLimit));
}

// ---- The pane -----------------------------------------------------------------------------

TEST_F(WordListTest, AttachTakesThePaneGeometry) {
    // On the 240-pixel screen the pane is (240 - 3) / 3 = 79 wide. The row area gives up 2 pixels
    // at the right and 16 at the bottom, where the page buttons go: 79 - 2 = 77 and 245 - 16 =
    // 229.
    EXPECT_EQ(list().width, 79);
    EXPECT_EQ(list().height, 245);
    EXPECT_EQ(list().listArea.right, 77);
    EXPECT_EQ(list().listArea.bottom, 229);
    EXPECT_EQ(list().paintLanguage, AppGlobals::listLanguage);
}

TEST_F(WordListTest, TheSelectedRowIsABlackBarEighteenPixelsHigh) {
    HWND pane = AppGlobals::listWindow;
    Search("");
    // Rows are 19 pixels apart and start at y 2, so row 2 begins at 2 + 2 * 19 = 40. The bar is 18
    // high, which leaves y 58 white before the next row.
    list().SelectRow(2);  // y 40 .. 57
    const int x = 70;     // right of the headword's text
    EXPECT_EQ(PanePixel(pane, x, 39), 0xFFFFFFu);
    EXPECT_EQ(PanePixel(pane, x, 40), 0x000000u);
    EXPECT_EQ(PanePixel(pane, x, 57), 0x000000u);
    EXPECT_EQ(PanePixel(pane, x, 58), 0xFFFFFFu);
    EXPECT_EQ(PanePixel(pane, 0, 45), 0x000000u) << "the bar covers the frame's left edge";
    EXPECT_EQ(PanePixel(pane, 76, 45), 0x000000u);
    EXPECT_EQ(PanePixel(pane, 77, 45), 0xFFFFFFu);
    EXPECT_EQ(PanePixel(pane, 78, 45), 0xABABABu) << "grey frame";
}

TEST_F(WordListTest, PageButtonsAppearOnlyWithAFullPage) {
    HWND pane = AppGlobals::listWindow;
    Search("");
    // y 238 lies below the row area, which ends at 229. The up button ends at x 38 and the down
    // button starts at 40, with the divider between them.
    EXPECT_EQ(PanePixel(pane, 5, 238), 0xC8C8C8u);
    EXPECT_EQ(PanePixel(pane, 39, 238), 0xFFFFFFu) << "white divider";
    EXPECT_EQ(PanePixel(pane, 45, 238), 0xC8C8C8u);
    EXPECT_EQ(list().pageDownArea.left, 40);
    EXPECT_EQ(list().pageUpArea.right, 38);

    Search("w095");
    EXPECT_EQ(PanePixel(pane, 5, 238), 0xFFFFFFu);
    EXPECT_EQ(PanePixel(pane, 45, 238), 0xFFFFFFu);
    // Where no button is drawn, a tap pages nothing.
    list().SelectRow(2);
    // Entry 97 has rows on both sides, so a page turn in either direction would change the
    // selection.
    ASSERT_EQ(SelectedIndex(), 97);
    for (int x : {5, 45}) {
        SendMessageW(pane, WM_LBUTTONDOWN, 0, MAKELPARAM(x, 238));
        SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(x, 238));
        EXPECT_EQ(SelectedIndex(), 97) << "a tap at x " << x;
    }
}

TEST_F(WordListTest, TapsSelectRowsTurnPagesAndFillTheInputLine) {
    HWND pane = AppGlobals::listWindow;
    Search("w040");
    // With 19 pixels to a row from y 2, y 20 is the last pixel of row 0, y 21 the first of row 1,
    // and y 211 the first of row 11, entry 51.
    struct Tap {
        int x, y;
        int selected;
    } taps[] = {
        {10, 2, 40},        {10, 20, 40}, {10, 21, 41}, {10, 39, 41},
        {76, 230 - 19, 51}, {77, 60, 51},  // x >= width - 2 misses the rows: the selection stays
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(testing::Message() << tap.x << "," << tap.y);
        // Cleared before each tap so that the flag can only come from this one, including the tap
        // that misses the rows and hands on the row already selected.
        list().textFromList = 0;
        SendMessageW(pane, WM_LBUTTONDOWN, 0, MAKELPARAM(tap.x, tap.y));
        EXPECT_EQ(SelectedIndex(), tap.selected);
        EXPECT_EQ(list().textFromList, 1);
        EXPECT_EQ(InputText(), Headword(tap.selected));
    }
    // x 50 is on the page-down button: 51 + 11 = 62. The tap at x 5 then pages up by the same 11
    // rows.
    SendMessageW(pane, WM_LBUTTONDOWN, 0, MAKELPARAM(50, 238));
    EXPECT_EQ(SelectedIndex(), 62);
    EXPECT_EQ(InputText(), "w062");
    SendMessageW(pane, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 238));
    EXPECT_EQ(SelectedIndex(), 51);
}

TEST_F(WordListTest, ATapWithoutSelectionLeavesTheInputLine) {
    Search("w040");
    AppGlobals::inputLine.SetText("typed");
    // x 78 is past the row area, so nothing gets selected. The tap still sets textFromList, but
    // with no row to hand on it leaves the typed text.
    SendMessageW(AppGlobals::listWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(78, 100));
    EXPECT_EQ(list().textFromList, 1);
    EXPECT_EQ(SelectedIndex(), -1);
    EXPECT_EQ(InputText(), "typed");
}

TEST_F(WordListTest, ResizingKeepsThePlaceAndTheSelection) {
    Search("");
    // The first move selects entry 0 and the other 14 reach entry 14, so the page shows 3 to 14.
    for (int i = 0; i < 15; ++i) list().MoveDown(false);
    ASSERT_EQ(list().topRow->entryIndex, 3);
    ASSERT_EQ(SelectedIndex(), 14);
    // Nine rows from top entry 3 would end at 11 and hide the selection, so the page moves to 6 to
    // 14.
    list().Resize(191);  // the keyboard shown: 9 rows
    EXPECT_EQ(list().visibleRows, 9);
    EXPECT_EQ(list().height, 191);
    EXPECT_EQ(list().listArea.bottom, 175);
    EXPECT_EQ(SelectedIndex(), 14) << "the selection stays";
    EXPECT_EQ(list().topRow->entryIndex, 6) << "and on the page, as its last row";
    EXPECT_EQ(list().lastVisibleRow->entryIndex, 14);
    RECT place = PlaceInParent(AppGlobals::listWindow);
    EXPECT_EQ(place.left, 1);
    EXPECT_EQ(place.top, 22);
    EXPECT_EQ(place.bottom - place.top, 191);
    list().Resize(245);  // hidden again: the top row stays, rows are read to fill the page
    // Twelve rows from entry 6 end at 17, and nothing past 14 was cached, so entries 15 to 17 have
    // to be read.
    EXPECT_EQ(list().topRow->entryIndex, 6);
    EXPECT_EQ(SelectedIndex(), 14);
    EXPECT_EQ(list().lastVisibleRow->entryIndex, 17);

    // A list with no selection keeps its rows.
    Search("w050");
    list().Resize(191);
    list().Resize(245);
    EXPECT_EQ(Shape().indexes, Range(50, 62));
    EXPECT_EQ(SelectedIndex(), -1);
}

TEST_F(WordListTest, SetVisibleHidesAndShowsThePane) {
    list().SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(AppGlobals::listWindow));
    // Hiding twice still takes only one call to show the pane again.
    list().SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(AppGlobals::listWindow));
    list().SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(AppGlobals::listWindow));
}

// ---- Chinese input mode --------------------------------------------------------------------

class ChineseInputTest : public WordListTest {
protected:
    // The base SetUp starts a fresh program, so the language is set after it.
    void SetUp() override {
        WordListTest::SetUp();
        AppGlobals::sourceLanguage = kLanguageChinese;
    }
};

// 啊 爱 安 in GBK, in that order.
const char kAh[] = "\xb0\xa1";
const char kLove[] = "\xb0\xae";
const char kPeace[] = "\xb0\xb2";

TEST_F(ChineseInputTest, EnglishTargetRowsAreTheRecordsAsStored) {
    AppGlobals::targetLanguage = kLanguageWestern;
    OpenReverse({std::string(kAh) + "\x01"
                                    "ah",
                 std::string(kLove) + "\x01"
                                      "love",
                 std::string(kPeace) + "\x01"
                                       "peace"});
    list().refillPending = 1;
    // The text is entry 1 of three, so the rows run from it to the end, 1 to 2. The search takes
    // wide text, while the headword and the view's title stay GBK bytes.
    list().Search(u"\u7231");  // 爱
    ListShape shape = Shape();
    EXPECT_EQ(shape.indexes, Range(1, 2));
    EXPECT_STREQ(list().startSentinel.next->headword, kLove);
    EXPECT_EQ(std::string(list().startSentinel.next->recordText), std::string(kLove) +
                                                                      "\x01"
                                                                      "love\x02\x02");
    EXPECT_EQ(list().storedWideText[0], u'\u7231');
    list().SelectRow(0);
    EXPECT_STREQ(AppGlobals::entryView.title, kLove);
}

TEST_F(ChineseInputTest, RussianTargetRowsAreExpandedReferences) {
    AppGlobals::targetLanguage = kLanguageRussian;
    // Here a record's body is a list of four-byte entry numbers in the main dictionary. Numbers 2
    // and 0 become the lines w002 and w000, in the stored order, and the expanded text does not
    // keep the closing 0x02 0x02.
    OpenReverse({std::string(kLove) + "\x01" + testdict::Number(2) + testdict::Number(0),
                 std::string(kPeace) + "\x01" + testdict::Number(7)});
    list().refillPending = 1;
    list().Search(u"");
    ListShape shape = Shape();
    ASSERT_EQ(shape.indexes, Range(0, 1));
    const ListRow* first = list().startSentinel.next;
    EXPECT_EQ(std::string(first->recordText), std::string(kLove) +
                                                  "\x01"
                                                  "w002\nw000\n");
    EXPECT_STREQ(first->headword, kLove);
    EXPECT_EQ(std::string(first->next->recordText), std::string(kPeace) +
                                                        "\x01"
                                                        "w007\n");
}

TEST_F(ChineseInputTest, JapaneseTargetKeepsTextBodiesAndDropsNumberLists) {
    AppGlobals::targetLanguage = kLanguageJapanese;
    // The second record's body is a number list, so only its headword and separator are left. The
    // row itself stays in the list.
    OpenReverse({std::string(kAh) + "\x01"
                                    "\xa4\xa2",
                 std::string(kLove) + "\x01" + testdict::Number(5)});
    list().refillPending = 1;
    list().Search(u"");
    ASSERT_EQ(list().rowCount, 2);
    const ListRow* first = list().startSentinel.next;
    EXPECT_EQ(std::string(first->recordText), std::string(kAh) + "\x01\xa4\xa2\x02\x02");
    EXPECT_EQ(std::string(first->next->recordText), std::string(kLove) + "\x01");
    EXPECT_STREQ(first->next->headword, kLove);
}

TEST_F(ChineseInputTest, LongChineseTextsAreNotStored) {
    AppGlobals::targetLanguage = kLanguageWestern;
    OpenReverse({std::string(kAh) + "\x01"
                                    "ah"});
    std::u16string sixteen(16, u'\u554a');  // more than the line's 15 units
    list().Search(sixteen.c_str());
    EXPECT_EQ(list().storedWideText[0], 0);
    std::u16string fifteen(15, u'\u554a');
    list().Search(fifteen.c_str());
    // Index 14 is the last of the 15 units, so the text was stored to its end.
    EXPECT_EQ(list().storedWideText[14], u'\u554a') << "a full line is stored";
}

}  // namespace
