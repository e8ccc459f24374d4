/*
 * Covers loading of strings, icons and dialogs that a test has first registered, and the modal
 * dialog loop. The dialog tests share one path: DialogTest registers kAbout, Run finds and locks
 * it and opens it with AboutProc, and a scripted input source feeds keys or taps while the dialog
 * is open. AboutProc reports back through file-level variables, which SetUp resets, so a test sets
 * g_fullScreen after SetUp and before it calls Run.
 */
#include "PlatformFixture.h"
#include "platform/ResourceRegistry.h"

namespace {

TEST_F(PlatformTest, LoadStringReturnsLengthTruncatesAndTerminates) {
    platform::RegisterString(501, u"LEXIVANT");
    WCHAR buffer[16];
    EXPECT_EQ(LoadStringW(nullptr, 501, buffer, 16), 8);
    EXPECT_EQ(std::u16string(buffer), u"LEXIVANT");
    // Four units hold three characters and the terminator, and the result counts only the three.
    EXPECT_EQ(LoadStringW(nullptr, 501, buffer, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"LEX");
    // Overwritten first, so the check after the failed load proves that a missing string still
    // writes a terminator.
    buffer[0] = u'x';
    EXPECT_EQ(LoadStringW(nullptr, 502, buffer, 16), 0);
    EXPECT_EQ(buffer[0], 0);
    // Size 0 hands out a pointer to the resource itself.
    const WCHAR* direct = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, 501, reinterpret_cast<LPWSTR>(&direct), 0), 8);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct[0], u'L');
}

TEST_F(PlatformTest, IconsLoadByIdAndByNameAsSeparateEntries) {
    platform::IconImage a;
    a.width = a.height = 2;
    a.pixels = {1, 2, 3, 4};
    a.mask = {1, 1, 1, 1};
    platform::RegisterIcon(146, a);
    platform::RegisterIcon(u"KB_KEY0", a);
    HICON byId = LoadIconW(nullptr, MAKEINTRESOURCEW(146));
    HICON byName = LoadIconW(nullptr, u"KB_KEY0");
    EXPECT_NE(byId, nullptr);
    EXPECT_NE(byName, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(147)), nullptr);
    EXPECT_EQ(LoadIconW(nullptr, u"KB_KEY9"), nullptr);
    EXPECT_TRUE(DestroyIcon(byId));
    EXPECT_TRUE(DestroyIcon(byName));
    // Neither handles nor registrations survive a reset: a fresh process has registered none.
    HICON kept = LoadIconW(nullptr, u"KB_KEY0");
    platform::ResetPlatform();
    EXPECT_FALSE(DestroyIcon(kept));
    EXPECT_EQ(LoadIconW(nullptr, u"KB_KEY0"), nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(146)), nullptr);
}

const DialogControl kControls[] = {
    {DialogControl::StaticIcon, 11, 17, 21, 20, nullptr, 107, -1, 0},
    {DialogControl::StaticText, 47, 10, 70, 8, u"Lexivant Version 1.0", 0, -1, 0x80}};
// Registered by pointer, and Run expects the same address back, so it must live as long as the
// registration.
const DialogTemplate kAbout = {WS_POPUP | WS_CAPTION, WS_EX_CAPTIONOKBTN, 0, 0,         146, 58,
                               u"About Lexivant",     u"System",          8, kControls, 2};

std::vector<std::pair<UINT, WPARAM>> g_dialogLog;
LPARAM g_initParam = 0;
bool g_fullScreen = false;

// Logs each command before deciding, so one it ignores is still visible to the tests. Only IDOK
// ends the dialog; other commands return FALSE and are left to the default handling.
INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_initParam = lParam;
        if (g_fullScreen) {
            SHINITDLGINFO info{SHIDIM_FLAGS, dialog,
                               SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
            SHInitDialog(&info);
        }
        return TRUE;
    }
    if (message == WM_COMMAND) {
        g_dialogLog.push_back({message, LOWORD(wParam)});
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
    }
    return FALSE;
}

class DialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_dialogLog.clear();
        g_initParam = 0;
        g_fullScreen = false;
        platform::RegisterDialog(103, &kAbout);
    }
    // Runs the dialog with a script of input steps, one per call of the input source.
    INT_PTR Run(HWND owner, std::vector<std::function<void()>> steps, RECT* seen = nullptr) {
        size_t next = 0;
        // Returning false reports the end of input once the script is used up. The rectangle is
        // read before each step, so after the dialog has closed the caller still has its last
        // position.
        platform::SetInputSource([&] {
            if (seen) {
                HWND d = FindWindowW(u"Dialog", u"About Lexivant");
                if (d) GetWindowRect(d, seen);
            }
            if (next >= steps.size()) return false;
            steps[next++]();
            return true;
        });
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(103), RT_DIALOG);
        EXPECT_NE(found, nullptr);
        auto* tmpl = static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, found)));
        EXPECT_EQ(tmpl, &kAbout);
        INT_PTR r = DialogBoxIndirectParamW(nullptr, tmpl, owner, AboutProc, 1234);
        // The source refers to locals of this call and must not outlive it.
        platform::SetInputSource(nullptr);
        return r;
    }
};

TEST_F(DialogTest, EnterGivesIdOkAndEndDialogReturnsIt) {
    HWND main = TopLevel();
    INT_PTR r = Run(main, {[] { platform::PressKey(VK_RETURN); }});
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(g_initParam, 1234);
    EXPECT_EQ(g_dialogLog, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, IDOK}}));
    EXPECT_EQ(FindWindowW(u"Dialog", nullptr), nullptr);  // destroyed after it ended
    EXPECT_TRUE(IsWindow(main));
}

TEST_F(DialogTest, EscapeSendsIdCancelWhichThisProcedureIgnores) {
    HWND main = TopLevel();
    // Escape alone leaves the dialog open, as AboutProc ends it only for IDOK; the Enter step is
    // what lets Run return that value.
    INT_PTR r =
        Run(main, {[] { platform::PressKey(VK_ESCAPE); }, [] { platform::PressKey(VK_RETURN); }});
    EXPECT_EQ(g_dialogLog,
              (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, IDCANCEL}, {WM_COMMAND, IDOK}}));
    EXPECT_EQ(r, IDOK);
}

TEST_F(DialogTest, FullScreenDialogFillsTheAreaBetweenTheBarsAndItsOkButtonCloses) {
    HWND main = TopLevel();
    g_fullScreen = true;
    RECT seen{};
    // The tap at y 12 lies above the dialog, which starts at 26, so the OK button it hits is in
    // the bar over the dialog.
    INT_PTR r = Run(main, {[] { platform::StylusDown(225, 12); }}, &seen);
    EXPECT_EQ(seen.left, 0);
    EXPECT_EQ(seen.top, 26);
    EXPECT_EQ(seen.right, 240);
    EXPECT_EQ(seen.bottom, 320 - 26);
    EXPECT_EQ(r, IDOK);
}

TEST_F(DialogTest, EndedInputEndsTheDialogFirstThenClosesTheProgram) {
    HWND main = TopLevel();
    // With no steps the first call reports the end of input, and IDCANCEL comes from the dialog
    // loop, since AboutProc never passes it to EndDialog.
    INT_PTR r = Run(main, {});
    EXPECT_EQ(r, IDCANCEL);
    MSG msg;
    // Bounds the loop to 99 dispatches, so a stream of messages without a quit cannot run forever.
    int n = 0;
    while (GetMessageW(&msg, nullptr, 0, 0) && ++n < 100) DispatchMessageW(&msg);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(DialogTest, StylusOutsideTheModalDialogIsDropped) {
    HWND main = TopLevel();
    Log().clear();
    Run(main, {[] {
                   platform::StylusDown(120, 310);  // below the dialog, on the main window
                   platform::StylusUp(120, 310);
               },
               [] { platform::PressKey(VK_RETURN); }});
    for (UINT m : MessagesTo(main)) EXPECT_NE(m, static_cast<UINT>(WM_LBUTTONDOWN));
}

}  // namespace
