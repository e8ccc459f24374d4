// The word list's object in the state report: the cached rows (headwords as hex bytes), the
// positions of the top, selected and last visible rows among them, and the list's flags.
#include <cstdio>
#include <cstring>

#include "settings/AppSettings.h"
#include "platform/JsonWriter.h"
#include "wordlist/WordList.h"

std::string WordList::StateJson() const {
    platform::JsonWriter json;
    json.BeginObject();
    json.Key("rows").BeginArray();
    int topPosition = -1;
    int selectedPosition = -1;
    int lastVisiblePosition = -1;
    int position = 0;
    // Never more steps than the cache can hold rows, whatever the links say.
    for (const ListRow* row = startSentinel.next;
         row != nullptr && row != &endSentinel && position <= kMaxRows; row = row->next) {
        if (row == topRow) topPosition = position;
        if (row == selectedRow) selectedPosition = position;
        if (row == lastVisibleRow) lastVisiblePosition = position;
        json.BeginObject();
        json.Key("index").Int(row->entryIndex);
        json.Key("headword").Hex(row->headword, strnlen(row->headword, sizeof row->headword));
        json.EndObject();
        ++position;
    }
    json.EndArray();
    json.Key("top").Int(topPosition);
    json.Key("selected").Int(selectedPosition);
    json.Key("lastVisible").Int(lastVisiblePosition);
    json.Key("visibleRows").Int(visibleRows);
    json.Key("rowHeight").Int(rowHeight);
    json.Key("textFromList").Int(textFromList);
    json.Key("refillPending").Int(refillPending);
    json.Key("paintLanguage").Int(paintLanguage);
    json.Key("storedText");
    if (AppSettings::sourceLanguage == kLanguageChinese) {
        // UTF-16 as four hex digits a unit.
        std::string hex;
        for (size_t i = 0; i < sizeof storedWideText / sizeof(WCHAR) && storedWideText[i] != 0;
             ++i) {
            char unit[5];
            std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(storedWideText[i]));
            hex += unit;
        }
        json.String(hex);
    } else {
        json.Hex(storedText, strnlen(storedText, sizeof storedText));
    }
    json.EndObject();
    return json.Text();
}
