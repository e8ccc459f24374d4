/*
 * Exercises menu bars and their pop-ups, message boxes, shell requests and screen metrics by
 * driving the platform as a user would and reading back what it recorded. ShellTest registers a
 * menu, its label and a menu bar; the menu tests then create the bar, tap with StylusDown and
 * StylusUp, and call Pump so that queued input is dispatched before they inspect the log or the
 * window list. The message box tests depend on the sink and on headless mode, both of which a
 * reset puts back.
 */
#include <algorithm>

#include "PlatformFixture.h"
#include "platform/ResourceRegistry.h"

namespace {

class ShellTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::RegisterString(104, u"Tools");
        platform::MenuItem about{u"About", 40003, {}};
        platform::RegisterMenu(102, {platform::MenuItem{u"Tools", 0, {about}}});
        platform::MenuBarButton button;
        button.command = 40001;
        button.labelString = 104;
        // Selects the first menu registered under 102, the Tools menu; the button's label comes
        // from string 104.
        button.popupIndex = 0;
        platform::RegisterMenuBar(102, platform::MenuBarResource{102, {button}});
    }
    HWND MenuBar(HWND parent) {
        SHMENUBARINFO info{36, parent, 0, 102, nullptr, 0, 0, nullptr, 0};
        EXPECT_TRUE(SHCreateMenuBar(&info));
        return info.hwndMB;
    }
    // Keeps the low word, which is the command id; the high word of a WM_COMMAND holds the
    // notification code.
    std::vector<WPARAM> Commands(HWND w) {
        std::vector<WPARAM> out;
        for (const Received& r : Log())
            if (r.window == w && r.message == WM_COMMAND) out.push_back(LOWORD(r.wParam));
        return out;
    }
};

TEST_F(ShellTest, MenuBarSitsTopmostAtTheBottomAndItsPopupSendsTheCommand) {
    HWND main = TopLevel();
    HWND bar = MenuBar(main);
    ASSERT_NE(bar, nullptr);
    RECT r;
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.top, 320 - 26);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.right, 240);
    SetForegroundWindow(main);  // a program window brought forward stays below the bar
    Pump();
    Log().clear();
    platform::StylusDown(10, 310);  // the Tools button: opens the pop-up above the bar
    platform::StylusUp(10, 310);
    Pump();
    // The taps hand back no handle for the pop-up, so it is found as the visible built-in window
    // that is not the bar.
    HWND popup = nullptr;
    for (const auto& w : platform::ListWindows())
        if (w.builtIn && w.visible && w.handle != bar) popup = w.handle;
    ASSERT_NE(popup, nullptr);
    RECT p;
    GetWindowRect(popup, &p);
    EXPECT_EQ(p.bottom, 320 - 26);
    // Ten across and five down from the corner falls on the first item, About, whose command is
    // 40003.
    platform::StylusDown(p.left + 10, p.top + 5);
    platform::StylusUp(p.left + 10, p.top + 5);
    Pump();
    EXPECT_EQ(Commands(main), std::vector<WPARAM>{40003});
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(ShellTest, ATapOutsideTheOpenPopupOnlyClosesIt) {
    HWND main = TopLevel();
    MenuBar(main);
    Pump();
    platform::StylusDown(10, 310);
    platform::StylusUp(10, 310);
    Pump();
    // Clears what opening the pop-up produced, so the checks see only the outside tap.
    Log().clear();
    platform::StylusDown(200, 100);
    platform::StylusUp(200, 100);
    Pump();
    for (UINT m : MessagesTo(main)) {
        EXPECT_NE(m, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_NE(m, static_cast<UINT>(WM_COMMAND));
    }
    int shownBuiltIn = 0;
    for (const auto& w : platform::ListWindows()) shownBuiltIn += w.builtIn && w.visible;
    EXPECT_EQ(shownBuiltIn, 1);  // the bar alone
    // The next tap reaches the window again.
    platform::StylusDown(200, 100);
    Pump();
    // The log still holds the outside tap's messages, but the loop above found no button press
    // among them, so one found here belongs to the second tap.
    auto got = MessagesTo(main);
    EXPECT_NE(std::find(got.begin(), got.end(), WM_LBUTTONDOWN), got.end());
}

TEST_F(ShellTest, MenuBarNeedsItsResourceAndAParent) {
    SHMENUBARINFO info{36, nullptr, 0, 102, nullptr, 0, 0, nullptr, 0};
    EXPECT_FALSE(SHCreateMenuBar(&info));
    HWND main = TopLevel();
    // With a parent in place, only the unknown resource 999 is left to make the second call fail.
    info.hwndParent = main;
    info.nToolBarId = 999;
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_EQ(info.hwndMB, nullptr);
}

TEST_F(ShellTest, HeadlessMessageBoxIsRecordedPrintedAndAnsweredAtOnce) {
    ASSERT_TRUE(platform::Headless());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, u"Can't open Lexivant.dic", u"Lexivant Error", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Lexivant Error: Can't open Lexivant.dic\n");
    ASSERT_EQ(platform::MessagesShown().size(), 1u);
    EXPECT_EQ(platform::MessagesShown()[0].caption, u"Lexivant Error");
    EXPECT_EQ(platform::MessagesShown()[0].text, u"Can't open Lexivant.dic");
}

TEST(MessageSinkTest, BoxesGoToTheSinkSetAndToStandardErrorWithoutOne) {
    platform::ResetPlatform();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, u"Alloc Index memory failure.", u"Lexivant-BaseDic", MB_OK),
              IDOK);
    // Null text and caption print as empty strings, which leaves just the separator and the line
    // end.
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Lexivant-BaseDic: Alloc Index memory failure.\n: \n");
    EXPECT_TRUE(platform::MessagesShown().empty()) << "only the window platform's boxes record";

    struct Box {
        HWND owner;
        std::u16string caption, text;
        UINT type;
    };
    // Captured by reference in the sink, so it has to stay alive until the reset removes that
    // sink.
    std::vector<Box> boxes;
    platform::SetMessageSink(
        [&boxes](HWND owner, const std::u16string& caption, const std::u16string& text, UINT type) {
            boxes.push_back({owner, caption, text, type});
            // Differs from the IDOK given without a sink, so the result proves that the sink's
            // answer is passed on.
            return IDCANCEL;
        });
    HWND owner = reinterpret_cast<HWND>(0x40);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(owner, u"text", nullptr, MB_OK | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].caption, u"");
    EXPECT_EQ(boxes[0].text, u"text");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));

    platform::ResetPlatform();  // a fresh process has no sink
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(owner, u"T", u"C", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "C: T\n");
    // Still the one box from before: the removed sink was not called.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ShellTest, WindowModeMessageBoxWaitsForItsOkButton) {
    platform::SetHeadless(false);
    HWND main = TopLevel();
    Pump();
    bool boxSeen = false;
    int step = 0;
    platform::SetInputSource([&] {
        for (const auto& w : platform::ListWindows())
            if (w.className == u"#message_box" && w.visible) {
                boxSeen = true;
                // Counts each time the box is seen. A tap that failed to close it would bring a
                // second sighting, raise step to 2 and end the input, so the final check tells the
                // two ways of closing apart.
                if (step++ == 0) {
                    // The OK button is centred at the bottom of the box.
                    const int x = (w.screenRect.left + w.screenRect.right) / 2;
                    const int y = w.screenRect.bottom - 12;
                    platform::StylusDown(x, y);
                    platform::StylusUp(x, y);
                    return true;
                }
            }
        return false;
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(main, u"Can't open japanese.ime.", u"Lexivant Warning", MB_OK), IDOK);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(step, 1);  // closed by the tap, not by the end of input
    EXPECT_TRUE(IsWindow(main));
}

TEST_F(ShellTest, HeadlessShellExecuteRecordsTheFileAsGiven) {
    SHELLEXECUTEINFO info{};
    info.cbSize = 60;
    info.lpFile = u"\\dev\\Lexivant\\DAZevo\\DAZevoIndex.htm";
    info.nShow = SW_SHOWNORMAL;
    EXPECT_TRUE(ShellExecuteEx(&info));
    ASSERT_EQ(platform::ShellRequests().size(), 1u);
    EXPECT_EQ(platform::ShellRequests()[0], u"\\dev\\Lexivant\\DAZevo\\DAZevoIndex.htm");
    EXPECT_FALSE(ShellExecuteEx(nullptr));
}

TEST_F(ShellTest, ScreenMetricsFollowTheHost) {
    // Set before the window exists, since CW_USEDEFAULT takes its size from the screen at
    // creation.
    platform::SetScreenSize(480, 640);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 640);
    HWND main = TopLevel();
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right, 480);
    EXPECT_EQ(r.bottom, 640);
    EXPECT_EQ(platform::ComposeScreen().pixels.size(), 480u * 640u);
}

}  // namespace
