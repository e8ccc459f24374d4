/*
 * Reads reference lists: a headword, a tab, then words parted by '|', each stored as its entry
 * number in the main dictionary. ReadRefsSource decodes a word, finds it in main, and appends the
 * number from NumberBytes if Storable accepts the body. The numbers are positions, so main must
 * already be in its final order. Entries are added line by line, so after a failure the list may
 * still hold those of earlier lines.
 */
#include <cstdio>

#include "DictEntry.h"
#include "Escapes.h"
#include "Sources.h"
#include "TextCodec.h"
#include "dict/DictFile.h"

namespace {

// Cuts before escapes are undone, so a '|' separates even after a backslash. The result has at
// least one part, and "a||b" gives an empty one in the middle.
std::vector<std::string> SplitBar(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        parts.push_back(
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

// Low byte first on any machine: 258, or 0x102, becomes 02 01 00 00.
std::string NumberBytes(uint32_t index) {
    std::string number(4, '\0');
    for (int k = 0; k < 4; ++k) number[k] = static_cast<char>((index >> (8 * k)) & 0xFF);
    return number;
}

// A reference body the record can hold: no closing pair inside it, and no 0x02 at its end.
bool Storable(const std::string& body) {
    // Entry 514 is 0x0202, so its bytes 02 02 00 00 hold the closing pair. A 0x02 at the end would
    // join the pair that follows and close the record one byte early.
    return body.find("\x02\x02") == std::string::npos && (body.empty() || body.back() != '\x02');
}

}  // namespace

bool ReadRefsSource(const std::string& path, TextCodec& headwords, DictFile& main,
                    TextCodec& mainHeadwords, std::vector<DictEntry>& entries, std::string& error) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) return false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        std::string where = path + ":" + std::to_string(n + 1) + ": ";
        // Empty lines are skipped but still counted, so messages name the true line.
        if (line.empty()) continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            error = where + "no tab between the headword and its list";
            return false;
        }
        DictEntry entry;
        entry.line = n + 1;
        std::string why;
        if (!Unescape(line.substr(0, tab), headwords, entry.headword, why)) {
            error = where + "headword: " + why;
            return false;
        }
        for (const std::string& word : SplitBar(line.substr(tab + 1))) {
            std::string key;
            // These words use the main dictionary's codec, not the one for this source's
            // headwords, because the bytes are compared with main's own.
            if (!Unescape(word, mainHeadwords, key, why)) {
                error = where + "\"" + word + "\": " + why;
                return false;
            }
            key = CutHeadword(key);  // readers compare the first 31 bytes only
            uint32_t index = 0;
            // Found means the very bytes: a folded main dictionary also finds fold-equal words.
            if (key.empty() || key.find('\0') != std::string::npos ||
                !main.FindNearest(key.c_str(), &index) || key != main.ReadHeadword(index)) {
                error = where + "\"" + word + "\" is not a headword of the main dictionary";
                return false;
            }
            // A word may stand more than once: the first copy whose number can be stored.
            while (index > 0 && key == main.ReadHeadword(index - 1)) --index;
            std::string body;
            // Copies at 514 and 515 show the search: 514 is refused for its bytes, then 515 gives
            // 03 02 00 00 and is taken. The loop ends at the first different headword or the last
            // entry.
            for (uint32_t copy = index;; ++copy) {
                body = entry.body + NumberBytes(copy);
                if (Storable(body)) {
                    index = copy;
                    break;
                }
                if (copy + 1 >= main.header.entryCount || key != main.ReadHeadword(copy + 1)) break;
            }
            // The body still holds the last attempt, so this is true only when no copy could be
            // stored. The word alone is dropped and the line goes on.
            if (!Storable(body)) {
                std::fprintf(stderr,
                             "%s%s: warning: entry %u of \"%s\" cannot be stored (its bytes would "
                             "close the record); dropped\n",
                             path.c_str(), (":" + std::to_string(n + 1)).c_str(), index,
                             word.c_str());
                continue;
            }
            // Taken over only now, so a refused attempt leaves no bytes in the entry.
            entry.body = body;
        }
        // Checked after the last word, when the body has its final length and content.
        std::string fault = EntryFault(entry, true);
        if (!fault.empty()) {
            error = where + fault;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
