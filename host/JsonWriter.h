// A tiny JSON builder for the host's state report: objects, arrays, keys and scalar values
// written in order into one string, with commas placed automatically and strings escaped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Inside an object, every value is preceded by its key.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view utf8);
    JsonWriter& String(std::u16string_view utf16);
    JsonWriter& Int(int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A byte string as lowercase hex digits, two per byte, in a JSON string.
    JsonWriter& Hex(const void* bytes, size_t count);
    // Inserts an already formed JSON text (a value, or members inside an object) as it is.
    JsonWriter& Raw(std::string_view json);

    const std::string& Text() const { return out_; }

    // The escaped form of a UTF-8 text, quotes included.
    static std::string Quote(std::string_view utf8);
    // UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
    static std::string ToUtf8(std::u16string_view utf16);

private:
    void BeforeValue();

    std::string out_;
    // One entry per open container: whether something was already written in it.
    std::vector<bool> hasItems_;
    bool afterKey_ = false;
};
