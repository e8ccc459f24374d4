/*
 * Holds the key-to-items table of an input method, writes it as escaped TSV, and imitates the
 * input line that composes through it. Add keeps out entries that break the limits, and Tsv prints
 * what was accepted. TypeLetters feeds ComposeLine one letter at a time, and ComposeLine looks its
 * keys up with Find. The remaining functions convert text for the tables and read their
 * tab-separated sources.
 */
#include "ImeTable.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>

#include "platform/Utf8.h"
#include "tools/common/TextInput.h"

namespace ime {

namespace {

constexpr size_t kItemBytes = 32;      // the record is cut into items of at most 32 bytes
constexpr size_t kShownKeyBytes = 40;  // a message shows no more of a key

// Control bytes are those below 0x20, tab and line feed among them; 0x7F and above pass, as
// encoded kana and hangul need the high bytes.
bool HasFraming(const std::string& bytes) {
    for (unsigned char c : bytes) {
        if (c < 0x20) return true;
    }
    return false;
}

void AppendEscaped(const std::string& bytes, std::string* out) {
    for (unsigned char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            *out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two digits and the closing zero.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            *out += escape;
        }
    }
}

}  // namespace

// Checks everything before touching the map, so a refused entry changes nothing. When several
// checks fail, the message names the last one found; a repeated key is looked for only when the
// rest is in order.
bool ImeTable::Add(const std::string& key, const std::vector<std::string>& items,
                   std::string* error) {
    std::string fault;
    if (key.empty() || key.size() > ImeTable::kLongestKey)
        fault = "key of " + std::to_string(key.size()) + " bytes";
    if (HasFraming(key)) fault = "key holds a control byte";
    for (const std::string& item : items) {
        if (item.empty() || item.size() > kItemBytes)
            fault = "item of " + std::to_string(item.size()) + " bytes";
        if (HasFraming(item)) fault = "item holds a control byte";
    }
    if (fault.empty() && Has(key)) fault = "key given twice";
    if (!fault.empty()) {
        std::string shown;
        // The cut comes before the escaping, so no escape is split; 40 high bytes show as 160
        // characters.
        AppendEscaped(key.substr(0, kShownKeyBytes), &shown);
        if (key.size() > kShownKeyBytes) shown += "...";
        *error = "key " + shown + ": " + fault;
        return false;
    }
    entries_.emplace(key, items);
    return true;
}

const std::vector<std::string>* ImeTable::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string ImeTable::Tsv() const {
    std::string out;
    // The map is ordered by key bytes, so the same entries give the same text whatever order they
    // were added in.
    for (const auto& [key, items] : entries_) {
        AppendEscaped(key, &out);
        out += '\t';
        for (const std::string& item : items) {
            AppendEscaped(item, &out);
            out += "\\1";
        }
        out += '\n';
    }
    return out;
}

// Undoes, then redoes. With entries ka to か and か to ka, the line かk first becomes the letters
// kak; the second pass turns ka into か, finds nothing for k and gives かk again.
std::string ComposeLine(const ImeTable& table, const std::string& typed, size_t longestKey) {
    const std::string s = typed.substr(0, kLineLimit);
    std::string letters;
    size_t pos = 0;
    while (pos < s.size()) {
        bool matched = false;
        if (static_cast<unsigned char>(s[pos]) >= 0x80) {
            // Widths past the end of the text all give the same key, the rest of the text.
            const size_t left = s.size() - pos;
            // Widths are even because encoded characters take two bytes. An odd remainder is
            // rounded up: with 5 bytes left and 24-byte keys the first width is 6, and substr cuts
            // it to the 5 there are.
            const size_t first = std::min(longestKey & ~size_t{1}, left + (left & 1));
            for (size_t width = first; width >= 2 && !matched; width -= 2) {
                const auto* items = table.Find(s.substr(pos, width));
                if (items == nullptr || items->empty()) continue;
                letters += (*items)[0];
                pos += width;
                matched = true;
            }
        }
        // An ASCII byte or an unknown character ends the undoing; the rest goes over unchanged,
        // later composed characters included.
        if (!matched) {
            letters += s.substr(pos);
            break;
        }
    }
    std::string composed;
    pos = 0;
    while (pos < letters.size()) {
        bool matched = false;
        for (size_t width = std::min(longestKey, letters.size() - pos); width >= 1 && !matched;
             --width) {
            const auto* items = table.Find(letters.substr(pos, width));
            if (items == nullptr || items->empty()) continue;
            composed += (*items)[0];
            pos += width;
            matched = true;
        }
        // Composing also stops at the first place where no key fits, so letters behind it stay as
        // they are even if they would match.
        if (!matched) {
            composed += letters.substr(pos);
            break;
        }
    }
    // The fallback is the typed text already cut to 20 bytes, so the result never exceeds
    // kLineLimit.
    return composed.size() < kLineLimit ? composed : s;
}

// The whole line is composed afresh after each letter, so intermediate forms influence the result
// just as they do in typing.
std::string TypeLetters(const ImeTable& table, const std::string& letters, size_t longestKey) {
    std::string line;
    for (char letter : letters) {
        if (line.size() >= kLineLimit) continue;
        line = ComposeLine(table, line + letter, longestKey);
    }
    return line;
}

std::u32string DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0xFFFD;  // for a byte that starts no whole character
        const size_t length = platform::DecodeUtf8(utf8, i, &c);
        out += c;
        // A length of 0 still moves on by one byte, or the loop would not end.
        i += length > 0 ? length : 1;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) platform::AppendUtf8(out, c);
    return out;
}

// Characters are converted one at a time so that each can be held to exactly two bytes, the step
// ComposeLine undoes by. A one-byte code, such as half-width katakana in Shift_JIS, therefore
// fails. On failure *out keeps the characters before the bad one.
bool EncodeText(const std::u32string& text, const char* charset, std::string* out) {
    out->clear();
    iconv_t cd = iconv_open(charset, "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    bool ok = true;
    for (char32_t c : text) {
        // ASCII stays ASCII: the composition's letters are bytes below 0x80 in every table.
        if (c < 0x80) {
            *out += static_cast<char>(c);
            continue;
        }
        // The bytes are laid out low to high by shifts, matching UTF-32LE on any host.
        char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                      static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
        char bytes[8];
        char* inPtr = in;
        size_t inLeft = sizeof in;
        char* outPtr = bytes;
        size_t outLeft = sizeof bytes;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            sizeof bytes - outLeft != 2) {
            ok = false;
            break;
        }
        out->append(bytes, 2);
    }
    iconv_close(cd);
    return ok;
}

bool ReadTable(const std::string& path, std::vector<TableRow>* rows, std::string* error) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines, *error)) return false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#') continue;
        TableRow row;
        // Counted over all lines, dropped ones too, so messages point at the right place in the
        // source.
        row.line = n + 1;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            row.fields.push_back(line.substr(start, tab - start));
        }
        // What follows the last tab is a field even when empty: a<TAB> gives two fields, and a
        // line without tabs gives one.
        row.fields.push_back(line.substr(start));
        rows->push_back(std::move(row));
    }
    return true;
}

std::string Where(const std::string& path, size_t line) {
    return ShownPath(path) + ":" + std::to_string(line) + ": ";
}

}  // namespace ime
