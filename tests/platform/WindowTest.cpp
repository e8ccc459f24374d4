/*
 * Checks the platform's window layer: creation, handles, painting, subclassing, stylus and key
 * input, accelerators, lookup, coordinates and the end of the message loop. Most tests create
 * windows with TopLevel and Child, run the queue with Pump, and then read Log, one record of
 * messages shared by all windows, which is why it can prove order between them. Creating a window
 * already logs messages, so tests clear the log just before the step they examine. Screen
 * positions are offset from the main window's client positions by the height of the navigation
 * bar.
 */
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "PlatformFixture.h"
#include "platform/ResourceRegistry.h"

namespace {

// 0x0400 is WM_USER, where the numbers open to a program's own messages begin, so this one does
// not collide with a system message.
constexpr UINT WM_USER_TEST = 0x0400 + 7;

size_t CountOf(const std::vector<UINT>& messages, UINT m) {
    return static_cast<size_t>(std::count(messages.begin(), messages.end(), m));
}

TEST_F(PlatformTest, CreationSendsCreateBeforeShowingAndUsesTheAreaBelowTheNavigationBar) {
    HWND main = TopLevel();
    ASSERT_NE(main, nullptr);
    std::vector<UINT> got = MessagesTo(main);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), WM_CREATE);
    EXPECT_NE(std::find(got.begin(), got.end(), WM_SHOWWINDOW), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), WM_ACTIVATE), got.end());
    RECT r;
    ASSERT_TRUE(GetWindowRect(main, &r));
    EXPECT_EQ(r.left, 0);
    // Other tests write this height as the plain number 26, so a change of the constant has to be
    // carried over to them.
    EXPECT_EQ(r.top, platform::kNavigationBarHeight);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_TRUE(IsWindowVisible(main));
}

TEST_F(PlatformTest, CreateWindowRefusesUnknownClassAndChildWithoutParent) {
    EXPECT_EQ(
        CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(Child(nullptr, 0, 0, 10, 10), nullptr);
    // Class names compare without regard to case, as "static" and "STATIC" are one class.
    HWND main = TopLevel();
    EXPECT_NE(Child(main, 0, 0, 10, 10, u"STATIC"), nullptr);
}

TEST_F(PlatformTest, StaleAndWrongKindHandlesAreRefused) {
    HWND main = TopLevel();
    HWND child = Child(main, 1, 1, 10, 10);
    ASSERT_TRUE(DestroyWindow(child));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(child));
    HWND again = Child(main, 1, 1, 10, 10);  // may reuse the slot, never the handle
    EXPECT_NE(again, child);
    EXPECT_FALSE(IsWindow(child));
    // Sending to a destroyed window gives 0 and must not reach the new window, even if that took
    // over the slot.
    EXPECT_EQ(SendMessageW(child, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(again));

    // A DC handle is live but of another kind, so the window and object functions must check the
    // kind as well as whether the handle exists.
    HDC dc = GetDC(main);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(dc)));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));
    // HWND_TOPMOST is a marker for SetWindowPos, not a window.
    EXPECT_FALSE(IsWindow(HWND_TOPMOST));
    EXPECT_EQ(ReleaseDC(main, dc), 1);
    // The first release ended the handle, so the second finds nothing to release.
    EXPECT_EQ(ReleaseDC(main, dc), 0);
}

TEST_F(PlatformTest, DefWindowProcClosesByDestroyingParentThenChildren) {
    HWND main = TopLevel();
    HWND child = Child(main, 0, 0, 10, 10);
    Log().clear();
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    std::vector<HWND> who;
    // The log keeps the order across windows, so the position in who shows which window was told
    // first.
    for (const Received& r : Log())
        if (r.message == WM_DESTROY) who.push_back(r.window);
    ASSERT_EQ(who.size(), 2u);
    EXPECT_EQ(who[0], main);
    EXPECT_EQ(who[1], child);
}

TEST_F(PlatformTest, DefWindowProcPaintValidatesSoPaintComesOnce) {
    HWND main = TopLevel();
    HWND child = Child(main, 0, 0, 10, 10);
    Log().clear();
    Pump();
    EXPECT_EQ(CountOf(MessagesTo(main), WM_PAINT), 1u);
    EXPECT_EQ(CountOf(MessagesTo(child), WM_PAINT), 1u);
    // Paint goes to the parent before its children.
    auto firstPaint = std::find_if(Log().begin(), Log().end(),
                                   [](const Received& r) { return r.message == WM_PAINT; });
    EXPECT_EQ(firstPaint->window, main);
    // The first Pump painted both windows and left nothing invalid, so a second one must deliver
    // no message at all. Without validation WM_PAINT would keep coming back.
    Log().clear();
    Pump();
    EXPECT_TRUE(Log().empty());
    InvalidateRect(child, nullptr, TRUE);
    Pump();
    // Only the child was invalidated. The erase message follows WM_PAINT because it is sent while
    // the paint is being handled, and TRUE asked for it.
    EXPECT_EQ(MessagesTo(child), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(PlatformTest, HiddenWindowsAreNotPaintedUntilShownWithoutActivation) {
    HWND main = TopLevel();
    // Passing WS_CHILD alone leaves out WS_VISIBLE, so the window starts hidden.
    HWND keyboard = Child(main, 0, 200, 240, 52, u"Recording", WS_CHILD);
    Pump();
    EXPECT_FALSE(IsWindowVisible(keyboard));
    // After a Pump a hidden window has seen only its creation messages, with neither a show nor a
    // paint message.
    EXPECT_TRUE(MessagesTo(keyboard) == std::vector<UINT>({WM_CREATE, WM_SIZE, WM_MOVE}));
    Log().clear();
    // ShowWindow returns the earlier visibility, not success, so false is the expected result
    // here.
    EXPECT_FALSE(ShowWindow(keyboard, SW_SHOWNA));  // it was hidden
    EXPECT_TRUE(IsWindowVisible(keyboard));
    Pump();
    auto got = MessagesTo(keyboard);
    EXPECT_NE(std::find(got.begin(), got.end(), WM_PAINT), got.end());
    EXPECT_EQ(CountOf(MessagesTo(main), WM_ACTIVATE), 0u);
    // A child of a hidden parent is not visible, whatever its own flag.
    ShowWindow(main, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(keyboard));
}

LRESULT Replacement(HWND w, UINT m, WPARAM wp, LPARAM lp);
// Holds the procedure that Replacement forwards to. It has to be set before any message other than
// WM_USER_TEST arrives, since a zero here would be called as a function.
LONG_PTR g_original = 0;
int g_replacementCalls = 0;
LRESULT Replacement(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    ++g_replacementCalls;
    // Answered without chaining, so a result of 77 shows that the new procedure ran.
    if (m == WM_USER_TEST) return 77;
    return CallWindowProcW(reinterpret_cast<WNDPROC>(g_original), w, m, wp, lp);
}

TEST_F(PlatformTest, SubclassingReplacesTheProcedureAndChainsToTheOldOne) {
    HWND main = TopLevel();
    HWND pane = Child(main, 1, 1, 10, 10, u"static");
    g_replacementCalls = 0;
    const LONG_PTR staticProc = GetWindowLongW(pane, GWL_WNDPROC);
    ASSERT_NE(staticProc, 0);
    // SetWindowLongW returns the procedure it replaces, and the assignment is complete before the
    // test sends the next message.
    g_original = SetWindowLongW(pane, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Replacement));
    EXPECT_EQ(g_original, staticProc);
    EXPECT_EQ(GetWindowLongW(pane, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(Replacement));
    EXPECT_EQ(SendMessageW(pane, WM_USER_TEST, 0, 0), 77);
    PostMessageW(pane, WM_LBUTTONDOWN, 0, 0);
    Pump();
    EXPECT_GE(g_replacementCalls, 2);    // the posted press and the paint of the new pane
    SendMessageW(pane, WM_CLOSE, 0, 0);  // chained to the static class's default: destroyed
    EXPECT_FALSE(IsWindow(pane));
    EXPECT_EQ(SetWindowLongW(main, 12345, 1), 0);  // only the procedure can be replaced
}

TEST_F(PlatformTest, StylusGoesToTopmostShownWindowInClientCoordinates) {
    HWND main = TopLevel();                        // screen y 26
    HWND keyboard = Child(main, 0, 100, 240, 50);  // created first, then made topmost
    SetWindowPos(keyboard, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND list = Child(main, 0, 20, 80, 200);
    // Created last and covering the whole overlap, this window would take the presses if hidden
    // windows were considered.
    HWND hidden = Child(main, 0, 0, 240, 300, u"Recording", WS_CHILD);
    Pump();
    Log().clear();
    // Screen y 136 is 110 in the main window. That is inside both the list (20 to 220) and the
    // keyboard (100 to 150). The list was created later, but the keyboard is topmost and gets the
    // press at 110 - 100 = 10.
    platform::StylusDown(10, 26 + 110);  // list and keyboard overlap here
    platform::StylusUp(10, 26 + 110);
    // x 100 is to the right of the list, which ends at 80, and y 30 is above the keyboard, so the
    // press falls through to the main window. It has no matching release, hence three messages in
    // all.
    platform::StylusDown(100, 26 + 30);  // only the main window
    Pump();
    std::vector<Received> presses;
    for (const Received& r : Log())
        if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP) presses.push_back(r);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].window, keyboard);
    EXPECT_EQ(presses[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(LOWORD(presses[0].lParam), 10);
    EXPECT_EQ(HIWORD(presses[0].lParam), 10);
    EXPECT_EQ(presses[1].window, keyboard);
    EXPECT_EQ(presses[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(presses[2].window, main);
    EXPECT_EQ(HIWORD(presses[2].lParam), 30);
    EXPECT_TRUE(MessagesTo(list).empty());
    EXPECT_TRUE(MessagesTo(hidden).empty());
}

TEST_F(PlatformTest, KeysReachTheMainWindowAndTranslateToCharactersInOrder) {
    using Messages = std::vector<std::pair<UINT, WPARAM>>;
    // want lists the key messages in order, each with its wParam. TypeChar delivers the exact
    // character, with VK_PROCESSKEY as the key for those outside the keyboard, while PressKey
    // leaves the character to translation: 'B' gives 'b', and Control with 'A' gives 1, the
    // letter's place in the alphabet.
    struct Case {
        const char* what;
        std::function<void()> input;
        Messages want;
    } cases[] = {
        {"a letter",
         [] { platform::TypeChar(u'q'); },
         {{WM_KEYDOWN, 'Q'}, {WM_CHAR, u'q'}, {WM_KEYUP, 'Q'}}},
        {"a capital",
         [] { platform::TypeChar(u'Q'); },
         {{WM_KEYDOWN, 'Q'}, {WM_CHAR, u'Q'}, {WM_KEYUP, 'Q'}}},
        {"a sign on a digit key, not VK_UP though '&' is 0x26",
         [] { platform::TypeChar(u'&'); },
         {{WM_KEYDOWN, '7'}, {WM_CHAR, u'&'}, {WM_KEYUP, '7'}}},
        {"punctuation",
         [] { platform::TypeChar(u'"'); },
         {{WM_KEYDOWN, VK_OEM_7}, {WM_CHAR, u'"'}, {WM_KEYUP, VK_OEM_7}}},
        {"a line feed, from Enter",
         [] { platform::TypeChar(u'\n'); },
         {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, u'\n'}, {WM_KEYUP, VK_RETURN}}},
        {"a character of an input method",
         [] { platform::TypeChar(u'\u4e2d'); },
         {{WM_KEYDOWN, VK_PROCESSKEY}, {WM_CHAR, 0x4e2d}, {WM_KEYUP, VK_PROCESSKEY}}},
        {"two characters, each after its own key",
         [] {
             // Both characters are queued before the one Pump that follows, so this shows that
             // each WM_CHAR stays between its own key's down and up messages.
             platform::TypeChar(u'a');
             platform::TypeChar(u'\u00e9');
         },
         {{WM_KEYDOWN, 'A'},
          {WM_CHAR, u'a'},
          {WM_KEYUP, 'A'},
          {WM_KEYDOWN, VK_PROCESSKEY},
          {WM_CHAR, 0xe9},
          {WM_KEYUP, VK_PROCESSKEY}}},
        {"Enter pressed",
         [] { platform::PressKey(VK_RETURN); },
         {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}, {WM_KEYUP, VK_RETURN}}},
        {"a letter key pressed",
         [] { platform::PressKey('B'); },
         {{WM_KEYDOWN, 'B'}, {WM_CHAR, u'b'}, {WM_KEYUP, 'B'}}},
        {"a key that types nothing",
         [] { platform::PressKey(VK_UP); },
         {{WM_KEYDOWN, VK_UP}, {WM_KEYUP, VK_UP}}},
        {"a punctuation key pressed types only as text",
         [] { platform::PressKey(VK_OEM_1); },
         {{WM_KEYDOWN, VK_OEM_1}, {WM_KEYUP, VK_OEM_1}}},
        {"Control with a letter",
         [] { platform::PressKey('A', true); },
         {{WM_KEYDOWN, VK_CONTROL},
          {WM_KEYDOWN, 'A'},
          {WM_CHAR, 1},
          {WM_KEYUP, 'A'},
          {WM_KEYUP, VK_CONTROL}}},
        {"Control with a digit",
         [] { platform::PressKey('5', true); },
         {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, '5'}, {WM_KEYUP, '5'}, {WM_KEYUP, VK_CONTROL}}},
        {"a character alone", [] { platform::PostCharacter(0xA7); }, {{WM_CHAR, 0xA7}}},
    };
    HWND main = TopLevel();
    HWND pane = Child(main, 0, 0, 100, 100);
    Pump();
    ASSERT_TRUE(IsWindow(pane));
    // Screen y 30 is 4 in the main window's client area, which is inside the pane.
    platform::StylusDown(5, 30);  // the pane was tapped last; keys still go to the main window
    platform::StylusUp(5, 30);
    Pump();
    for (const Case& c : cases) {
        Log().clear();
        c.input();
        Pump();
        Messages got;
        for (const Received& r : Log()) {
            // Paint and other messages may be logged in between and are not part of the
            // comparison.
            if (r.message != WM_KEYDOWN && r.message != WM_CHAR && r.message != WM_KEYUP) continue;
            EXPECT_EQ(r.window, main) << c.what;
            got.push_back({r.message, r.wParam});
        }
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST_F(PlatformTest, AcceleratorTakesControlLetterBeforeTranslation) {
    // The table binds Control with 0x41, the letter A, to command 40003, and Control with 0x51,
    // the letter Q, to IDOK. Only the first is pressed, so IDOK must not turn up.
    platform::RegisterAccelerators(
        901, {{FVIRTKEY | FCONTROL, 0x41, 40003}, {FVIRTKEY | FCONTROL, 0x51, IDOK}});
    ASSERT_NE(TopLevel(), nullptr);
    HACCEL table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(901));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(902)), nullptr);
    // Delivers what creating the window left in the queue, so that the loop below starts with the
    // two key inputs.
    Pump();
    platform::PressKey('A', true);
    platform::TypeChar(u'a');  // the same key without Control is a letter
    Log().clear();
    bool idle = false;
    // The source is asked when the queue has run dry. It sets idle and posts WM_NULL so that
    // GetMessageW has something to return, and its true result says that input has not ended.
    platform::SetInputSource([&idle] {
        idle = true;
        PostMessageW(nullptr, WM_NULL, 0, 0);
        return true;
    });
    MSG msg;
    while (!idle && GetMessageW(&msg, nullptr, 0, 0)) {
        // idle can change inside GetMessageW, after the loop condition has tested it, so it is
        // tested again to keep the WM_NULL from being dispatched.
        if (idle) break;
        // The accelerator must see the key before TranslateMessage does. If it takes Control with
        // A, no WM_CHAR of 1 is made, and the plain 'a' is the only character logged.
        if (!TranslateAcceleratorW(msg.hwnd, table, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    std::vector<WPARAM> commands, chars;
    for (const Received& r : Log()) {
        // The command's number is in the low word; the high word tells where the command came
        // from.
        if (r.message == WM_COMMAND) commands.push_back(LOWORD(r.wParam));
        if (r.message == WM_CHAR) chars.push_back(r.wParam);
    }
    EXPECT_EQ(commands, std::vector<WPARAM>{40003});
    EXPECT_EQ(chars, std::vector<WPARAM>{u'a'});
}

TEST_F(PlatformTest, FindWindowAndForegroundAcceptTheFlaggedHandle) {
    HWND first = TopLevel(u"Title");
    HWND second = TopLevel(u"Other");
    EXPECT_EQ(FindWindowW(u"recording", u"Title"), first);
    EXPECT_EQ(FindWindowW(u"Recording", u"Missing"), nullptr);
    EXPECT_EQ(FindWindowW(u"NoClass", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"Other"), second);
    // The low bit is a flag carried in the handle, so SetForegroundWindow has to ignore it when it
    // looks up the window.
    HWND flagged = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(first) | 1);
    Log().clear();
    EXPECT_TRUE(SetForegroundWindow(flagged));
    auto got = MessagesTo(first);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], static_cast<UINT>(WM_ACTIVATE));
    EXPECT_FALSE(SetForegroundWindow(nullptr));
}

TEST_F(PlatformTest, MoveAndCoordinatesFollowTheParent) {
    HWND main = TopLevel();
    HWND pane = Child(main, 81, 22, 158, 245);
    RECT r;
    GetWindowRect(pane, &r);
    EXPECT_EQ(r.left, 81);
    // The parent's client area starts at screen y 26, so the child's 22 becomes 48, and
    // ScreenToClient turns it back into 22.
    EXPECT_EQ(r.top, 26 + 22);
    POINT p{r.left, r.top};
    ScreenToClient(GetParent(pane), &p);
    EXPECT_EQ(p.x, 81);
    EXPECT_EQ(p.y, 22);
    // A child is moved in its parent's client coordinates. Passing the screen value 48 would put
    // the pane 26 pixels too low.
    ASSERT_TRUE(MoveWindow(pane, p.x, p.y, 158, 191, TRUE));
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    GetClientRect(pane, &r);
    EXPECT_EQ(r.right, 158);
    EXPECT_EQ(r.bottom, 191);
    EXPECT_EQ(GetParent(pane), main);
}

TEST_F(PlatformTest, EndedInputClosesTheProgramLikeTheShell) {
    HWND main = TopLevel();
    int calls = 0;
    // Returning false tells the platform that no more input will come. It must not ask again, so
    // calls stays at 1.
    platform::SetInputSource([&calls] {
        ++calls;
        return false;
    });
    MSG msg;
    int loops = 0;
    // The bound makes a loop that never gets its quit message fail instead of hanging: it leaves
    // with loops at 1000, which the check below refuses.
    while (GetMessageW(&msg, nullptr, 0, 0) && ++loops < 1000) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_LT(loops, 1000);
    EXPECT_FALSE(IsWindow(main));  // WM_CLOSE reached it and DefWindowProcW destroyed it
    // This looks for WM_CLOSE, which shows that the window was asked to close and not merely
    // removed.
    auto destroyed = std::find_if(Log().begin(), Log().end(), [main](const Received& r) {
        return r.window == main && r.message == WM_CLOSE;
    });
    EXPECT_NE(destroyed, Log().end());
}

TEST_F(PlatformTest, QuitMessageEndsTheLoopWithItsCode) {
    TopLevel();
    PostQuitMessage(7);
    MSG msg;
    // The new window is still waiting for its first paint, yet the very first call returns the
    // quit message, with the exit code in wParam.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
