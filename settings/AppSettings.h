// The program's settings: the language of each side of the dictionary, the copies of them that
// the panes read, and the screen's size. Every layer above reads them; start-up and the
// direction swap write them.
#pragma once

#include <cstdint>

#include "settings/LanguageMode.h"

struct AppSettings {
    static int32_t sourceLanguage;  // the typed side; 1 means Chinese input, reverse dictionary
    static int32_t targetLanguage;
    static int32_t inputLanguage;  // copies of the source ...
    static int32_t listLanguage;
    static int32_t textLanguage;
    static int32_t viewLanguage;  // ... and of the target
    static int32_t screenWidth;
    static int32_t workHeight;        // screen height - 52
    static char keyboardLayout[513];  // at most 512 layout bytes and a terminating zero

    // Every setting back to its initial value: a Western-to-Chinese dictionary, no screen, no
    // layout.
    static void Reset();
};
