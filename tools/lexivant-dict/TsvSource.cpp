/*
 * Turns a tab-separated text source into dictionary entries, one per non-empty line. The two
 * halves of a line go through Unescape with their own codecs, and EntryFault judges the finished
 * entry before it is appended. The first fault ends the read, with path and line number ahead of
 * the message.
 */
#include "Escapes.h"
#include "Sources.h"
#include "TextCodec.h"
#include "tools/common/TextInput.h"

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    return ReadTextLines(path, lines, error);
}

bool ReadTsvSource(const std::string& path, TextCodec& headwords, TextCodec& bodies,
                   std::vector<DictEntry>& entries, std::string& error) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) return false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        std::string where = path + ":" + std::to_string(n + 1) + ": ";
        if (line.empty()) continue;
        // The first tab alone separates: in a<TAB>b<TAB>c the body handed to Unescape is b<TAB>c.
        size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            error = where + "no tab between headword and body";
            return false;
        }
        DictEntry entry;
        entry.line = n + 1;
        std::string why;
        if (!Unescape(line.substr(0, tab), headwords, entry.headword, why)) {
            error = where + "headword: " + why;
            return false;
        }
        if (!Unescape(line.substr(tab + 1), bodies, entry.body, why)) {
            error = where + "body: " + why;
            return false;
        }
        std::string fault = EntryFault(entry, false);
        if (!fault.empty()) {
            error = where + fault;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
