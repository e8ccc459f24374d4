/*
 * Appends JSON to one string in the order of the calls. Each value and key passes through
 * BeforeValue, which places commas from two pieces of state: a flag for each open container and a
 * mark that a key has just been written. The nesting is not checked, so callers must pair each
 * Begin with its End and give each value in an object a key.
 */
#include "host/JsonWriter.h"

#include <cstdio>

#include "platform/Utf8.h"

// The key has already taken the comma and counted as the item, so its value only clears the mark.
// Key a, Int 1, Key b, Int 2 inside an object gives {"a":1,"b":2}.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Outside any container no comma is placed, so a second value there would directly follow the
    // first.
    if (!hasItems_.empty()) {
        if (hasItems_.back()) out_ += ',';
        hasItems_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    hasItems_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // Popping an empty vector is undefined, so an End without its Begin only writes the bracket.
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

JsonWriter& JsonWriter::Hex(const void* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    BeforeValue();
    out_ += '"';
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        // High half first: the byte 0x4f gives "4f".
        out_ += kDigits[p[i] >> 4];
        out_ += kDigits[p[i] & 15];
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    // Returns before BeforeValue, so an empty text leaves no stray comma. A key written just
    // before would still be waiting for its value.
    if (json.empty()) return *this;
    BeforeValue();
    out_ += json;
    return *this;
}

std::string JsonWriter::Quote(std::string_view utf8) {
    std::string q;
    q.reserve(utf8.size() + 2);
    q += '"';
    // The bytes are read as unsigned so that those from 0x80 up pass through unchanged; as
    // negative chars they would fall into the control character branch.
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

std::string JsonWriter::ToUtf8(std::u16string_view utf16) {
    return platform::Utf8FromUtf16(utf16);
}
