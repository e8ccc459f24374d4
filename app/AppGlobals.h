// The process-wide objects and settings. The objects are constructed before the entry point runs,
// in the order declared here, and destroyed in reverse order when the process ends.
#pragma once

#include <cstdint>

#include "app/LanguageMode.h"
#include "platform/Types.h"

class InputLine;
class WordList;
class EntryView;
class SoftKeyboard;
class GrammarTable;
class CyrillicMap;
class DictFile;
class TextPainter;
class WordRuleDict;

struct AppGlobals {
    // Objects, in construction order (defined in app/AppGlobals.cpp).
    static InputLine inputLine;
    static WordList wordList;
    static EntryView entryView;
    static SoftKeyboard softKeyboard;
    static GrammarTable grammarTable;
    static CyrillicMap cyrillicMap;
    static DictFile mainDictionary;
    static DictFile reverseDictionary;
    static DictFile imeDictionary;
    static TextPainter textPainter;
    static WordRuleDict wordRuleDict;

    // Settings.
    static int32_t sourceLanguage;  // the typed side; 1 means Chinese input, reverse dictionary
    static int32_t targetLanguage;
    static int32_t inputLanguage;   // copies of the source ...
    static int32_t listLanguage;
    static int32_t textLanguage;
    static int32_t viewLanguage;    // ... and of the target
    static int32_t screenWidth;
    static int32_t workHeight;      // screen height - 52
    static char keyboardLayout[513];  // at most 512 layout bytes and a terminating zero

    // Handles kept by the main window.
    static HINSTANCE instance;
    static HWND mainWindow;
    static HWND menuBar;
    static SHACTIVATEINFO activateInfo;
    static HWND inputWindow;
    static HWND listWindow;
    static HWND viewWindow;
    static HWND keyboardWindow;

    // Destroys and reconstructs every object and puts every setting back to its initial value,
    // so that tests can start the program again in one process. Call after platform::ResetPlatform.
    static void Reset();
};
