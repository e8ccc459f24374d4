// The whole program on a small English device folder, driven through the platform's input as a
// user would: typing selects the top row, Enter, Up and Down, the keyboard button, the direction
// swap and its pane heights, and the close button.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/Startup.h"
#include "entryview/EntryView.h"
#include "keyboard/SoftKeyboard.h"
#include "wordlist/WordList.h"

namespace input_tests {
namespace {

// Runs LexivantMain on a folder of small dictionaries and plays a user's input to it in steps. The
// platform asks Run's source for a step once the earlier messages are handled, so an input sent at
// the end of one step has its results checked at the start of the next. When the steps run out the
// source returns false and the program ends. The step count is checked afterwards, since
// expectations in a step that was not reached would go unnoticed. PinyinProgramTest puts a pinyin
// table and a keyboard page beside the dictionaries.
const std::vector<std::string> kWords = {
    "apple", "apply", "bake", "ball", "band", "bank", "cat", "cave", "dog", "door", "egg",  "eye",
    "fish",  "flag",  "goat", "gold", "hat",  "home", "ice", "ink",  "jam", "jar",  "kite", "king"};
// GBK headwords of the reverse dictionary: 猫 C3A8, 狗 B9B7, 鱼 D3E3.
const std::vector<Entry> kReverse = {
    {"\xB9\xB7", "dog"}, {"\xC3\xA8", "cat"}, {"\xD3\xE3", "fish"}};

// From LineTest it takes the folder, the fresh state and the helpers, but not UseMode: the program
// makes its own windows, so pane stays null here.
class ProgramTest : public LineTest {
protected:
    // The files and the module path have to be in place before Run, because the program finds its
    // dictionaries beside the module path when it starts.
    void SetUp() override {
        LineTest::SetUp();
        std::vector<Entry> main;
        for (const std::string& word : kWords) main.push_back({word, "\xD6\xD0"});  // 中
        folder.Write("Lexivant.dic", DictionaryBytes("TAVIRONEC-Lexivant test", main));
        folder.Write("CnLexivant.dic", DictionaryBytes("TAVIRONEC-Lexivant reverse", kReverse));
        platform::SetModulePath(folder.File("Lexivant.exe"));
    }

    // Runs the program; each step runs once every message of the step before has been handled.
    int Run(std::vector<std::function<void()>> steps) {
        size_t next = 0;
        platform::SetInputSource([&steps, &next] {
            if (next >= steps.size()) return false;
            // The index moves on before the step's body runs, so a message loop opened inside a
            // step would fetch the following step and not the same one again.
            steps[next++]();
            return true;
        });
        const int result = LexivantMain(nullptr, SW_SHOW);
        stepsRun = next;
        return result;
    }

    // Takes pane coordinates and adds the window's corner, since the stylus works in screen
    // coordinates. In these tests x 10 is the direction button, 185 the keyboard button and 225
    // the close button.
    static void Tap(int x, int y) {
        RECT r{};
        GetWindowRect(AppGlobals::inputWindow, &r);
        platform::StylusDown(r.left + x, r.top + y);
        platform::StylusUp(r.left + x, r.top + y);
    }
    static int PaneHeight(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return r.bottom - r.top;
    }
    // A missing row comes back as a text that is no headword, so the expectations can compare
    // strings without a null check of their own.
    static std::string TopRow() {
        ListRow* row = AppGlobals::wordList.topRow;
        return row == nullptr ? "<none>" : row->headword;
    }
    static std::string Selected() {
        ListRow* row = AppGlobals::wordList.selectedRow;
        return row == nullptr ? "<none>" : row->headword;
    }
    // The rows are linked between two sentinels, so in an empty list the start sentinel's next is
    // the end sentinel, which has no headword to read.
    static std::string FirstCached() {
        ListRow* row = AppGlobals::wordList.startSentinel.next;
        return row == &AppGlobals::wordList.endSentinel ? "<none>" : row->headword;
    }
    // The list and the view must have the same height, and the keyboard window's visibility must
    // agree with it.
    void ExpectPanes(int height, bool keyboard) {
        EXPECT_EQ(PaneHeight(AppGlobals::listWindow), height);
        EXPECT_EQ(PaneHeight(AppGlobals::viewWindow), height);
        EXPECT_EQ(IsWindowVisible(AppGlobals::keyboardWindow) != FALSE, keyboard);
    }

    size_t stepsRun = 0;
    // These come to 191 and 245: hiding the keyboard gives the list and the view 54 more pixels.
    static constexpr int kShown = 268 - 77;
    static constexpr int kHidden = 268 - 23;
};

// Enter does one of two things. With a row selected it puts the next headword into the line,
// rebuilds the list there and leaves nothing selected; with none selected it only selects the top
// row. So the text goes from bake to ball, stays at ball, then goes to band.
TEST_F(ProgramTest, TypingSelectsTheTopRowAndThreeEntersWalkOn) {
    Run({
        [] { platform::TypeChar(u'b'); },
        [] {
            EXPECT_EQ(TopRow(), "bake");
            EXPECT_EQ(Selected(), "bake") << "the repaint of the line selects the top row";
            // 0 marks a text that was typed. With 1, set when a headword came from moving in the
            // list, a repaint leaves the selection where it is.
            EXPECT_EQ(AppGlobals::wordList.textFromList, 0);
            platform::TypeChar(13);
        },
        [] {
            EXPECT_EQ(Bytes(), "ball");
            EXPECT_EQ(line().highlighted, 1);
            EXPECT_EQ(FirstCached(), "ball") << "rebuilt at the new headword";
            EXPECT_EQ(Selected(), "<none>");
            EXPECT_STREQ(AppGlobals::entryView.title, "ball");
            platform::TypeChar(13);
        },
        [] {
            EXPECT_EQ(Bytes(), "ball");
            EXPECT_EQ(TopRow(), "ball") << "the list was not rebuilt";
            EXPECT_EQ(Selected(), "ball") << "the second Enter selects the top row";
            platform::TypeChar(13);
        },
        [] {
            EXPECT_EQ(Bytes(), "band");
            EXPECT_EQ(FirstCached(), "band");
            EXPECT_EQ(Selected(), "<none>");
            EXPECT_EQ(line().highlighted, 1);
        },
    });
    EXPECT_EQ(stepsRun, 5u);
}

// Typing c selects cat, the top row, so Down leads to cave and Up back to cat.
TEST_F(ProgramTest, UpAndDownPutTheHeadwordIntoTheLine) {
    Run({
        [] { platform::TypeChar(u'c'); },
        [] { platform::PressKey(VK_DOWN); },
        [] {
            EXPECT_EQ(Bytes(), "cave");
            EXPECT_EQ(Selected(), "cave");
            EXPECT_EQ(AppGlobals::wordList.textFromList, 1);
            platform::PressKey(VK_UP);
        },
        [] {
            EXPECT_EQ(Bytes(), "cat");
            EXPECT_EQ(Selected(), "cat");
            platform::PressKey(VK_NEXT);
        },
        [] {
            // Paging moves as Up and Down do: the line takes the paged headword, and its
            // repaint does not pull the selection back to the top row.
            EXPECT_NE(Selected(), "cat");
            // The paged headword is not spelled out, because how far a page goes depends on the
            // list's height; what counts is that the line and the selection agree.
            EXPECT_EQ(Bytes(), Selected());
            EXPECT_EQ(AppGlobals::wordList.textFromList, 1);
            platform::TypeChar(u'x');
        },
        [] {
            // Only the last letter is checked, as the headword before it is not fixed here. The
            // flag going back to 0 lets the repaint select the top row again.
            EXPECT_EQ(Bytes().back(), 'x');
            EXPECT_EQ(AppGlobals::wordList.textFromList, 0);
            EXPECT_EQ(Selected(), TopRow()) << "typing selects the top row again";
        },
    });
    EXPECT_EQ(stepsRun, 6u);
}

TEST_F(ProgramTest, KeyboardButtonResizesTheListAndTheView) {
    Run({
        [this] {
            // The first step runs after the start-up messages have been handled, so the first
            // layout and paint are already done.
            EXPECT_EQ(line().layoutPending, 0);
            ExpectPanes(kShown, true);
            EXPECT_EQ(FirstCached(), "apple") << "the first paint fills the list";
            EXPECT_EQ(Selected(), "<none>") << "an empty line selects nothing";
            Tap(185, 10);
        },
        [this] {
            EXPECT_EQ(line().keyboardShown, 0);
            ExpectPanes(kHidden, false);
            Tap(185, 10);
        },
        [this] {
            EXPECT_EQ(line().keyboardShown, 1);
            ExpectPanes(kShown, true);
        },
    });
    EXPECT_EQ(stepsRun, 3u);
}

// Without a pinyin table the Chinese direction has no keyboard, so the panes keep the tall layout
// there whatever the keyboard button does.
TEST_F(ProgramTest, DirectionSwapIntoChineseAndBack) {
    Run({
        [] { platform::TypeChar(u'd'); },
        [] { Tap(185, 10); },  // hide the keyboard before the first swap
        [] { Tap(10, 10); },
        [this] {
            // The line, the list and the text follow the source language, while the view follows
            // the target, so a swap has to change all six settings.
            EXPECT_EQ(AppGlobals::sourceLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::targetLanguage, kLanguageWestern);
            EXPECT_EQ(AppGlobals::inputLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::listLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::textLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::viewLanguage, kLanguageWestern);
            // The d typed before the swap must be gone: it belongs to the other language.
            EXPECT_EQ(Wide(), u"");
            EXPECT_EQ(line().hasText, 0);
            EXPECT_EQ(line().layoutPending, 0);
            ExpectPanes(kHidden, false);
            // Records are sorted by unsigned bytes, so B9 B7 comes before C3 A8 and D3 E3.
            EXPECT_EQ(FirstCached(), "\xB9\xB7") << "rebuilt from the reverse dictionary";
            EXPECT_EQ(Selected(), "<none>");
            Tap(185, 10);
        },
        [this] {
            ExpectPanes(kHidden, false);  // the keyboard button changes nothing here
            Tap(10, 10);
        },
        [this] {
            EXPECT_EQ(AppGlobals::sourceLanguage, kLanguageWestern);
            EXPECT_EQ(AppGlobals::targetLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::viewLanguage, kLanguageChinese);
            EXPECT_EQ(line().keyboardShown, 1);
            // The keyboard was hidden by hand before the first swap, yet coming back to the
            // Western direction shows it again.
            ExpectPanes(kShown, true);
            EXPECT_EQ(Bytes(), "");
            EXPECT_EQ(FirstCached(), "apple") << "rebuilt from the main dictionary";
        },
    });
    EXPECT_EQ(stepsRun, 6u);
}

// The same program with the pinyin table and its keyboard beside the dictionaries: 你 C4E3, 尼
// C4E1, 好 BAC3, 你好 C4E3 BAC3 in the reverse dictionary.
class PinyinProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Written to the same name as the base's file, so these four headwords take the place of
        // its three.
        folder.Write("CnLexivant.dic", DictionaryBytes("TAVIRONEC-Lexivant reverse",
                                                       {{"\xBA\xC3", "good"},
                                                        {"\xC4\xE1", "nun"},
                                                        {"\xC4\xE3", "you"},
                                                        {"\xC4\xE3\xBA\xC3", "hello"}}));
        // The record of "ni" holds two candidates with 0x01 between them. The first is what
        // composing shows, and Tab goes on to the second.
        folder.Write("pinyin.ime", DictionaryBytes("pinyin", {{"hao", "\xBA\xC3"},
                                                              {"ni", "\xC4\xE3\x01\xC4\xE1"},
                                                              {"nihao", "\xC4\xE3\xBA\xC3"}}));
        // One page: n and i in row 0, Tab in row 2, column 9, the page switch at its start.
        std::string page(84, '|');
        // A page is 3 rows of 14 cells, 2 bytes each, 84 in all. Row 2, column 9 therefore starts
        // at 2 * (9 + 14 * 2) = 74. The text must be exactly two bytes long, or the cells after it
        // would shift.
        auto cell = [&page](int row, int column, const std::string& bytes) {
            page.replace(2 * (column + 14 * row), 2, bytes);
        };
        cell(0, 0, "n|");
        cell(0, 1, "i|");
        cell(2, 9, "\t|");
        folder.Write("pinyin.kbd", page);
    }
    // A key of the soft keyboard, by its place in the grid of a 238-pixel pane.
    static void TapKey(int row, int column) {
        RECT r{};
        GetWindowRect(AppGlobals::keyboardWindow, &r);
        // The first key of a row is wider the lower the row is, and the others are 17 pixels. Row
        // 2, column 9 is tapped at x 29 + 17 * 8 + 5 = 170, y 34 + 5 = 39. The row must be 0 to 2.
        const int firstWidth[3] = {17, 21, 29};
        const int x = column == 0 ? 5 : firstWidth[row] + 17 * (column - 1) + 5;
        platform::StylusDown(r.left + x, r.top + 17 * row + 5);
        platform::StylusUp(r.left + x, r.top + 17 * row + 5);
    }
};

TEST_F(PinyinProgramTest, ChineseDirectionShowsThePinyinKeyboardAndComposes) {
    Run({
        [] { AppGlobals::softKeyboard.currentPage = 1; },  // the English layout's second page
        [] { Tap(10, 10); },
        [this] {
            ASSERT_EQ(AppGlobals::sourceLanguage, kLanguageChinese);
            EXPECT_EQ(line().keyboardShown, 1);
            ExpectPanes(kShown, true);
            EXPECT_EQ(AppGlobals::softKeyboard.currentPage, 0u) << "the pinyin layout's own page";
            EXPECT_STREQ(AppGlobals::softKeyboard.KeyText(0, 0), "n");
            TapKey(0, 0);
        },
        [] {
            EXPECT_EQ(Wide(), u"n");
            TapKey(0, 1);
        },
        [] {
            EXPECT_EQ(Wide(), u"\x4F60");  // 你
            // The list is searched by the composed character and not by the letters n and i, which
            // are no headwords of the reverse dictionary.
            EXPECT_EQ(Selected(), "\xC4\xE3") << "the search follows the composed text";
            TapKey(2, 9);  // Tab
        },
        [] {
            EXPECT_EQ(Wide(), u"\x5C3C");  // 尼
            EXPECT_EQ(Selected(), "\xC4\xE1");
            EXPECT_EQ(AppGlobals::wordList.textFromList, 0);
            // The letters stay behind the chosen character, so Backspace shortens "ni" to "n"
            // instead of deleting the whole character.
            platform::TypeChar(8);
        },
        [] {
            EXPECT_EQ(Wide(), u"n") << "Backspace takes back the chosen word's last letter";
            // The four letters complete the remaining n to "nihao", which has a record of its own
            // and so gives both characters at once.
            for (char16_t c : std::u16string(u"ihao")) platform::TypeChar(c);
        },
        [] {
            EXPECT_EQ(Wide(), u"\x4F60\x597D");  // 你好 from the desktop keyboard's letters
            EXPECT_EQ(Selected(), "\xC4\xE3\xBA\xC3");
            // With the table present the keyboard button really resizes the panes in the Chinese
            // direction.
            Tap(185, 10);
        },
        [this] {
            EXPECT_EQ(line().keyboardShown, 0);
            ExpectPanes(kHidden, false);
            Tap(185, 10);
        },
        [this] {
            ExpectPanes(kShown, true);
            platform::TypeChar(13);  // Enter: the list's next headword, highlighted
        },
        [this] {
            EXPECT_EQ(line().highlighted, 1);
            platform::TypeChar(u'n');
        },
        [this] {
            EXPECT_EQ(Wide(), u"n") << "a letter on a highlighted text starts a new one";
            ExpectPanes(kShown, true);
            Tap(10, 10);
        },
        [this] {
            EXPECT_EQ(AppGlobals::sourceLanguage, kLanguageWestern);
            ExpectPanes(kShown, true);
            EXPECT_EQ(AppGlobals::softKeyboard.currentPage, 1u) << "the English layout's page";
            platform::TypeChar(u'n');
        },
        [] { EXPECT_EQ(Bytes(), "n") << "no composition outside the Chinese direction"; },
    });
    EXPECT_EQ(stepsRun, 14u);
}

// A folder without the table, or with one that cannot be read: the Chinese direction types
// through the desktop's input method alone, its keyboard hidden; only the damaged table is told.
TEST_F(PinyinProgramTest, WithoutAReadableTableTheChineseDirectionIsAsBefore) {
    const std::u16string warning = u"Lexivant Warning|Can't open pinyin.ime.|";
    const struct {
        const char* name;
        std::string bytes;  // none: no file
        std::u16string warnings;
    } cases[] = {
        {"missing", "", u""},
        {"not_a_dictionary", "not a dictionary at all", warning},
        {"keys_of_another_kind", DictionaryBytes("reverse", {{"\xC4\xE3", "ni"}}), warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are compared in full at the end, so none may be left over from the case
        // before.
        StartFreshProgram();
        platform::SetModulePath(folder.File("Lexivant.exe"));
        // SetUp wrote a good table, which must go or the "missing" case would find it.
        std::filesystem::remove(folder.File("pinyin.ime"));
        if (!c.bytes.empty()) folder.Write("pinyin.ime", c.bytes);
        Run({
            [] { Tap(10, 10); },
            [this] {
                ExpectPanes(kHidden, false);
                // The letters and Tab would compose a character if a table were open. Here the
                // line must stay empty, and only the finished character sent in the next step is
                // taken.
                platform::TypeChar(u'n');
                platform::TypeChar(u'i');
                platform::TypeChar(9);
            },
            [] {
                EXPECT_EQ(Wide(), u"") << "Latin letters are refused";
                platform::TypeChar(0x4F60);
            },
            [this] {
                EXPECT_EQ(Wide(), u"\x4F60");
                ExpectPanes(kHidden, false);
            },
        });
        EXPECT_EQ(stepsRun, 4u);
        std::u16string shown;
        // Joining caption and text of each message makes an extra, missing or altered warning show
        // up in a single comparison.
        for (const auto& m : platform::MessagesShown()) shown += m.caption + u"|" + m.text + u"|";
        EXPECT_EQ(shown, c.warnings);
    }
}

// The second step must not run: after the tap the program has to leave its message loop before it
// asks for more input, and return 0.
TEST_F(ProgramTest, CloseButtonEndsTheProgram) {
    bool reached = false;
    const int result = Run({
        [] { Tap(225, 10); },
        [&reached] { reached = true; },
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(reached);
}

}  // namespace
}  // namespace input_tests
