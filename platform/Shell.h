// What the shell side of the platform keeps: the open menu pop-up, the records of the state
// report, and the shell chrome's hit areas.
#pragma once

#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/Types.h"

namespace platform {

struct ShellState {
    static ShellState& Get();

    HWND openPopup = nullptr;
    std::vector<ShownMessage> messages;
    std::vector<std::u16string> shellRequests;
    bool headless = true;
    int screenWidth = 240;
    int screenHeight = 320;
    Screen screen;

    void Reset();
};

void CloseMenuPopup();
void ResetInputRouting();
// The OK button the navigation bar shows for the active window, in screen pixels; empty if none.
RECT NavigationOkButton();
// The window whose OK button the navigation bar shows; null if none.
HWND NavigationOkTarget();

}  // namespace platform
