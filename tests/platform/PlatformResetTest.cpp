// ResetPlatform leaves what a fresh process has, subsystem by subsystem, so a test that starts a
// program in-process never inherits a setting or a record of the one before.
#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/Platform.h"
#include "platform/ResourceRegistry.h"
#include "tests/support/TempDir.h"

namespace {

LRESULT Plain(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

TEST(PlatformResetTest, EverySubsystemIsAsInAFreshProcess) {
    platform::ResetPlatform();
    TempDir dir;
    dir.Write("data", "abc");
    // Stays open across the reset, so the later ReadFile shows whether the handle was closed.
    HANDLE file = CreateFileW(TempDir::Wide(dir.File("data")).c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    platform::SetModulePath("/device/Lexivant.exe");
    // Recording happens in this sink; without it the box below would leave MessagesShown empty and
    // the ASSERT before the reset would fail.
    platform::SetMessageSink(platform::ShowMessageBox);
    ::testing::internal::CaptureStderr();
    MessageBoxW(nullptr, u"text", u"caption", MB_OK);
    ::testing::internal::GetCapturedStderr();
    SHELLEXECUTEINFO info{};
    info.lpFile = u"\\device\\help.htm";
    ShellExecuteEx(&info);
    platform::RegisterString(501, u"LEXIVANT");
    WNDCLASSW wc{};
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = u"Fresh";
    ASSERT_TRUE(RegisterClassW(&wc));
    ASSERT_NE(CreateWindowExW(0, u"Fresh", u"main", WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                              nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // Belongs to no window, so destroying the windows alone would not remove it from the queue.
    PostMessageW(nullptr, WM_COMMAND, 1, 2);
    HDC desktop = GetDC(nullptr);
    SetPixel(desktop, 1, 1, RGB(1, 2, 3));
    ReleaseDC(nullptr, desktop);
    platform::SetHeadless(false);
    // The swapped size differs from the 240 by 320 checked afterwards, so those checks cannot pass
    // on leftovers.
    platform::SetScreenSize(320, 240);
    // Proves there is something to clear, or the empty lists checked after the reset would mean
    // nothing.
    ASSERT_FALSE(platform::MessagesShown().empty());
    ASSERT_FALSE(platform::ShellRequests().empty());

    platform::ResetPlatform();

    char byte;
    DWORD got;
    EXPECT_FALSE(ReadFile(file, &byte, 1, &got, nullptr)) << "files are closed";
    // The first character is non-zero beforehand, so the check that it is 0 proves the failed call
    // wrote a terminator.
    WCHAR path[64] = {u'x'};
    EXPECT_EQ(GetModuleFileNameW(nullptr, path, 64), 0u) << "no module path";
    EXPECT_EQ(path[0], 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, u"T", u"C", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "C: T\n") << "no sink: standard error";
    EXPECT_TRUE(platform::MessagesShown().empty());
    EXPECT_TRUE(platform::ShellRequests().empty());
    WCHAR text[16];
    EXPECT_EQ(LoadStringW(nullptr, 501, text, 16), 0) << "no resources";
    EXPECT_TRUE(platform::ListWindows().empty());
    EXPECT_EQ(FindWindowW(u"Fresh", nullptr), nullptr);
    EXPECT_TRUE(platform::Headless());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
    desktop = GetDC(nullptr);
    // White again where the pixel was set to RGB(1, 2, 3) before the reset.
    EXPECT_EQ(GetPixel(desktop, 1, 1), RGB(255, 255, 255)) << "a fresh desktop";
    ReleaseDC(nullptr, desktop);
    MSG msg{};
    // GetMessageW returns 0 only for WM_QUIT; the WM_COMMAND posted earlier, had it survived,
    // would have made the result non-zero.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0)) << "nothing queued, no input: the quit";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    platform::ResetPlatform();
}

}  // namespace
