// Start-up: the screen, the single instance, the data files, the language profile, the main
// window and the message loop.
#include "app/Startup.h"

#include <cstring>

#include "app/AppGlobals.h"
#include "app/MainWindow.h"
#include "dict/DictFile.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "input/PinyinComposition.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/FileApi.h"
#include "platform/ProgramDirectory.h"
#include "platform/Utf8.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"
#include "russian/GrammarTable.h"
#include "russian/WordRuleDict.h"
#include "text/CyrillicMap.h"
#include "text/TextPainter.h"

namespace {

const LanguageProfile kProfiles[] = {
    {"TAVIRONFC-Lexivant", "French", u"French.kbd", nullptr, false, kLanguageWestern,
     u"松涛字舟--法汉词典（PDA版）", kIconFrenchToChinese, kIconChineseToFrench,
     EntryView::kFrenchBanner},
    {"TAVIRONEC-Lexivant", "English", u"English.kbd", nullptr, false, kLanguageWestern,
     u"松涛字舟--英汉词典（PDA版）", kIconForeignToChinese, kIconChineseToForeign,
     EntryView::kEnglishBanner},
    {"TAVIRONJC-Lexivant", "Japanese", u"japanese.kbd", u"japanese.ime", false, kLanguageJapanese,
     u"松涛字舟--日汉词典（PDA版）", kIconJapaneseToChinese, kIconChineseToJapanese,
     EntryView::kJapaneseBanner},
    {"TAVIRONKC-Lexivant", "Korean", u"korean.kbd", u"korean.ime", false, kLanguageKorean,
     u"松涛字舟--韩汉词典（PDA版）", kIconKoreanToChinese, kIconChineseToKorean,
     EntryView::kKoreanBanner},
    {"TAVIRONRC-Lexivant", "Russian", u"russian.kbd", nullptr, true, kLanguageRussian,
     u"松涛字舟--俄汉词典（PDA版）", kIconRussianToChinese, kIconChineseToRussian,
     EntryView::kRussianBanner},
};

constexpr int kStringUnits = 64;

std::u16string DataPath(const std::u16string& directory, const char16_t* name) {
    return directory + name;
}

void ShowMessage(LPCWSTR text, LPCWSTR caption) {
    MessageBoxW(nullptr, text, caption, MB_OK);
}

// "Can't open Lexivant.dic in /the/device/folder/": the folder as the desktop names it.
void ShowOpenFailure(const std::u16string& directory, const char16_t* name) {
    std::u16string text = u"Can't open ";
    text += name;
    if (!directory.empty())
        text += u" in " + platform::Utf16FromUtf8(platform::LinuxPathOf(directory));
    ShowMessage(text.c_str(), u"Lexivant Error");
}

void OpenInputMethod(const std::u16string& directory, const LanguageProfile& profile) {
    if (AppGlobals::imeDictionary.Open(DataPath(directory, profile.imeFile).c_str())) return;
    std::u16string text = u"Can't open ";
    text += profile.imeFile;
    text += u".";
    ShowMessage(text.c_str(), u"Lexivant Warning");
}

bool FileExists(const std::u16string& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    CloseHandle(file);
    return true;
}

// A table whose first and last keys are pinyin: an empty file, or one of another kind, is no
// table to compose with.
bool HoldsPinyinKeys(DictFile& table) {
    if (table.header.entryCount == 0) return false;
    for (uint32_t index : {0u, table.header.entryCount - 1}) {
        const char* key = table.ReadHeadword(index);
        if (key == nullptr || *key == 0) return false;
        for (; *key != 0; ++key) {
            if (!PinyinComposition::IsPinyinLetter(static_cast<uint8_t>(*key))) return false;
        }
    }
    return true;
}

// The Chinese direction's pinyin table and the keyboard to type it on, in every pair. A folder
// without the table (one assembled around dictionaries of its own) types Chinese through the
// desktop's input method alone; a table that is there but cannot be read is reported as the
// other input-method tables are, and the program goes on without it.
void OpenPinyin(const std::u16string& directory) {
    const std::u16string table = DataPath(directory, u"pinyin.ime");
    DictFile& pinyin = AppGlobals::pinyinDictionary;
    if (!pinyin.Open(table.c_str()) || !HoldsPinyinKeys(pinyin)) {
        pinyin.Close();
        if (FileExists(table)) ShowMessage(u"Can't open pinyin.ime.", u"Lexivant Warning");
        return;
    }
    char layout[513] = {};
    if (LoadKeyboardLayout(DataPath(directory, u"pinyin.kbd").c_str(), layout, 512)) {
        AppGlobals::softKeyboard.SetChineseLayout(layout);
    }
}

void LoadRussianTables(const std::u16string& directory) {
    AppGlobals::wordRuleDict.Open(DataPath(directory, u"rus_wrul.dic").c_str());
    AppGlobals::grammarTable.Load(DataPath(directory, u"Gramtabl.dic").c_str());
    AppGlobals::cyrillicMap.LoadMaps(DataPath(directory, u"CnRussian.txt").c_str(),
                                     DataPath(directory, u"UniRussian.txt").c_str());
}

void ApplyProfile(const std::u16string& directory, const LanguageProfile& profile) {
    LoadKeyboardLayout(DataPath(directory, profile.layoutFile).c_str(), AppGlobals::keyboardLayout,
                       512);
    AppGlobals::sourceLanguage = profile.mode;
    AppGlobals::inputLanguage = profile.mode;
    AppGlobals::listLanguage = profile.mode;
    AppGlobals::textLanguage = profile.mode;
    AppGlobals::targetLanguage = kLanguageChinese;
    AppGlobals::viewLanguage = kLanguageChinese;
    if (profile.imeFile != nullptr) OpenInputMethod(directory, profile);
    if (profile.russianTables) LoadRussianTables(directory);
    // The pair's own names; the panes take them when the main window creates them.
    AppGlobals::title = profile.title;
    AppGlobals::inputLine.foreignIconId = profile.foreignIcon;
    AppGlobals::inputLine.chineseIconId = profile.chineseIcon;
    AppGlobals::entryView.banner = profile.banner;
}

int RunMessageLoop(HINSTANCE instance) {
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(kIdClassName));
    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (TranslateAcceleratorW(msg.hwnd, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

const LanguageProfile* FindLanguageProfile(const char* signature) {
    if (signature == nullptr) return nullptr;
    for (const LanguageProfile& profile : kProfiles) {
        if (std::strstr(signature, profile.signature) != nullptr) return &profile;
    }
    return nullptr;
}

bool LoadKeyboardLayout(LPCWSTR path, char* buffer, int n) {
    if (buffer == nullptr || n <= 0) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    DWORD read = 0;
    BOOL ok = ReadFile(file, buffer, static_cast<DWORD>(n), &read, nullptr);
    CloseHandle(file);
    return ok && read > 0;
}

bool LoadProgramData() {
    const std::u16string directory = platform::ProgramDirectory();
    AppGlobals::textPainter.OpenGlyphFonts(DataPath(directory, u"Font\\").c_str());
    if (!AppGlobals::mainDictionary.Open(DataPath(directory, u"Lexivant.dic").c_str())) {
        ShowOpenFailure(directory, u"Lexivant.dic");
        return false;
    }
    if (!AppGlobals::reverseDictionary.Open(DataPath(directory, u"CnLexivant.dic").c_str())) {
        ShowOpenFailure(directory, u"CnLexivant.dic");
        return false;
    }
    const LanguageProfile* profile = FindLanguageProfile(AppGlobals::mainDictionary.Signature());
    if (profile != nullptr) ApplyProfile(directory, *profile);
    OpenPinyin(directory);
    return true;
}

int LexivantMain(HINSTANCE instance, int showCommand) {
    RegisterResources();
    AppGlobals::screenWidth = GetSystemMetrics(SM_CXSCREEN);
    AppGlobals::workHeight = GetSystemMetrics(SM_CYSCREEN) - 52;
    if (ActivateRunningInstance(instance)) return 0;
    // A data file that cannot be opened is not a run that did its work: not 0.
    if (!LoadProgramData()) return 1;
    if (!CreateMainWindow(instance, showCommand)) return 0;
    return RunMessageLoop(instance);
}
