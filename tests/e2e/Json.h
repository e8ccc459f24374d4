// A small JSON reader for the state files the headless host writes: enough to walk objects and
// arrays and read numbers, strings and booleans. A malformed text gives a null value.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Parses a whole text by recursive descent into a tree in which each value owns its children.
// Parse starts ParseValue, which calls itself for members and elements while one shared position
// moves forward past what has been read. Lookups that find nothing give a shared null value, so a
// chain such as state["list"]["rows"][0] needs no checks on the way and ends in 0, false or an
// empty string.
class Json {
public:
    enum Kind { Null, Bool, Number, String, Array, Object };

    static Json Parse(const std::string& text) {
        size_t at = 0;
        Json value;
        // A failed parse may have filled part of value, so a fresh null is returned instead.
        if (!ParseValue(text, &at, &value)) return Json();
        SkipSpace(text, &at);
        // Only white space may follow the value: "1 2" stops at position 2 of 3 and gives null.
        return at == text.size() ? value : Json();
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Null; }
    bool Has(const std::string& key) const { return kind_ == Object && object_.count(key) > 0; }
    // The reference points into this tree and lasts no longer than it. A value that is not an
    // object has an empty map, so it gives null too.
    const Json& operator[](const std::string& key) const {
        auto found = object_.find(key);
        return found == object_.end() ? Missing() : found->second;
    }
    const Json& operator[](size_t index) const {
        return index < array_.size() ? array_[index] : Missing();
    }
    size_t size() const { return kind_ == Array ? array_.size() : object_.size(); }
    // Drops the fraction, 2.9 giving 2. A boolean keeps number_ at 0, so true gives 0 here; read
    // it with Truth.
    long long Int() const { return static_cast<long long>(number_); }
    // Takes a flag written either as true or as a nonzero number; strings, arrays and objects are
    // false.
    bool Truth() const { return kind_ == Bool ? boolean_ : number_ != 0; }
    const std::string& Str() const { return string_; }
    const std::map<std::string, Json>& Members() const { return object_; }

private:
    // Static, so the reference outlives the call that returns it.
    static const Json& Missing() {
        static const Json none;
        return none;
    }
    static void SkipSpace(const std::string& t, size_t* at) {
        while (*at < t.size() && std::isspace(static_cast<unsigned char>(t[*at]))) ++*at;
    }
    // Starts on the opening quote, appends the decoded text to out and leaves the position just
    // after the closing quote.
    static bool ParseString(const std::string& t, size_t* at, std::string* out) {
        if (t[*at] != '"') return false;
        ++*at;
        while (*at < t.size() && t[*at] != '"') {
            char c = t[(*at)++];
            if (c != '\\') {
                *out += c;
                continue;
            }
            if (*at >= t.size()) return false;
            char e = t[(*at)++];
            switch (e) {
                case 'n':
                    *out += '\n';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'r':
                    *out += '\r';
                    break;
                case 'b':
                    *out += '\b';
                    break;
                case 'f':
                    *out += '\f';
                    break;
                case 'u': {
                    if (*at + 4 > t.size()) return false;
                    // The escape 0041 gives 65 and is appended as the letter A.
                    unsigned code = std::strtoul(t.substr(*at, 4).c_str(), nullptr, 16);
                    *at += 4;
                    // Tests compare ASCII keys and hex strings; other escapes keep their code.
                    if (code < 0x80) {
                        *out += static_cast<char>(code);
                    } else {
                        *out += "\\u" + t.substr(*at - 4, 4);
                    }
                    break;
                }
                // A quote, a backslash or a slash stands for itself.
                default:
                    *out += e;
                    break;
            }
        }
        // The loop also ends when the text runs out, which means the closing quote is absent.
        if (*at >= t.size()) return false;
        ++*at;
        return true;
    }
    // Needs a fresh out: the false and null branches rely on its default members.
    static bool ParseValue(const std::string& t, size_t* at, Json* out) {
        SkipSpace(t, at);
        if (*at >= t.size()) return false;
        char c = t[*at];
        if (c == '{') {
            out->kind_ = Object;
            ++*at;
            SkipSpace(t, at);
            // Empty objects end here because the loop demands a key, which also refuses a comma
            // before the closing brace.
            if (*at < t.size() && t[*at] == '}') return ++*at, true;
            while (true) {
                SkipSpace(t, at);
                std::string key;
                if (*at >= t.size() || !ParseString(t, at, &key)) return false;
                SkipSpace(t, at);
                if (*at >= t.size() || t[*at] != ':') return false;
                ++*at;
                if (!ParseValue(t, at, &out->object_[key])) return false;
                SkipSpace(t, at);
                if (*at < t.size() && t[*at] == ',') {
                    ++*at;
                    continue;
                }
                if (*at < t.size() && t[*at] == '}') return ++*at, true;
                return false;
            }
        }
        if (c == '[') {
            out->kind_ = Array;
            ++*at;
            SkipSpace(t, at);
            if (*at < t.size() && t[*at] == ']') return ++*at, true;
            while (true) {
                // The element is added first and filled in place; the nested call grows only that
                // element's own array, so the pointer stays good.
                out->array_.emplace_back();
                if (!ParseValue(t, at, &out->array_.back())) return false;
                SkipSpace(t, at);
                if (*at < t.size() && t[*at] == ',') {
                    ++*at;
                    continue;
                }
                if (*at < t.size() && t[*at] == ']') return ++*at, true;
                return false;
            }
        }
        if (c == '"') {
            out->kind_ = String;
            return ParseString(t, at, &out->string_);
        }
        // compare stops at the end of the text, so a cut "tru" is just unequal.
        if (t.compare(*at, 4, "true") == 0)
            return out->kind_ = Bool, out->boolean_ = true, *at += 4, true;
        if (t.compare(*at, 5, "false") == 0) return out->kind_ = Bool, *at += 5, true;
        // The kind stays Null, so only Has tells a written null from an absent key.
        if (t.compare(*at, 4, "null") == 0) return *at += 4, true;
        char* end = nullptr;
        out->number_ = std::strtod(t.c_str() + *at, &end);
        // strtod leaves end at its start when it finds no number, which refuses any stray
        // character.
        if (end == t.c_str() + *at) return false;
        out->kind_ = Number;
        *at = static_cast<size_t>(end - t.c_str());
        return true;
    }

    Kind kind_ = Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> array_;
    std::map<std::string, Json> object_;
};

}  // namespace testing_support
