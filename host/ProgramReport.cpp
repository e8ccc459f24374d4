/*
 * Writes the program's state as JSON, read from AppSettings and the AppGlobals objects and left
 * unchanged. ReportProgram writes pairs of a key and an object but opens no object of its own, so
 * the caller must have one open. The program's texts go out as hex, bytes as they are stored and
 * wide text as four digits a unit, so the report needs no decoding and shows even malformed text
 * exactly.
 */
#include "host/ProgramReport.h"

#include <cstdio>
#include <cstring>

#include "app/AppGlobals.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "wordlist/WordList.h"

namespace {

// Decides which of two buffers is reported, both for the input line and for the text stored with
// the list.
bool ChineseInput() {
    return AppSettings::sourceLanguage == kLanguageChinese;
}

// A null text is reported as an empty string. The length stops at the first zero or at the limit,
// so a full buffer without a terminator is not read past its end.
void HexBytes(JsonWriter& json, const char* text, size_t limit) {
    json.Hex(text != nullptr ? text : "", text != nullptr ? strnlen(text, limit) : 0);
}

// Unlike HexBytes this needs a text that is not null, and the limit counts units, not bytes. The
// units 4E2D and 0041 give "4e2d0041".
void HexUnits(JsonWriter& json, const WCHAR* text, size_t limit) {
    std::string hex;
    for (size_t i = 0; i < limit && text[i] != 0; ++i) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(text[i]));
        hex += unit;
    }
    json.String(hex);
}

}  // namespace

void ReportSettings(JsonWriter& json) {
    json.BeginObject();
    json.Key("sourceLanguage").Int(AppSettings::sourceLanguage);
    json.Key("targetLanguage").Int(AppSettings::targetLanguage);
    json.Key("inputLanguage").Int(AppSettings::inputLanguage);
    json.Key("listLanguage").Int(AppSettings::listLanguage);
    json.Key("textLanguage").Int(AppSettings::textLanguage);
    json.Key("viewLanguage").Int(AppSettings::viewLanguage);
    json.Key("screenWidth").Int(AppSettings::screenWidth);
    json.Key("workHeight").Int(AppSettings::workHeight);
    json.EndObject();
}

// "text" is the current mode's text: the byte text, or in Chinese mode the UTF-16 text.
void ReportInputLine(JsonWriter& json, const InputLine& line) {
    json.BeginObject().Key("text");
    if (ChineseInput()) {
        HexUnits(json, line.wideText, InputLine::kMaxUnits);
    } else {
        HexBytes(json, line.text, InputLine::kMaxBytes);
    }
    json.Key("length").Int(line.length);
    // Flags like this one go out as numbers, not as true or false.
    json.Key("hasText").Int(line.hasText);
    json.Key("highlighted").Int(line.highlighted);
    json.Key("scroll").Int(line.scroll);
    json.Key("capacity").Int(line.capacity);
    json.Key("keyboardShown").Int(line.keyboardShown);
    json.Key("layoutPending").Int(line.layoutPending);
    json.EndObject();
}

// The cached rows and the positions of the top, selected and last visible rows among them.
void ReportWordList(JsonWriter& json, const WordList& list) {
    json.BeginObject();
    json.Key("rows").BeginArray();
    // The positions are gathered while the rows are written and follow after the array. They count
    // from 0 at the first cached row; -1 means that the row was not met in the walk. With three
    // rows, the first on top and the third selected, top is 0 and selected is 2.
    int topPosition = -1;
    int selectedPosition = -1;
    int lastVisiblePosition = -1;
    int position = 0;
    // Never more steps than the cache can hold rows, whatever the links say.
    for (const ListRow* row = list.startSentinel.next;
         row != nullptr && row != &list.endSentinel && position <= WordList::kMaxRows;
         row = row->next) {
        if (row == list.topRow) topPosition = position;
        if (row == list.selectedRow) selectedPosition = position;
        if (row == list.lastVisibleRow) lastVisiblePosition = position;
        json.BeginObject();
        // The entry's own index, not its position in the cache; top, selected and lastVisible
        // refer to positions.
        json.Key("index").Int(row->entryIndex);
        json.Key("headword");
        // The limit is right only while headword is an array inside the row; for a pointer sizeof
        // would give the pointer's size.
        HexBytes(json, row->headword, sizeof row->headword);
        json.EndObject();
        ++position;
    }
    json.EndArray();
    json.Key("top").Int(topPosition);
    json.Key("selected").Int(selectedPosition);
    json.Key("lastVisible").Int(lastVisiblePosition);
    json.Key("visibleRows").Int(list.visibleRows);
    json.Key("rowHeight").Int(list.rowHeight);
    json.Key("textFromList").Int(list.textFromList);
    json.Key("refillPending").Int(list.refillPending);
    json.Key("paintLanguage").Int(list.paintLanguage);
    json.Key("storedText");
    if (ChineseInput()) {
        // HexUnits counts units, so the size in bytes is divided by the size of one.
        HexUnits(json, list.storedWideText, sizeof list.storedWideText / sizeof(WCHAR));
    } else {
        HexBytes(json, list.storedText, sizeof list.storedText);
    }
    json.EndObject();
}

void ReportEntryView(JsonWriter& json, const EntryView& view) {
    json.BeginObject();
    json.Key("title");
    HexBytes(json, view.title, sizeof view.title);
    json.Key("text");
    // The view's text is a pointer that carries no size, so it must end in a zero; a null one is
    // reported as empty.
    HexBytes(json, view.text, view.text != nullptr ? std::strlen(view.text) : 0);
    json.Key("topLine").Int(view.topLine);
    json.Key("topOffset").Int(view.topOffset);
    json.Key("textHeight").Int(view.textHeight);
    json.Key("widened").Int(view.widened);
    json.Key("width").Int(view.width);
    json.Key("height").Int(view.height);
    json.EndObject();
}

void ReportKeyboard(JsonWriter& json, const SoftKeyboard& keyboard) {
    json.BeginObject();
    json.Key("page").Int(keyboard.currentPage);
    json.Key("lastPage").Int(keyboard.lastPage);
    // With no window the keyboard counts as hidden, and the visibility call is not made.
    json.Key("visible").Bool(keyboard.window != nullptr && IsWindowVisible(keyboard.window));
    json.Key("language").Int(keyboard.language);
    json.EndObject();
}

// Each key must be followed at once by its report, whose opening brace becomes that key's value.
void ReportProgram(JsonWriter& json) {
    json.Key("settings");
    ReportSettings(json);
    json.Key("input");
    ReportInputLine(json, AppGlobals::inputLine);
    json.Key("list");
    ReportWordList(json, AppGlobals::wordList);
    json.Key("view");
    ReportEntryView(json, AppGlobals::entryView);
    json.Key("keyboard");
    ReportKeyboard(json, AppGlobals::softKeyboard);
}
