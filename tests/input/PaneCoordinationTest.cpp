// The whole program on a small English device folder, driven through the platform's input as a
// user would: typing selects the top row, Enter, Up and Down, the keyboard button, the direction
// swap and its pane heights, and the close button.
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

const std::vector<std::string> kWords = {
    "apple", "apply", "bake", "ball", "band", "bank", "cat", "cave", "dog", "door", "egg",  "eye",
    "fish",  "flag",  "goat", "gold", "hat",  "home", "ice", "ink",  "jam", "jar",  "kite", "king"};
// GBK headwords of the reverse dictionary: 猫 C3A8, 狗 B9B7, 鱼 D3E3.
const std::vector<Entry> kReverse = {
    {"\xB9\xB7", "dog"}, {"\xC3\xA8", "cat"}, {"\xD3\xE3", "fish"}};

class ProgramTest : public LineTest {
protected:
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
            steps[next++]();
            return true;
        });
        const int result = LexivantMain(nullptr, SW_SHOW);
        stepsRun = next;
        return result;
    }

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
    static std::string TopRow() {
        ListRow* row = AppGlobals::wordList.topRow;
        return row == nullptr ? "<none>" : row->headword;
    }
    static std::string Selected() {
        ListRow* row = AppGlobals::wordList.selectedRow;
        return row == nullptr ? "<none>" : row->headword;
    }
    static std::string FirstCached() {
        ListRow* row = AppGlobals::wordList.startSentinel.next;
        return row == &AppGlobals::wordList.endSentinel ? "<none>" : row->headword;
    }
    void ExpectPanes(int height, bool keyboard) {
        EXPECT_EQ(PaneHeight(AppGlobals::listWindow), height);
        EXPECT_EQ(PaneHeight(AppGlobals::viewWindow), height);
        EXPECT_EQ(IsWindowVisible(AppGlobals::keyboardWindow) != FALSE, keyboard);
    }

    size_t stepsRun = 0;
    static constexpr int kShown = 268 - 77;
    static constexpr int kHidden = 268 - 23;
};

TEST_F(ProgramTest, TypingSelectsTheTopRowAndThreeEntersWalkOn) {
    Run({
        [] { platform::TypeChar(u'b'); },
        [] {
            EXPECT_EQ(TopRow(), "bake");
            EXPECT_EQ(Selected(), "bake") << "the repaint of the line selects the top row";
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
            EXPECT_EQ(Bytes(), Selected());
            EXPECT_EQ(AppGlobals::wordList.textFromList, 1);
            platform::TypeChar(u'x');
        },
        [] {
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

TEST_F(ProgramTest, DirectionSwapIntoChineseAndBack) {
    Run({
        [] { platform::TypeChar(u'd'); },
        [] { Tap(185, 10); },  // hide the keyboard before the first swap
        [] { Tap(10, 10); },
        [this] {
            EXPECT_EQ(AppGlobals::sourceLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::targetLanguage, kLanguageWestern);
            EXPECT_EQ(AppGlobals::inputLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::listLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::textLanguage, kLanguageChinese);
            EXPECT_EQ(AppGlobals::viewLanguage, kLanguageWestern);
            EXPECT_EQ(Wide(), u"");
            EXPECT_EQ(line().hasText, 0);
            EXPECT_EQ(line().layoutPending, 0);
            ExpectPanes(kHidden, false);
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
            ExpectPanes(kShown, true);
            EXPECT_EQ(Bytes(), "");
            EXPECT_EQ(FirstCached(), "apple") << "rebuilt from the main dictionary";
        },
    });
    EXPECT_EQ(stepsRun, 6u);
}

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
