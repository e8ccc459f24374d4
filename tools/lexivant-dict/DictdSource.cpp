// The dictd reader: .index lines "word TAB offset TAB length [TAB original word]" with the
// numbers in dictd's base64 digits, and the definitions in .dict or .dict.dz.
#include <sys/stat.h>

#include "Dictzip.h"
#include "ImportSource.h"
#include "MarkupText.h"
#include "OutputFiles.h"
#include "TextCodec.h"
#include "tools/common/TextInput.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A number in dictd's base64 digits (A-Z a-z 0-9 + /, most significant first).
bool ParseBase64(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        int digit = c >= 'A' && c <= 'Z'   ? c - 'A'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 26
                    : c >= '0' && c <= '9' ? c - '0' + 52
                    : c == '+'             ? 62
                    : c == '/'             ? 63
                                           : -1;
        if (digit < 0) return false;
        value = (value << 6) | static_cast<uint64_t>(digit);
    }
    return true;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool IsHeaderWord(const std::string& word) {
    return word.compare(0, 12, "00-database-") == 0 || word.compare(0, 10, "00database") == 0;
}

// Small letters for the cases dictd's index folds: Latin, Greek and Cyrillic capitals.
uint32_t FoldCase(uint32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x178) {
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return oddCapitals ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
    }
    if (c == 0x178) return 0xFF;
    return c;
}

// The length of the start of line that is word but for the case of its letters, followed by
// the line's end or a space; npos when there is none (both UTF-8).
size_t SpelledAtStart(const std::string& line, const std::string& word) {
    size_t i = 0, j = 0;
    while (j < word.size()) {
        uint32_t x = 0, y = 0;
        if (i >= line.size() || !NextCodePoint(line, i, x) || !NextCodePoint(word, j, y))
            return std::string::npos;
        if (FoldCase(x) != FoldCase(y)) return std::string::npos;
    }
    return i == line.size() || line[i] == ' ' ? i : std::string::npos;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

struct IndexLine {
    std::string word;  // the headword: the fourth column when there is one
    uint64_t offset = 0, length = 0;
    size_t line = 0;
};

}  // namespace

bool ReadDictd(const std::string& indexPath, SourceDictionary& dict, std::string& error) {
    if (indexPath.size() < 6 || indexPath.compare(indexPath.size() - 6, 6, ".index") != 0) {
        error = indexPath + ": a dictd database is named by its .index file";
        return false;
    }
    const std::string base = indexPath.substr(0, indexPath.size() - 6);
    std::string index;
    if (!ReadWholeFile(indexPath, index, error)) return false;
    const std::string dictPath = Exists(base + ".dict.dz") ? base + ".dict.dz" : base + ".dict";
    if (!Exists(dictPath)) {
        error = indexPath + ": neither " + base + ".dict.dz nor " + base + ".dict exists";
        return false;
    }
    DataFile data;
    if (!data.Open(dictPath, error)) return false;

    std::vector<IndexLine> lines;
    bool utf8 = false;
    std::string shortName;
    size_t lineNumber = 0;
    for (std::string& line : SplitLines(index)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string at = indexPath + ":" + std::to_string(lineNumber) + ": ";
        std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() < 3 || fields.size() > 4) {
            error = at + Quoted(line) + " is not word, offset and length separated by tabs";
            return false;
        }
        IndexLine entry;
        entry.line = lineNumber;
        if (!ParseBase64(fields[1], entry.offset) || !ParseBase64(fields[2], entry.length)) {
            error = at + "entry " + Quoted(fields[0]) + ": " +
                    Quoted(ParseBase64(fields[1], entry.offset) ? fields[2] : fields[1]) +
                    " is not a number in dictd's base64 digits";
            return false;
        }
        if (entry.offset > data.Size() || entry.length > data.Size() - entry.offset) {
            error = at + "entry " + Quoted(fields[0]) + ": offset " + std::to_string(entry.offset) +
                    " + length " + std::to_string(entry.length) + " passes the end of " + dictPath +
                    " (" + std::to_string(data.Size()) + " bytes)";
            return false;
        }
        entry.word = fields.size() == 4 && !fields[3].empty() ? fields[3] : fields[0];
        if (IsHeaderWord(fields[0])) {
            ++dict.headerEntries;
            if (fields[0] == "00-database-utf8" || fields[0] == "00databaseutf8") utf8 = true;
            if (fields[0] == "00-database-short" || fields[0] == "00databaseshort") {
                std::string text;
                if (!data.Read(entry.offset, entry.length, text, error)) return false;
                std::vector<std::string> body = SplitLines(
                    MarkupToText(IsValidUtf8(text) ? text : Latin1ToUtf8(text), Markup::Plain));
                // The definition repeats the entry's name on its first line.
                if (!body.empty() && IsHeaderWord(body[0])) body.erase(body.begin());
                if (!body.empty()) shortName = body[0];
            }
            continue;
        }
        lines.push_back(std::move(entry));
    }
    dict.name = shortName.empty() ? BaseName(base) : shortName;

    std::string bytes;
    for (const IndexLine& line : lines) {
        SourceEntry entry;
        entry.where = indexPath + ":" + std::to_string(line.line);
        if (!data.Read(line.offset, line.length, bytes, error)) {
            error = entry.where + ": " + error;
            return false;
        }
        std::string word = line.word;
        if (!IsValidUtf8(word) || !IsValidUtf8(bytes)) {
            if (utf8) {
                dict.unreadable.push_back(entry.where + ": entry " + Quoted(word) +
                                          ": not UTF-8, as the database declares");
                continue;
            }
            // A database without 00-database-utf8 is 8-bit text; read it as Latin-1.
            if (!IsValidUtf8(word)) word = Latin1ToUtf8(word);
            if (!IsValidUtf8(bytes)) bytes = Latin1ToUtf8(bytes);
        }
        std::vector<std::string> body = SplitLines(MarkupToText(bytes, Markup::Plain));
        word = MarkupToText(word, Markup::Plain);
        // Most formats repeat the headword at the start of the definition's first line, alone
        // or followed by its pronunciation and part of speech: the line gives the headword's own
        // spelling when the index folded its case, and a line of the headword alone goes.
        size_t spelled = body.empty() ? std::string::npos : SpelledAtStart(body[0], word);
        if (spelled != std::string::npos) {
            word = body[0].substr(0, spelled);
            if (spelled == body[0].size()) body.erase(body.begin());
        }
        if (word.empty()) {
            dict.unreadable.push_back(entry.where + ": an empty headword");
            continue;
        }
        if (body.empty()) {
            ++dict.withoutText;
            continue;
        }
        entry.headword = word;
        entry.lines = std::move(body);
        dict.entries.push_back(std::move(entry));
    }
    return true;
}
