// A fresh program state for a test in-process: no windows, handles or records, the process-wide
// objects built anew, the resources registered, a headless 240 x 320 screen.
#pragma once

#include "app/AppGlobals.h"
#include "platform/Host.h"
#include "res/Resources.h"

inline void StartFreshProgram() {
    platform::ResetPlatform();
    AppGlobals::Reset();
    platform::SetMessageSink(platform::ShowMessageBox);
    platform::SetHeadless(true);
    platform::SetScreenSize(240, 320);
    RegisterResources();
    AppGlobals::screenWidth = 240;
    AppGlobals::workHeight = 268;
}

inline void EndProgram() {
    platform::ResetPlatform();
    AppGlobals::Reset();
}
