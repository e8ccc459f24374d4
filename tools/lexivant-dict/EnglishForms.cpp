/*
 * Gives inflected forms an entry made from the opening lines of the words they belong to, or adds
 * those lines to the entry a form already has. AddEnglishForms first gathers all form and word
 * pairs, then builds each new body from the unchanged entries, and writes the results back only at
 * the end. That order keeps lines added to one form from being copied into another. BodyLines and
 * Join take a body apart and rebuild it at its 0x05 separators.
 */
#include "EnglishForms.h"

#include <unordered_map>

#include "Sources.h"
#include "TextCodec.h"

namespace {

// Upper limit in encoded bytes, separators included, for the bodies built here.
constexpr size_t kMaxBody = 900;
constexpr size_t kLinesOfAWord = 5;     // a form's own entry, one word
constexpr size_t kLinesOfEachWord = 3;  // several words, or after the form's own lines

// An empty body gives one empty line, and a 0x05 at the end gives an empty last line; the <= in
// the loop lets that one through.
std::vector<std::string> BodyLines(const std::string& body) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i <= body.size()) {
        size_t mark = body.find('\x05', i);
        lines.push_back(body.substr(i, mark == std::string::npos ? std::string::npos : mark - i));
        if (mark == std::string::npos) break;
        i = mark + 1;
    }
    return lines;
}

// A separator is added only once out has text, so empty lines at the front vanish: "" and "a" give
// just "a".
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += '\x05';
        out += line;
    }
    return out;
}

}  // namespace

bool AddEnglishForms(const std::string& path, TextCodec& headwords, TextCodec& bodies,
                     std::vector<DictEntry>& entries, EnglishFormsReport& report,
                     std::string& error) {
    std::vector<std::string> text;
    if (!ReadLines(path, text, error)) return false;
    std::string arrow;
    if (!bodies.Encode("→ ", arrow)) {
        error = "the body encoding " + bodies.Name() + " has no arrow";
        return false;
    }
    std::unordered_map<std::string, size_t> index;
    index.reserve(entries.size());
    // try_emplace keeps the first entry when a headword occurs more than once.
    for (size_t i = 0; i < entries.size(); ++i) index.try_emplace(entries[i].headword, i);

    // Forms in file order, each with its words.
    struct Form {
        std::string headword;  // encoded
        size_t line;
        std::vector<std::string> words;  // encoded headwords
    };
    std::vector<Form> forms;
    std::unordered_map<std::string, size_t> formIndex;
    for (size_t n = 0; n < text.size(); ++n) {
        const std::string& line = text[n];
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        std::string form;
        std::string word;
        // Demands exactly one tab with text on both sides. Length and equality are tested on the
        // encoded bytes, so the limit of 31 is not in characters.
        if (tab == 0 || tab == std::string::npos || tab + 1 == line.size() ||
            line.find('\t', tab + 1) != std::string::npos ||
            !headwords.Encode(line.substr(0, tab), form) ||
            !headwords.Encode(line.substr(tab + 1), word) || form.size() > 31 || form == word) {
            error = path + ":" + std::to_string(n + 1) +
                    ": not a line form<TAB>word of two different words";
            return false;
        }
        // A form seen again adds its word to the first occurrence, which also keeps its line
        // number.
        auto [at, added] = formIndex.try_emplace(form, forms.size());
        if (added) forms.push_back({form, n + 1, {}});
        forms[at->second].words.push_back(word);
    }

    // Every word's first lines as they were before any form was added.
    std::vector<DictEntry> added;
    std::vector<std::pair<size_t, std::string>> appended;
    for (const Form& form : forms) {
        // These pointers stay valid because entries is not resized until all forms are done.
        std::vector<const DictEntry*> found;
        for (const std::string& word : form.words) {
            auto at = index.find(word);
            if (at == index.end()) {
                // Counts pairs, so a word missing for three forms counts three times.
                ++report.missing;
                continue;
            }
            found.push_back(&entries[at->second]);
        }
        if (found.empty()) continue;
        auto own = index.find(form.headword);
        // Only words that were found count: a new form with two words, one of them missing, still
        // gets five lines.
        size_t each = own == index.end() && found.size() == 1 ? kLinesOfAWord : kLinesOfEachWord;
        std::vector<std::string> lines;
        for (const DictEntry* word : found) {
            lines.push_back(arrow + word->headword);
            std::vector<std::string> first = BodyLines(word->body);
            if (first.size() > each) first.resize(each);
            lines.insert(lines.end(), first.begin(), first.end());
        }
        if (own == index.end()) {
            DictEntry entry;
            entry.headword = form.headword;
            entry.line = form.line;
            while (Join(lines).size() > kMaxBody) lines.pop_back();
            entry.body = Join(lines);
            added.push_back(std::move(entry));
            ++report.added;
        } else {
            std::vector<std::string> mine = BodyLines(entries[own->second].body);
            // The form's own last lines give way to the added ones; the 1 is the separator between
            // them. With 700 bytes of its own and 300 to add, 1001 is too much, so its own part
            // shrinks to 599 or less.
            while (!mine.empty() && Join(mine).size() + 1 + Join(lines).size() > kMaxBody)
                mine.pop_back();
            mine.insert(mine.end(), lines.begin(), lines.end());
            while (Join(mine).size() > kMaxBody) mine.pop_back();
            appended.emplace_back(own->second, Join(mine));
            ++report.joined;
        }
    }
    // From here on entries changes, and the pointers and positions used above are no longer
    // needed.
    for (auto& [at, body] : appended) entries[at].body = std::move(body);
    for (DictEntry& entry : added) entries.push_back(std::move(entry));
    // Checks the complete list, not just the entries touched here. A fault returns false with the
    // changes already in entries.
    for (const DictEntry& entry : entries) {
        std::string fault = EntryFault(entry, false);
        if (!fault.empty()) {
            error = path + ": " + fault;
            return false;
        }
    }
    return true;
}
