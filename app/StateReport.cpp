// The state report: the settings and what each pane holds, for scripts and tests. Byte strings
// are written as hex, so what the dictionaries hold is reported exactly whatever its encoding.
#include "app/StateReport.h"

#include <concepts>
#include <cstdio>
#include <cstring>

#include "app/AppGlobals.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/JsonWriter.h"
#include "wordlist/WordList.h"

namespace {

using platform::JsonWriter;

// A walk along the list never takes more steps than the list can hold rows, whatever the links.
constexpr int kMaxReportedRows = 4096;

// The limit is the size of the caller's buffer: the length stops at the first zero byte or at the
// limit, so a full field without a terminator is not read past its end. Null and empty text both
// give an empty string.
void HexBytes(JsonWriter& json, const char* text, size_t limit) {
    if (text == nullptr) {
        json.String("");
        return;
    }
    json.Hex(text, strnlen(text, limit));
}

// UTF-16 text as four hex digits a unit.
void HexUnits(JsonWriter& json, const WCHAR* text, size_t limit) {
    std::string hex;
    for (size_t i = 0; i < limit && text[i] != 0; ++i) {
        // Four digits and the terminator. The fixed width lets a reader split the result without
        // separators: U+0041 followed by U+4E2D gives 00414e2d.
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(text[i]));
        hex += unit;
    }
    json.String(hex);
}

// A pane that reports itself (a StateJson() member giving its JSON object) is asked; for one
// that does not, the report reads its public fields.
template <typename Pane, typename Fallback>
void WritePane(JsonWriter& json, const char* key, const Pane& pane, Fallback fallback) {
    // Decided at compile time for each pane type. The fallbacks passed in are ordinary functions,
    // so they are compiled even for a pane that has StateJson(), and the fields they read must
    // still exist.
    if constexpr (requires {
                      { pane.StateJson() } -> std::convertible_to<std::string>;
                  }) {
        const std::string member = pane.StateJson();
        json.Key(key);
        // A key must be followed by a value, so an empty answer is written as null. Other text
        // goes in as it stands and must already be valid JSON.
        if (member.empty()) {
            json.Null();
        } else {
            json.Raw(member);
        }
    } else {
        json.Key(key).BeginObject();
        fallback(json, pane);
        json.EndObject();
    }
}

// Languages are written as the numbers of their modes, so renumbering LanguageMode would change
// what scripts read here.
void WriteSettings(JsonWriter& json) {
    json.Key("settings").BeginObject();
    json.Key("sourceLanguage").Int(AppGlobals::sourceLanguage);
    json.Key("targetLanguage").Int(AppGlobals::targetLanguage);
    json.Key("inputLanguage").Int(AppGlobals::inputLanguage);
    json.Key("listLanguage").Int(AppGlobals::listLanguage);
    json.Key("textLanguage").Int(AppGlobals::textLanguage);
    json.Key("viewLanguage").Int(AppGlobals::viewLanguage);
    json.Key("screenWidth").Int(AppGlobals::screenWidth);
    json.Key("workHeight").Int(AppGlobals::workHeight);
    json.EndObject();
}

void WriteInput(JsonWriter& json, const InputLine& line) {
    json.Key("text");
    // Only the buffer that belongs to the current source language is reported: UTF-16 units for
    // Chinese, bytes otherwise. The digits alone do not tell which, so a reader needs
    // sourceLanguage from the settings. The extra one in each limit is room for the terminator.
    if (AppGlobals::sourceLanguage == kLanguageChinese) {
        HexUnits(json, line.wideText, InputLine::kMaxUnits + 1);
    } else {
        HexBytes(json, line.text, InputLine::kMaxBytes + 1);
    }
    json.Key("length").Int(line.length);
    json.Key("hasText").Int(line.hasText);
    json.Key("highlighted").Int(line.highlighted);
    json.Key("scroll").Int(line.scroll);
    json.Key("capacity").Int(line.capacity);
    json.Key("keyboardShown").Int(line.keyboardShown);
    json.Key("layoutPending").Int(line.layoutPending);
}

void WriteList(JsonWriter& json, const WordList& list) {
    // These are positions in the walk, counted from 0, and not entry indexes. With three rows, the
    // first on top and the third selected, top is 0 and selected is 2. A pointer that is null or
    // matches no visited row leaves -1.
    int top = -1;
    int selected = -1;
    int lastVisible = -1;
    json.Key("rows").BeginArray();
    int position = 0;
    // The sentinels hold no entry, so the walk starts after the first and stops before the last.
    // It also stops at a null link or after kMaxReportedRows rows, so links that form a ring
    // cannot hang the report.
    for (const ListRow* row = list.startSentinel.next;
         row != nullptr && row != &list.endSentinel && position < kMaxReportedRows;
         row = row->next, ++position) {
        if (row == list.topRow) top = position;
        if (row == list.selectedRow) selected = position;
        if (row == list.lastVisibleRow) lastVisible = position;
        json.BeginObject();
        json.Key("index").Int(row->entryIndex);
        json.Key("headword");
        HexBytes(json, row->headword, sizeof row->headword);
        json.EndObject();
    }
    json.EndArray();
    json.Key("top").Int(top);
    json.Key("selected").Int(selected);
    json.Key("lastVisible").Int(lastVisible);
    json.Key("visibleRows").Int(list.visibleRows);
    json.Key("rowHeight").Int(list.rowHeight);
    json.Key("textFromList").Int(list.textFromList);
    json.Key("refillPending").Int(list.refillPending);
    json.Key("paintLanguage").Int(list.paintLanguage);
    json.Key("storedText");
    if (AppGlobals::sourceLanguage == kLanguageChinese) {
        // HexUnits counts units, not bytes, hence the division; the byte size alone would let it
        // read beyond the array.
        HexUnits(json, list.storedWideText, sizeof list.storedWideText / sizeof(WCHAR));
    } else {
        HexBytes(json, list.storedText, sizeof list.storedText);
    }
}

void WriteView(JsonWriter& json, const EntryView& view) {
    json.Key("title");
    HexBytes(json, view.title, sizeof view.title);
    json.Key("text");
    // The text is reached through a pointer, so no array size bounds it: it must end in a zero
    // byte. The null test has to come before strlen, which may not be given null.
    HexBytes(json, view.text, view.text != nullptr ? std::strlen(view.text) : 0);
    json.Key("topLine").Int(view.topLine);
    json.Key("topOffset").Int(view.topOffset);
    json.Key("textHeight").Int(view.textHeight);
    json.Key("widened").Int(view.widened);
    json.Key("width").Int(view.width);
    json.Key("height").Int(view.height);
}

void WriteKeyboard(JsonWriter& json, const SoftKeyboard& keyboard) {
    json.Key("page").Int(keyboard.currentPage);
    json.Key("lastPage").Int(keyboard.lastPage);
    // The handle is tested first, so a keyboard with no window is reported as hidden.
    // IsWindowVisible also gives false while a parent window is hidden.
    json.Key("visible").Bool(keyboard.window != nullptr && IsWindowVisible(keyboard.window));
    json.Key("language").Int(keyboard.language);
}

}  // namespace

// The settings come from AppGlobals directly; each pane goes through WritePane, which picks its
// own report or the fallback named here. The keys are part of what scripts read, so renaming one
// changes the interface.
std::string DeviceStateJsonMembers() {
    JsonWriter json;
    json.BeginObject();
    WriteSettings(json);
    WritePane(json, "input", AppGlobals::inputLine, WriteInput);
    WritePane(json, "list", AppGlobals::wordList, WriteList);
    WritePane(json, "view", AppGlobals::entryView, WriteView);
    WritePane(json, "keyboard", AppGlobals::softKeyboard, WriteKeyboard);
    json.EndObject();
    // The host wraps these members with its own; hand them over without the braces.
    const std::string& text = json.Text();
    // Drops the first and last characters: {"a":1} has 7, and the 5 from position 1 are "a":1.
    // substr makes a new string, so the result outlives the writer that text refers to.
    return text.substr(1, text.size() - 2);
}
