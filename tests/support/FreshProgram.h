// A fresh program state for a test in-process: no windows, handles or records, the process-wide
// objects built anew and connected, the resources registered, a headless screen of the given size
// (240 x 320 unless said) and the settings start-up would take from it.
#pragma once

#include "app/AppGlobals.h"
#include "platform/Host.h"
#include "res/Resources.h"

inline void StartFreshProgram(int screenWidth = 240, int screenHeight = 320) {
    platform::ResetPlatform();
    AppGlobals::Reset();
    platform::SetMessageSink(platform::ShowMessageBox);
    platform::SetHeadless(true);
    platform::SetScreenSize(screenWidth, screenHeight);
    RegisterResources();
    AppGlobals::screenWidth = screenWidth;
    AppGlobals::workHeight = screenHeight - 52;
}

inline void EndProgram() {
    platform::ResetPlatform();
    AppGlobals::Reset();
}
