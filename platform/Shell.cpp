// The Pocket PC shell services besides the menu bar: full-screen dialogs, activation and
// setting-change handling, and opening files; and what the shell keeps (ShellState).
#include "platform/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Api.h"
#include "platform/Host.h"
#include "platform/Utf8.h"
#include "platform/WindowManager.h"

namespace {

// Whether the desktop's opener is on the PATH.
bool HaveDesktopOpener() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && access((folder + "/xdg-open").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Opens a file with the desktop's opener, detached: the intermediate child exits at once, so no
// zombie is left and the program never waits for the viewer.
void OpenWithDesktop(const std::string& path) {
    pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()),
                                  nullptr};
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

namespace platform {

ShellState& ShellState::Get() {
    static ShellState* state = new ShellState;  // never destroyed: see WindowManager::Get
    return *state;
}

void ShellState::Reset() {
    openPopup = nullptr;
    messages.clear();
    shellRequests.clear();
    headless = true;
    screenWidth = 240;
    screenHeight = 320;
    screen = Screen{};
}

const std::vector<ShownMessage>& MessagesShown() {
    return ShellState::Get().messages;
}
const std::vector<std::u16string>& ShellRequests() {
    return ShellState::Get().shellRequests;
}

}  // namespace platform

BOOL SHInitDialog(SHINITDLGINFO* info) {
    using namespace platform;
    if (!info || !(info->dwMask & SHIDIM_FLAGS)) return FALSE;
    auto& wm = WindowManager::Get();
    Window* w = wm.Find(info->hDlg);
    if (!w) return FALSE;
    if (info->dwFlags & SHIDIF_DONEBUTTON) w->captionOkButton = true;
    if (info->dwFlags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG)) {
        // The dialog takes the whole area between the navigation bar and the menu bar.
        wm.Move(info->hDlg, 0, kNavigationBarHeight, ScreenWidth(),
                ScreenHeight() - kNavigationBarHeight - kMenuBarHeight, true);
    }
    return TRUE;
}

BOOL SHHandleWMActivate(HWND window, WPARAM wParam, LPARAM, SHACTIVATEINFO* info, DWORD) {
    if (!info || !IsWindow(window)) return FALSE;
    info->fActive = LOWORD(wParam) != WA_INACTIVE ? 1 : 0;
    return TRUE;
}

BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, SHACTIVATEINFO*) {
    return TRUE;
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
    using namespace platform;
    if (!info || !info->lpFile) return FALSE;
    std::u16string file = info->lpFile;
    ShellState::Get().shellRequests.push_back(file);
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(42));
    if (Headless()) return TRUE;
    const std::string path = LinuxPathOf(file);
    // Nothing to open it with, or nothing to open: the caller is told.
    if (!HaveDesktopOpener() || access(path.c_str(), R_OK) != 0) return FALSE;
    OpenWithDesktop(path);
    return TRUE;
}
