// The program's entry point and the start-up steps that need no window.
#pragma once

#include <string>

#include "platform/Types.h"
#include "settings/LanguageMode.h"

// What a recognised signature of the main dictionary selects.
struct LanguageProfile {
    const char* signature;  // contained anywhere in DictHeader::signature
    const char* language;   // "French", "English", ...
    LPCWSTR layoutFile;     // u"French.kbd", ...
    LPCWSTR imeFile;        // u"japanese.ime", u"korean.ime", or null
    bool russianTables;     // rus_wrul.dic, Gramtabl.dic, CnRussian.txt, UniRussian.txt
    LanguageMode mode;
    // How the pair is named: the main window's title, the direction button's icons (foreign to
    // Chinese, Chinese to foreign) and the banner of the empty entry view (GB2312).
    const char16_t* title;
    unsigned foreignIcon;
    unsigned chineseIcon;
    const char* banner;
};

// The first profile, in table order, whose text the signature contains; null for none.
const LanguageProfile* FindLanguageProfile(const char* signature);

bool LoadKeyboardLayout(LPCWSTR path, char* buffer, int n);

// Steps 3 to 8 of start-up: the glyph fonts, the dictionaries, the profile and its files.
// Returns false when the program must end (a dictionary could not be opened; its message shown).
bool LoadProgramData();

// The entry point: runs start-up, the main window and the message loop; returns the exit value.
int LexivantMain(HINSTANCE instance, int showCommand);
