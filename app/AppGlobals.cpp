// The process-wide objects, defined in one translation unit so that they are constructed in the
// order written here and destroyed in the reverse order.
#include "app/AppGlobals.h"

#include <cstring>
#include <new>

#include "dict/DictFile.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "russian/GrammarTable.h"
#include "russian/WordRuleDict.h"
#include "text/CyrillicMap.h"
#include "text/TextPainter.h"
#include "wordlist/WordList.h"

InputLine AppGlobals::inputLine;
WordList AppGlobals::wordList;
EntryView AppGlobals::entryView;
SoftKeyboard AppGlobals::softKeyboard;
GrammarTable AppGlobals::grammarTable;
CyrillicMap AppGlobals::cyrillicMap;
DictFile AppGlobals::mainDictionary;
DictFile AppGlobals::reverseDictionary;
DictFile AppGlobals::imeDictionary;
TextPainter AppGlobals::textPainter;
WordRuleDict AppGlobals::wordRuleDict;

// Until a profile says otherwise the program behaves as a Western-to-Chinese dictionary.
int32_t AppGlobals::sourceLanguage = kLanguageWestern;
int32_t AppGlobals::targetLanguage = kLanguageChinese;
int32_t AppGlobals::inputLanguage = kLanguageWestern;
int32_t AppGlobals::listLanguage = kLanguageWestern;
int32_t AppGlobals::textLanguage = kLanguageWestern;
int32_t AppGlobals::viewLanguage = kLanguageChinese;
int32_t AppGlobals::screenWidth = 0;
int32_t AppGlobals::workHeight = 0;
char AppGlobals::keyboardLayout[513] = {};

HINSTANCE AppGlobals::instance = nullptr;
HWND AppGlobals::mainWindow = nullptr;
HWND AppGlobals::menuBar = nullptr;
SHACTIVATEINFO AppGlobals::activateInfo = {};
HWND AppGlobals::inputWindow = nullptr;
HWND AppGlobals::listWindow = nullptr;
HWND AppGlobals::viewWindow = nullptr;
HWND AppGlobals::keyboardWindow = nullptr;

namespace {

template <typename T>
void Rebuild(T* object) {
    new (object) T();
}

}  // namespace

void AppGlobals::Reset() {
    // Reverse order of construction, as at the end of the process.
    wordRuleDict.~WordRuleDict();
    textPainter.~TextPainter();
    imeDictionary.~DictFile();
    reverseDictionary.~DictFile();
    mainDictionary.~DictFile();
    cyrillicMap.~CyrillicMap();
    grammarTable.~GrammarTable();
    softKeyboard.~SoftKeyboard();
    entryView.~EntryView();
    wordList.~WordList();
    inputLine.~InputLine();

    Rebuild(&inputLine);
    Rebuild(&wordList);
    Rebuild(&entryView);
    Rebuild(&softKeyboard);
    Rebuild(&grammarTable);
    Rebuild(&cyrillicMap);
    Rebuild(&mainDictionary);
    Rebuild(&reverseDictionary);
    Rebuild(&imeDictionary);
    Rebuild(&textPainter);
    Rebuild(&wordRuleDict);

    sourceLanguage = kLanguageWestern;
    targetLanguage = kLanguageChinese;
    inputLanguage = kLanguageWestern;
    listLanguage = kLanguageWestern;
    textLanguage = kLanguageWestern;
    viewLanguage = kLanguageChinese;
    screenWidth = 0;
    workHeight = 0;
    std::memset(keyboardLayout, 0, sizeof keyboardLayout);

    instance = nullptr;
    mainWindow = nullptr;
    menuBar = nullptr;
    activateInfo = SHACTIVATEINFO{};
    inputWindow = nullptr;
    listWindow = nullptr;
    viewWindow = nullptr;
    keyboardWindow = nullptr;
}
