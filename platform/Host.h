// The side of the platform that the host (host/) drives: the screen, the program's location,
// where input comes from, and what the platform recorded for the state report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileApi.h"
#include "platform/MessageSink.h"
#include "platform/Types.h"

namespace platform {

// ---- Screen -------------------------------------------------------------------------------------
// The device screen, composed from the window tree, the navigation bar and the menu bar.
struct Screen {
    int width = 240;
    int height = 320;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
};
void SetScreenSize(int width, int height);  // before the program runs; SM_CXSCREEN/SM_CYSCREEN
const Screen& ComposeScreen();              // draws every visible window in z-order
constexpr int kNavigationBarHeight = 26;    // the shell's title bar on top of the screen
constexpr int kMenuBarHeight = 26;          // the shell's menu bar at the bottom

// ---- The program --------------------------------------------------------------------------------
// The module path is set with SetModulePath (platform/FileApi.h).
// The HINSTANCE the host hands to the program's entry point.
HINSTANCE ProgramInstance();

// ---- Input --------------------------------------------------------------------------------------
// GetMessageW, and every modal loop, call the input source when no message is queued and no
// window needs painting. It delivers the next host events (through the calls below) and returns
// true, or returns false when input has ended; the platform then closes the program the way the
// shell does (WM_CLOSE to the top-level window; a modal dialog is ended first).
void SetInputSource(std::function<bool()> source);
// Keys go to the window in front (WindowManager::ForegroundWindow), in the order a keyboard gives
// them; platform/Keyboard.h says which key a character comes from and what a key press types.
// A press: WM_KEYDOWN and WM_KEYUP, inside VK_CONTROL's with control.
void PressKey(UINT virtualKey, bool control = false);
// Typed text: WM_KEYDOWN of the unit's key carrying the unit, which TranslateMessage gives as
// WM_CHAR, then WM_KEYUP.
void TypeChar(WCHAR unit);
void PostCharacter(WCHAR unit);             // WM_CHAR alone, no key press
void StylusDown(int screenX, int screenY);  // to the topmost visible window there
void StylusUp(int screenX, int screenY);
void CloseTopLevel();  // the shell closing the program
bool Headless();
void SetHeadless(bool headless);

// ---- Message boxes ------------------------------------------------------------------------------
// The window platform's message boxes: each is recorded (MessagesShown), written to standard
// error as "CAPTION: TEXT" and, unless headless, shown as a modal box until its OK button. The
// host makes it MessageBoxW's sink before the program runs: SetMessageSink(ShowMessageBox).
int ShowMessageBox(HWND owner, const std::u16string& caption, const std::u16string& text,
                   UINT type);

// ---- Records for the state report ---------------------------------------------------------------
struct ShownMessage {
    std::u16string caption;
    std::u16string text;
};
const std::vector<ShownMessage>& MessagesShown();
const std::vector<std::u16string>& ShellRequests();  // files the shell was asked to open

struct WindowInfo {
    HWND handle = nullptr;
    std::u16string name;  // window text
    std::u16string className;
    RECT screenRect{};
    bool visible = false;
    bool topLevel = false;  // no parent window
    bool builtIn = false;   // the platform's own: menu bar, pop-up, dialog, message box, control
};
std::vector<WindowInfo> ListWindows();  // every live window, in creation order

// ---- Tests --------------------------------------------------------------------------------------
// Puts every subsystem back as a fresh process has it, so a test can start a fresh program
// in-process: no window, class, handle, open file, queued message, record or registered
// resource; no module path, input source or message sink; a headless 240 x 320 screen. Caches
// that change no answer (fonts, code-page tables, pixel storage) stay.
void ResetPlatform();

}  // namespace platform
