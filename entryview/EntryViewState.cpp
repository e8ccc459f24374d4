// The entry view's object in the state report: title and display text as hex bytes, the scroll
// position, the measured height and the pane's size.
#include <cstring>

#include "entryview/EntryView.h"
#include "platform/JsonWriter.h"

std::string EntryView::StateJson() const {
    platform::JsonWriter json;
    json.BeginObject();
    json.Key("title").Hex(title, strnlen(title, sizeof title));
    json.Key("text").Hex(text != nullptr ? text : "", text != nullptr ? std::strlen(text) : 0);
    json.Key("topLine").Int(topLine);
    json.Key("topOffset").Int(topOffset);
    json.Key("textHeight").Int(textHeight);
    json.Key("widened").Int(widened);
    json.Key("width").Int(width);
    json.Key("height").Int(height);
    json.EndObject();
    return json.Text();
}
