// The process-wide objects, defined in one translation unit so that they are constructed in the
// order written here and destroyed in the reverse order.
#include "app/AppGlobals.h"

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
DictFile AppGlobals::pinyinDictionary;
TextPainter AppGlobals::textPainter;
WordRuleDict AppGlobals::wordRuleDict;

HINSTANCE AppGlobals::instance = nullptr;
HWND AppGlobals::mainWindow = nullptr;
HWND AppGlobals::menuBar = nullptr;
const char16_t* AppGlobals::title = nullptr;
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

// Connects the objects once the last of them is built: defined after them in this unit, so it
// is constructed after them.
struct Connection {
    Connection() { AppGlobals::Connect(); }
} connection;

}  // namespace

void AppGlobals::Connect() {
    inputLine.Connect({&wordList, &entryView, &softKeyboard, &textPainter, &cyrillicMap,
                       &imeDictionary, &pinyinDictionary});
    wordList.Connect(
        {&inputLine, &entryView, &textPainter, &mainDictionary, &reverseDictionary, &wordRuleDict});
    entryView.Connect({&wordList, &textPainter, &grammarTable, &wordRuleDict, &mainDictionary,
                       &reverseDictionary});
    softKeyboard.Connect({&inputLine, &wordList, &textPainter});
    textPainter.UseLetterMap(&cyrillicMap);
}

void AppGlobals::Reset() {
    // Reverse order of construction, as at the end of the process.
    wordRuleDict.~WordRuleDict();
    textPainter.~TextPainter();
    pinyinDictionary.~DictFile();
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
    Rebuild(&pinyinDictionary);
    Rebuild(&textPainter);
    Rebuild(&wordRuleDict);

    AppSettings::Reset();

    instance = nullptr;
    mainWindow = nullptr;
    menuBar = nullptr;
    activateInfo = SHACTIVATEINFO{};
    inputWindow = nullptr;
    listWindow = nullptr;
    viewWindow = nullptr;
    keyboardWindow = nullptr;
    title = nullptr;
    Connect();
}
