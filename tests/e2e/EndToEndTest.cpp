// The whole program through the headless host: start-up, the first paint, keys, the About box,
// the ways to leave, and the start-up failures, on small device folders made here and on the
// built device folders where they exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/DeviceFolder.h"
#include "tests/e2e/HostRun.h"
#include "tests/e2e/Png.h"

using testing_support::DeviceFolder;
using testing_support::Hex;
using testing_support::HostResult;
using testing_support::HostRun;
using testing_support::Json;
using testing_support::Picture;
using testing_support::ReadPng;

namespace {

// Height in pixels of the bar above the main window. Adding it turns a y inside the window into a
// y on the screen, as the taps below need.
constexpr int kNavigationBar = 26;

// An English-to-Chinese folder with a list longer than a page: two words for each letter.
void WriteSmallEnglishDevice(const DeviceFolder& folder) {
    // The 26 letters give 52 entries already in byte order: aab, aac, bab, bac and so on. Entry 2
    // * k is the first word of letter k, so entry 8 is eab.
    std::vector<std::pair<std::string, std::string>> entries;
    for (char c = 'a'; c <= 'z'; ++c) {
        entries.push_back({std::string(1, c) + "ab", "\xB4\xCA\x01"});
        entries.push_back({std::string(1, c) + "ac", "\xD7\xD6\x01"});
    }
    folder.WriteDictionary("Lexivant.dic", "Lexivant TAVIRONEC-Lexivant", entries);
    folder.WriteDictionary("CnLexivant.dic", "reverse",
                           {{"\xB4\xCA", "word"}, {"\xD7\xD6", "char"}});
}

// A window's rectangle in screen pixels: the main window's y is 26, not 0.
struct Place {
    long long x, y, width, height;
    bool visible;
};

Place WindowPlace(const Json& state, const std::string& name) {
    const Json& w = state["windows"][name];
    return {w["x"].Int(), w["y"].Int(), w["width"].Int(), w["height"].Int(), w["visible"].Truth()};
}

class EndToEnd : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests of this fixture need no
    // check of their own. Each test gets a new device folder and a new host.
    void SetUp() override {
        if (!std::filesystem::exists(testing_support::HostExecutable())) {
            GTEST_SKIP() << "the host executable is not built";
        }
        WriteSmallEnglishDevice(device);
    }
    DeviceFolder device;
    HostRun host;
};

TEST_F(EndToEnd, FirstPaintShowsTheKeyboardAndTheListFromEntryZero) {
    // A script holds one command per line. A file written as @/start.json is read back through the
    // host by its bare name.
    HostResult result = host.Run(device.path(), "state @/start.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    Json state = host.State("start.json");
    ASSERT_FALSE(state.IsNull());

    EXPECT_EQ(state["settings"]["sourceLanguage"].Int(), 0x1000);
    EXPECT_EQ(state["settings"]["targetLanguage"].Int(), 1);
    EXPECT_EQ(state["settings"]["screenWidth"].Int(), 240);
    // The screen is 320 high, and 320 - 52 leaves 268 for the program.
    EXPECT_EQ(state["settings"]["workHeight"].Int(), 268);

    EXPECT_EQ(state["input"]["keyboardShown"].Int(), 1);
    EXPECT_EQ(state["input"]["layoutPending"].Int(), 0);
    EXPECT_TRUE(state["keyboard"]["visible"].Truth());
    EXPECT_TRUE(WindowPlace(state, "_KBWin").visible);
    // With the keyboard shown the list and the view end one pixel above it.
    EXPECT_EQ(WindowPlace(state, "_ListWin").height, 268 - 77);
    // Both panes start at y 22, so they end at 22 + 191 = 213; the keyboard starts at 268 - 54 =
    // 214.
    EXPECT_EQ(WindowPlace(state, "_ViewWin").height, 268 - 77);

    const Json& list = state["list"];
    ASSERT_GE(list["rows"].size(), 9u);  // a page of rows on this screen
    EXPECT_EQ(list["rows"][0]["index"].Int(), 0);
    // The state gives headwords and the input text as hex, two digits for each byte, so expected
    // strings go through Hex first.
    EXPECT_EQ(list["rows"][0]["headword"].Str(), Hex("aab"));
    EXPECT_EQ(list["rows"][8]["headword"].Str(), Hex("eab"));
    EXPECT_EQ(list["selected"].Int(), -1);  // an empty line selects nothing
    EXPECT_EQ(state["input"]["text"].Str(), "");
}

TEST_F(EndToEnd, PaneGeometryOnThreeScreens) {
    struct Case {
        const char* screen;
        long long w, h;
    } cases[] = {{"240x320", 240, 320}, {"320x240", 320, 240}, {"480x640", 480, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each screen size gets its own run, while the device folder is shared.
        HostRun run;
        HostResult result = run.Run(device.path(), "state @/s.json\n", c.screen);
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        Json state = run.State("s.json");
        const long long W = c.w;
        const long long H = c.h - 52;
        EXPECT_EQ(state["settings"]["workHeight"].Int(), H);
        Place main = WindowPlace(state, "LEXIVANT");
        EXPECT_EQ(main.y, kNavigationBar);
        // Window positions are given on the screen; taking off the main window's corner leaves the
        // place inside it, which does not depend on the bar.
        auto relative = [&](const std::string& name) {
            Place p = WindowPlace(state, name);
            return std::vector<long long>{p.x - main.x, p.y - main.y, p.width, p.height};
        };
        // Three pixels are left for the two edges and the gap between the panes. At W 240 the row
        // is 1 + 79 + 1 + 158 + 1.
        const long long listWidth = (W - 3) / 3;
        EXPECT_EQ(relative("_InputWin"), (std::vector<long long>{1, 1, W - 2, 20}));
        EXPECT_EQ(relative("_ListWin"), (std::vector<long long>{1, 22, listWidth, H - 77}));
        // The division comes after the doubling: at W 320 the view is 634 / 3 = 211 wide, where
        // twice the list's width would give 210.
        EXPECT_EQ(relative("_ViewWin"),
                  (std::vector<long long>{listWidth + 2, 22, (2 * (W - 3)) / 3, H - 77}));
        EXPECT_EQ(relative("_KBWin"), (std::vector<long long>{1, H - 54, W - 2, 52}));
    }
}

TEST_F(EndToEnd, KeysReachTheInputLineWhicheverPaneWasTapped) {
    // Screen points inside the view's body, the list's rows and the input line's text box.
    const int viewX = 160, viewY = kNavigationBar + 22 + 80;
    const int listX = 30, listY = kNavigationBar + 22 + 30;
    const int lineX = 100, lineY = kNavigationBar + 1 + 10;
    // Each tap is followed by typing, with the state saved in between, so the three panes are
    // tried in one run. The order matters, because text left by one step is still in the line at
    // the next.
    std::string script = "tap " + std::to_string(viewX) + " " + std::to_string(viewY) + "\n" +
                         "type b\nstate @/view.json\n" + "tap " + std::to_string(listX) + " " +
                         std::to_string(listY) + "\nstate @/list.json\ntype c\n" +
                         "state @/list-typed.json\n" + "tap " + std::to_string(lineX) + " " +
                         std::to_string(lineY) + "\nkey Escape\ntype q\nstate @/line.json\n";
    HostResult result = host.Run(device.path(), script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;

    Json view = host.State("view.json");
    EXPECT_EQ(view["input"]["text"].Str(), Hex("b"));
    const Json& rows = view["list"]["rows"];
    // The selected value is used as a position in rows. No headword is just "b", and the selection
    // goes to bab, the entry after it, not to aac below it.
    EXPECT_EQ(rows[view["list"]["selected"].Int()]["headword"].Str(), Hex("bab"));

    // The tap on a row put its headword into the line; the next key still arrives there.
    Json list = host.State("list.json");
    EXPECT_EQ(list["list"]["textFromList"].Int(), 1);
    const std::string tapped = list["input"]["text"].Str();
    ASSERT_FALSE(tapped.empty());
    Json typed = host.State("list-typed.json");
    const std::string after = typed["input"]["text"].Str();
    // With fewer than two digits, the size minus 2 would wrap and substr would throw.
    ASSERT_GE(after.size(), 2u);
    // Only the last byte is checked, so this holds however much of the tapped headword is still in
    // front of it.
    EXPECT_EQ(after.substr(after.size() - 2), Hex("c"));
    // Typing takes back the mark that the text came from the list.
    EXPECT_EQ(typed["list"]["textFromList"].Int(), 0);

    Json line = host.State("line.json");
    // The line holds q alone, so Escape must have cleared what the tap on the list and the c had
    // left there.
    EXPECT_EQ(line["input"]["text"].Str(), Hex("q"));
}

TEST_F(EndToEnd, CtrlAOpensTheAboutBoxAndItsOkButtonClosesIt) {
    // The box's OK (Done) button sits at the right end of the navigation bar. While the box is
    // up it takes the keys; once closed, the input line has them again.
    HostResult result = host.Run(device.path(),
                                 "shot @/before.png\nctrl A\nshot @/open.png\ntype z\n"
                                 "state @/open.json\ntap 222 13\nshot @/closed.png\n"
                                 "type y\nstate @/closed.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    Picture before = ReadPng(host.File("before.png"));
    Picture open = ReadPng(host.File("open.png"));
    Picture closed = ReadPng(host.File("closed.png"));
    // The loops below read columns 0 to 239, so the widths are settled first.
    ASSERT_EQ(before.width, 240);
    ASSERT_EQ(open.width, 240);
    // The full-screen box covers the panes: the list's first row area no longer shows the list.
    int changed = 0;
    // The rows run from below the bar to 26 + 268 = 294, the end of the program's area. Each
    // differing pixel adds 1.
    for (int y = kNavigationBar; y < 294; ++y) {
        for (int x = 0; x < 240; ++x) changed += before.At(x, y) != open.At(x, y);
    }
    // The bound is 12,000 of the 64,320 pixels compared, more than a small change such as a caret
    // or one row could make.
    EXPECT_GT(changed, 240 * 50);
    // The z typed while the box was open never reached the line, and it does not turn up after
    // closing either: the line then holds only y.
    EXPECT_EQ(host.State("open.json")["input"]["text"].Str(), "");
    EXPECT_EQ(host.State("closed.json")["input"]["text"].Str(), Hex("y"));
    // Closed, the screen is the program's own again, the line now holding "y".
    int stillDifferent = 0;
    // Compares the lowest 100 rows, where the keyboard stands again once the box is gone.
    for (int y = 294 - 100; y < 294; ++y) {
        for (int x = 0; x < 240; ++x) stillDifferent += open.At(x, y) != closed.At(x, y);
    }
    EXPECT_GT(stillDifferent, 0);
    // The view ends at x 238, so column 239 belongs to the window's edge and is not affected by
    // the typed y.
    EXPECT_EQ(closed.At(239, 200), before.At(239, 200));
}

TEST_F(EndToEnd, CtrlQEndsTheProgramWithZero) {
    HostResult result = host.Run(device.path(), "type a\nctrl Q\nstate @/after.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    // The program is gone before the state command runs, so there is no main window left.
    Json after = host.State("after.json");
    // Either no state was written at all, or it was written without the main window.
    EXPECT_TRUE(after.IsNull() || !after["windows"].Has("LEXIVANT"));
}

TEST_F(EndToEnd, CloseButtonEndsTheProgramWithZero) {
    // Aims 10 pixels in from the right end of the input line, which starts at x 1 and is 238 wide,
    // and halfway down its 20 pixels: the point 229, 37.
    const int closeX = 1 + 238 - 10, closeY = kNavigationBar + 1 + 10;
    HostResult result =
        host.Run(device.path(), "tap " + std::to_string(closeX) + " " + std::to_string(closeY) +
                                    "\nstate @/after.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    Json after = host.State("after.json");
    // Any of these counts as closed: no state, no windows, a hidden main window, or an input line
    // that is gone.
    EXPECT_TRUE(after.IsNull() || after["windows"].size() == 0 ||
                !after["windows"]["LEXIVANT"]["visible"].Truth() ||
                !after["windows"].Has("_InputWin"));
}

TEST(EndToEndFailures, MissingDictionariesAreReportedWithTheirFolderAndEndWithOne) {
    // These tests do not use the fixture, so each checks for the host itself.
    if (!std::filesystem::exists(testing_support::HostExecutable())) GTEST_SKIP();
    struct Case {
        bool main, reverse;
        const char* message;
    } cases[] = {
        {false, true, "Lexivant Error: Can't open Lexivant.dic"},
        {true, false, "Lexivant Error: Can't open CnLexivant.dic"},
        {false, false, "Lexivant Error: Can't open Lexivant.dic"},
    };
    // With both dictionaries absent only Lexivant.dic is named, which fixes the order in which
    // they are opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DeviceFolder device;
        if (c.main) device.WriteDictionary("Lexivant.dic", "TAVIRONEC-Lexivant", {{"a", "b"}});
        if (c.reverse) device.WriteDictionary("CnLexivant.dic", "reverse", {{"a", "b"}});
        HostRun host;
        HostResult result = host.Run(device.path(), "state @/s.json\n");
        EXPECT_EQ(result.exitStatus, 1);
        // The message must be followed by the folder and a slash. The next check searches from one
        // character past this message, so it finds only a second error.
        EXPECT_NE(result.errors.find(std::string(c.message) + " in " + device.path() + "/"),
                  std::string::npos)
            << result.errors;
        // One message only: the program ends at the first missing dictionary.
        EXPECT_EQ(result.errors.find("Lexivant Error", result.errors.find(c.message) + 1),
                  std::string::npos)
            << result.errors;
    }
}

TEST(EndToEndFailures, MissingInputMethodTableWarnsAndTheProgramRuns) {
    if (!std::filesystem::exists(testing_support::HostExecutable())) GTEST_SKIP();
    DeviceFolder device;
    // This folder carries JC in its signature where the English one has EC. The run then asks for
    // japanese.ime and reports source language 0x20.
    device.WriteDictionary("Lexivant.dic", "TAVIRONJC-Lexivant", {{"ka", "\xB2\xC5"}});
    device.WriteDictionary("CnLexivant.dic", "reverse", {{"\xB2\xC5", "ka"}});
    HostRun host;
    HostResult result = host.Run(device.path(), "state @/s.json\n");
    // A warning does not change the exit status, unlike the dictionary errors, which end with 1.
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.errors.find("Lexivant Warning: Can't open japanese.ime."), std::string::npos)
        << result.errors;
    Json state = host.State("s.json");
    EXPECT_EQ(state["settings"]["sourceLanguage"].Int(), 0x20);
    EXPECT_TRUE(state["windows"]["LEXIVANT"]["visible"].Truth());
    // The warning is also recorded among the messages shown. The count is asserted first because
    // the next line reads entry 0.
    ASSERT_EQ(state["messages"].size(), 1u);
    EXPECT_EQ(state["messages"][0]["caption"].Str(), "Lexivant Warning");
}

// The device folders the build makes, one per language pair.
TEST(EndToEndDevices, EachBuiltDeviceStartsWithItsProfileAndLooksUpAWord) {
    if (!std::filesystem::exists(testing_support::HostExecutable())) GTEST_SKIP();
    // Folder names paired with the source language each must report; english and french share one
    // value.
    const struct {
        const char* folder;
        long long mode;
    } devices[] = {{"english", 0x1000},
                   {"french", 0x1000},
                   {"japanese", 0x20},
                   {"korean", 0x20000},
                   {"russian", 0x4000}};
    int found = 0;
    for (const auto& d : devices) {
        const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/" + d.folder;
        // A folder that was not built is passed over. The test is skipped as a whole only if none
        // of the five is there.
        if (!std::filesystem::exists(path + "/Lexivant.dic")) continue;
        ++found;
        SCOPED_TRACE(d.folder);
        HostRun host;
        // Down on a list without a selection selects its top row: headword in the line, entry
        // shown.
        HostResult result = host.Run(path, "state @/start.json\nkey Down\nstate @/down.json\n");
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        // Only errors are ruled out here; a warning would pass.
        EXPECT_EQ(result.errors.find("Lexivant Error"), std::string::npos) << result.errors;
        Json start = host.State("start.json");
        EXPECT_EQ(start["settings"]["sourceLanguage"].Int(), d.mode);
        EXPECT_EQ(start["settings"]["inputLanguage"].Int(), d.mode);
        EXPECT_EQ(start["settings"]["viewLanguage"].Int(), 1);
        EXPECT_TRUE(start["keyboard"]["visible"].Truth());
        ASSERT_GT(start["list"]["rows"].size(), 0u);
        EXPECT_EQ(start["list"]["rows"][0]["index"].Int(), 0);
        Json down = host.State("down.json");
        const Json& list = down["list"];
        // Without a selection the value is -1, which must not be used as a row number below.
        ASSERT_GE(list["selected"].Int(), 0);
        // Both sides are hex text from the same state, so they compare directly.
        EXPECT_EQ(down["input"]["text"].Str(),
                  list["rows"][list["selected"].Int()]["headword"].Str());
        EXPECT_NE(down["view"]["text"].Str(), "");
    }
    if (found == 0) GTEST_SKIP() << "no device folder has been built";
}

}  // namespace
