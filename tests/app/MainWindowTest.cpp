// The main window created in-process: the four panes, their geometry on three screens, the
// objects attached to them, the menu bar, and the single-instance test of start-up.
#include <gtest/gtest.h>

#include <string>

#include "app/AppGlobals.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/Host.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DeviceFolder.h"
#include "wordlist/WordList.h"

namespace {

// Holds a width and height where RECT has right and bottom edges; InClient does the conversion.
struct PaneRect {
    int x, y, width, height;
    bool operator==(const PaneRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const PaneRect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

class MainWindowTest : public testing_support::FreshProgram {
protected:
    // The screen size comes first because both globals are read from its metrics; a height of 320
    // gives a workHeight of 268. A failed ASSERT in here returns from this helper only, and the
    // calling test runs on.
    void CreateOn(int width, int height) {
        platform::SetScreenSize(width, height);
        AppGlobals::screenWidth = GetSystemMetrics(SM_CXSCREEN);
        AppGlobals::workHeight = GetSystemMetrics(SM_CYSCREEN) - 52;
        ASSERT_TRUE(CreateMainWindow(nullptr, SW_SHOW));
    }
    // A pane's rectangle relative to the main window's client area, where it was placed.
    static PaneRect InClient(HWND pane) {
        // GetWindowRect answers in screen coordinates, so the screen position of the main window's
        // client corner is subtracted to get the pane's place inside it.
        RECT r = {};
        EXPECT_TRUE(GetWindowRect(pane, &r));
        POINT origin = {0, 0};
        ClientToScreen(AppGlobals::mainWindow, &origin);
        return {r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top};
    }
    static std::u16string Name(HWND window) {
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }
};

// The list and view heights are those at creation; the first-paint test replaces them with the
// shortened ones.
struct GeometryCase {
    int width, height;
    PaneRect input, list, view, keyboard;
};

// On 240 x 320 the list is 240 / 3 - 1 = 79 wide and ends before column 80, which stays free
// before the view at 81. List and view are workHeight - 23 high, 268 - 23 = 245, and the
// keyboard's top is workHeight - 54 = 214, so at creation it overlaps them.
const GeometryCase kScreens[] = {
    {240, 320, {1, 1, 238, 20}, {1, 22, 79, 245}, {81, 22, 158, 245}, {1, 214, 238, 52}},
    {320, 240, {1, 1, 318, 20}, {1, 22, 105, 165}, {107, 22, 211, 165}, {1, 134, 318, 52}},
    {480, 640, {1, 1, 478, 20}, {1, 22, 159, 565}, {161, 22, 318, 565}, {1, 534, 478, 52}},
};

// The window's creation alone, before any paint: the panes as WM_CREATE makes them.
TEST_F(MainWindowTest, PanesAtCreationFollowTheScreen) {
    for (const GeometryCase& c : kScreens) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The fixture has run this once already. Running it again gives each screen a fresh
        // program, without the window made for the screen before.
        SetUp();
        platform::SetScreenSize(c.width, c.height);
        AppGlobals::screenWidth = GetSystemMetrics(SM_CXSCREEN);
        AppGlobals::workHeight = GetSystemMetrics(SM_CYSCREEN) - 52;
        // Registers and creates the window by hand, because CreateMainWindow would also update it
        // and so bring on the first paint. The class has to be registered before CreateWindowExW
        // can name it.
        ASSERT_TRUE(RegisterMainWindowClass(nullptr, u"LEXIVANT"));
        // WM_CREATE is handled before CreateWindowExW returns, so the panes already exist when
        // mainWindow is assigned.
        AppGlobals::mainWindow =
            CreateWindowExW(0, u"LEXIVANT", u"t", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(AppGlobals::mainWindow, nullptr);
        EXPECT_EQ(AppGlobals::workHeight, c.height - 52);
        EXPECT_EQ(InClient(AppGlobals::inputWindow), c.input);
        EXPECT_EQ(InClient(AppGlobals::listWindow), c.list);
        EXPECT_EQ(InClient(AppGlobals::viewWindow), c.view);
        EXPECT_EQ(InClient(AppGlobals::keyboardWindow), c.keyboard);
        EXPECT_TRUE(IsWindowVisible(AppGlobals::listWindow));
        EXPECT_FALSE(IsWindowVisible(AppGlobals::keyboardWindow));
    }
}

// CreateMainWindow updates the window, and that first paint shows the keyboard and shortens
// the list and the view to end one pixel above it.
TEST_F(MainWindowTest, FirstPaintShowsTheKeyboardOverShortenedPanes) {
    for (const GeometryCase& c : kScreens) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Needed for every screen: CreateMainWindow fails while an earlier main window can still
        // be found.
        SetUp();
        CreateOn(c.width, c.height);
        PaneRect list = c.list, view = c.view;
        // For 240 x 320 this is 268 - 77 = 191: the panes cover rows 22 to 212, and row 213 stays
        // free above the keyboard at 214.
        list.height = view.height = (c.height - 52) - 77;
        EXPECT_EQ(InClient(AppGlobals::inputWindow), c.input);
        EXPECT_EQ(InClient(AppGlobals::listWindow), list);
        EXPECT_EQ(InClient(AppGlobals::viewWindow), view);
        EXPECT_EQ(InClient(AppGlobals::keyboardWindow), c.keyboard);
        EXPECT_TRUE(IsWindowVisible(AppGlobals::keyboardWindow));
    }
}

TEST_F(MainWindowTest, CreationMakesFourNamedPanesWithTheirObjectsAttached) {
    CreateOn(240, 320);
    HWND main = AppGlobals::mainWindow;
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(Name(main), u"松涛字舟--英汉词典（PDA版）");
    EXPECT_EQ(FindWindowW(u"LEXIVANT", u"松涛字舟--英汉词典（PDA版）"), main);

    const struct {
        HWND window;
        const char16_t* name;
    } panes[] = {
        {AppGlobals::inputWindow, u"_InputWin"},
        {AppGlobals::listWindow, u"_ListWin"},
        {AppGlobals::viewWindow, u"_ViewWin"},
        {AppGlobals::keyboardWindow, u"_KBWin"},
    };
    for (const auto& pane : panes) {
        // The first three characters are enough to tell the panes apart in the message: _In, _Li,
        // _Vi and _KB.
        ASSERT_NE(pane.window, nullptr) << std::string(pane.name, pane.name + 3);
        EXPECT_EQ(Name(pane.window), pane.name);
        EXPECT_EQ(GetParent(pane.window), main);
    }
    // Each object took the window made for it, not a neighbour's.
    EXPECT_EQ(AppGlobals::inputLine.window, AppGlobals::inputWindow);
    EXPECT_EQ(AppGlobals::wordList.window, AppGlobals::listWindow);
    EXPECT_EQ(AppGlobals::entryView.window, AppGlobals::viewWindow);
    EXPECT_EQ(AppGlobals::softKeyboard.window, AppGlobals::keyboardWindow);

    EXPECT_NE(AppGlobals::menuBar, nullptr);
    EXPECT_EQ(AppGlobals::activateInfo.cbSize, 12u);
    EXPECT_EQ(AppGlobals::activateInfo.hwndLastFocus, nullptr);
}

TEST_F(MainWindowTest, SecondCreationFindsTheFirstWindowAndFails) {
    CreateOn(240, 320);
    HWND first = AppGlobals::mainWindow;
    EXPECT_FALSE(CreateMainWindow(nullptr, SW_SHOW));
    // The failed call must leave the global pointing at the running window, not clear it.
    EXPECT_EQ(AppGlobals::mainWindow, first);
    EXPECT_EQ(FindWindowW(u"LEXIVANT", nullptr), first);
}

TEST_F(MainWindowTest, SecondStartLeavesWithZeroBeforeOpeningAnyFile) {
    CreateOn(240, 320);
    // The running instance's files are gone; a second start that looked for them would say so.
    testing_support::DeviceFolder empty;
    // Points the program at a folder with no files only after the first window is up, so just the
    // second start could miss them.
    platform::SetModulePath(empty.ModulePath());
    EXPECT_EQ(LexivantMain(nullptr, SW_SHOW), 0);
    EXPECT_TRUE(platform::MessagesShown().empty());
}

TEST_F(MainWindowTest, WindowDestructionDestroysTheMenuBarAndPostsQuitZero) {
    CreateOn(240, 320);
    // The handle is copied while the window lives, so the bar can still be tested after the main
    // window is gone.
    HWND bar = AppGlobals::menuBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(IsWindow(bar));
    // SendMessageW returns only once the command has been handled, so the destruction can be
    // checked straight away.
    SendMessageW(AppGlobals::mainWindow, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(AppGlobals::mainWindow));
    EXPECT_FALSE(IsWindow(bar));
    MSG msg = {};
    // The quit message ends the loop: GetMessageW answers false with its exit value.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

}  // namespace
