// The process-wide objects. They are constructed before the entry point runs, in the order
// declared here, destroyed in reverse order when the process ends, and connected to one another
// once they all exist: each pane and the painter are handed the objects they work with. The
// settings every layer reads are AppSettings' (settings/), reachable here by the same names.
#pragma once

#include "platform/Types.h"
#include "settings/AppSettings.h"

class InputLine;
class WordList;
class EntryView;
class SoftKeyboard;
class GrammarTable;
class CyrillicMap;
class DictFile;
class TextPainter;
class WordRuleDict;

struct AppGlobals : AppSettings {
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
    static DictFile pinyinDictionary;  // the Chinese direction's pinyin table
    static TextPainter textPainter;
    static WordRuleDict wordRuleDict;

    // Handles kept by the main window.
    static HINSTANCE instance;
    static HWND mainWindow;
    static HWND menuBar;
    static SHACTIVATEINFO activateInfo;
    static HWND inputWindow;
    static HWND listWindow;
    static HWND viewWindow;
    static HWND keyboardWindow;
    // The main window's title: the language profile's, or string 103 when no profile applied.
    static const char16_t* title;

    // Hands each pane and the painter the objects it works with.
    static void Connect();

    // Destroys, reconstructs and reconnects every object and puts every setting and handle back
    // to its initial value, so that tests can start the program again in one process. Call
    // after platform::ResetPlatform.
    static void Reset();
};
