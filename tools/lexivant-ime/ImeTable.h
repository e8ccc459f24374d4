// The entries of one input-method table before it is written: headword bytes to their items,
// each key once, and the text helpers the two languages share.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ime {

// Headword bytes (romanized letters, or encoded kana or hangul) to the items after it: item 1,
// the first value, and item 2, the second value, where there is one.
class ImeTable {
public:
    // Keys of at most this many bytes are ever looked up by the composition.
    static constexpr size_t kLongestKey = 24;

    // False, naming the key in `error`, when the key is already taken or breaks the limits the
    // composition reads by (24-byte keys, 32-byte items, no framing bytes).
    bool Add(const std::string& key, const std::vector<std::string>& items, std::string* error);
    void Remove(const std::string& key) { entries_.erase(key); }
    bool Has(const std::string& key) const { return entries_.count(key) != 0; }
    const std::vector<std::string>* Find(const std::string& key) const;
    size_t Size() const { return entries_.size(); }

    // One line an entry, headword<TAB>body, for lexivant-dict's TSV source. Every byte but a
    // letter or digit is written as \xHH, so no code page touches the bytes; every item ends with
    // \1, so the record's closing pair never joins the last item.
    std::string Tsv() const;

private:
    std::map<std::string, std::vector<std::string>> entries_;
};

// What the input line shows after composing `typed` through the table, as the line composes
// after each typed character: the composed characters at the front turned back into letters (keys
// of longestKey, longestKey - 2, ... 2 bytes), then all composed afresh, longest key first; a
// result of kLineLimit bytes or more leaves the text as typed.
constexpr size_t kLineLimit = 20;
std::string ComposeLine(const ImeTable& table, const std::string& typed,
                        size_t longestKey = ImeTable::kLongestKey);
// The line after typing `letters` one by one on an empty line (a letter is refused once the line
// holds kLineLimit bytes).
std::string TypeLetters(const ImeTable& table, const std::string& letters,
                        size_t longestKey = ImeTable::kLongestKey);

std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(const std::u32string& text);

// UTF-32 text to the bytes of `charset` (an iconv name); false when a character has no code.
bool EncodeText(const std::u32string& text, const char* charset, std::string* out);

// One line of a tab-separated source: its number, from 1, and its fields.
struct TableRow {
    size_t line = 0;
    std::vector<std::string> fields;
};

// Lines of a tab-separated source (strict UTF-8, a byte-order mark skipped), comments (#) and
// blank lines dropped, fields split at tabs. A fault names the file and the line.
bool ReadTable(const std::string& path, std::vector<TableRow>* rows, std::string* error);

// "PATH:LINE: ", the start of a message about a line of a source.
std::string Where(const std::string& path, size_t line);

}  // namespace ime
