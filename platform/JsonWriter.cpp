/*
 * Appends JSON to one output string as the calls arrive, placing the commas itself. A stack holds
 * one flag per open container, telling whether it already has an item, and a separate flag marks a
 * key that awaits its value. Each value passes through BeforeValue, which reads and updates both.
 * Nesting is not checked: callers must pair Begin with End and give each object value a key.
 */
#include "platform/JsonWriter.h"

#include <cstdio>

namespace platform {

// Key calls this as well, so in an object the comma goes before the key, and the flag then stops a
// second one before the value. Key a, Int 1, Key b, Int 2 gives {"a":1,"b":2}. Outside any
// container no comma is written.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItems_.empty()) {
        if (hasItems_.back()) out_ += ',';
        hasItems_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    // Runs before the push so that the comma and the item mark belong to the enclosing container.
    BeforeValue();
    out_ += '{';
    hasItems_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The guard keeps an unmatched End from popping an empty stack.
    if (!hasItems_.empty()) hasItems_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    hasItems_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    if (!hasItems_.empty()) hasItems_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ += Quote(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    out_ += Quote(utf8);
    return *this;
}

JsonWriter& JsonWriter::String(std::u16string_view utf16) {
    return String(ToUtf8(utf16));
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

// Writes two lowercase digits per byte, high half first: 0xA7 becomes "a7". A count of 0 gives an
// empty string.
JsonWriter& JsonWriter::Hex(const void* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    BeforeValue();
    out_ += '"';
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        out_ += kDigits[p[i] >> 4];
        out_ += kDigits[p[i] & 15];
    }
    out_ += '"';
    return *this;
}

// The text goes in unchecked, so it must be one complete JSON value. Empty text writes nothing and
// leaves a pending key still waiting.
JsonWriter& JsonWriter::Raw(std::string_view json) {
    if (json.empty()) return *this;
    BeforeValue();
    out_ += json;
    return *this;
}

std::string JsonWriter::Quote(std::string_view utf8) {
    std::string q;
    q.reserve(utf8.size() + 2);
    q += '"';
    // The unsigned type matters: as negative chars, UTF-8 bytes from 0x80 up would fall under the
    // control-character test instead of passing through.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                q += "\\\"";
                break;
            case '\\':
                q += "\\\\";
                break;
            case '\n':
                q += "\\n";
                break;
            case '\r':
                q += "\\r";
                break;
            case '\t':
                q += "\\t";
                break;
            case '\b':
                q += "\\b";
                break;
            case '\f':
                q += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    q += buf;
                } else {
                    q += static_cast<char>(c);
                }
        }
    }
    q += '"';
    return q;
}

// Example for three bytes: U+20AC becomes E2 82 AC.
static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string JsonWriter::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t u = utf16[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] < 0xE000) {
            // Each half of a surrogate pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            // A surrogate without its partner has no valid UTF-8 form, so the replacement
            // character stands in.
            u = 0xFFFD;
        }
        AppendUtf8(out, u);
    }
    return out;
}

}  // namespace platform
