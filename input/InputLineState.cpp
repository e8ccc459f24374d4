// The input line's part of the host's state report.
#include <cstdio>
#include <cstring>
#include <string>

#include "input/InputLine.h"
#include "platform/JsonWriter.h"

// "text" is lowercase hex like every byte string of the report: two digits a byte of the byte
// text in the foreign-language modes; in Chinese mode four digits a UTF-16 unit (中 reads "4e2d").
std::string InputLine::StateJson() const {
    platform::JsonWriter json;
    json.BeginObject().Key("text");
    if (ChineseMode()) {
        std::string hex;
        for (int i = 0; i < kMaxUnits && wideText[i] != 0; ++i) {
            char unit[5];
            std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(wideText[i]));
            hex += unit;
        }
        json.String(hex);
    } else {
        json.Hex(text, strnlen(text, kMaxBytes));
    }
    json
        .Key("length").Int(length)
        .Key("hasText").Int(hasText)
        .Key("highlighted").Int(highlighted)
        .Key("scroll").Int(scroll)
        .Key("capacity").Int(capacity)
        .Key("keyboardShown").Int(keyboardShown)
        .Key("layoutPending").Int(layoutPending)
        .EndObject();
    return json.Text();
}
