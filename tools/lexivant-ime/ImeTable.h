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
    // False, naming the key in `error`, when the key is already taken or breaks the limits the
    // composition reads by (12-byte keys, 32-byte items, no framing bytes).
    bool Add(const std::string& key, const std::vector<std::string>& items, std::string* error);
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

std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(const std::u32string& text);

// UTF-32 text to the bytes of `charset` (an iconv name); false when a character has no code.
bool EncodeText(const std::u32string& text, const char* charset, std::string* out);

// Lines of a tab-separated source, comments (#) and blank lines dropped, fields split at tabs.
bool ReadTable(const std::string& path, std::vector<std::vector<std::string>>* rows,
               std::string* error);

}  // namespace ime
