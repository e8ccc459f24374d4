// The StarDict reader: the .ifo keys, the .idx word list (32- or 64-bit offsets, optionally
// gzip-compressed), the .syn synonyms and the entries' fields in .dict or .dict.dz.
#include <sys/stat.h>

#include <cstring>

#include "Dictzip.h"
#include "ImportSource.h"
#include "MarkupText.h"
#include "OutputFiles.h"
#include "tools/common/TextInput.h"

namespace {

// ParseIfo compares this with the whole first line, after a byte order mark and a trailing CR are
// gone, so even one extra space makes it reject the file.
const char kIfoMagic[] = "StarDict's dict ifo file";
const char kTreeIfoMagic[] = "StarDict's treedict ifo file";

// The value is kept untrimmed so that messages show it as written; whoever uses it trims it first.
struct IfoValue {
    std::string value;
    size_t line = 0;
};

// The parsed .ifo. A key given twice keeps its last value, and the line of that value, because
// ParseIfo assigns over the earlier one.
struct Ifo {
    std::string path;
    std::map<std::string, IfoValue> keys;
    const IfoValue* Find(const std::string& key) const {
        auto found = keys.find(key);
        return found == keys.end() ? nullptr : &found->second;
    }
    std::string At(const IfoValue& v) const { return path + ":" + std::to_string(v.line) + ": "; }
};

// stat follows links, so a link to a regular file counts, while a directory of that name counts as
// absent.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Nineteen digits cannot overflow 64 bits (9999999999999999999 is below 18446744073709551615), but
// twenty can. Leading zeros count toward that length, and signs and blanks are refused. After a
// bad character, value keeps the digits read so far: "12x" returns false and leaves 12.
bool ParseNumber(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 19) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

std::string Trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

bool ParseIfo(const std::string& path, Ifo& ifo, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    ifo.path = path;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1) {
            if (line == kTreeIfoMagic) {
                error = path + ":1: a tree dictionary, which has no word list to import";
                return false;
            }
            if (line != kIfoMagic) {
                error = path + ":1: not a StarDict .ifo file (the first line is not \"" +
                        kIfoMagic + "\")";
                return false;
            }
            continue;
        }
        if (Trim(line).empty()) continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos || Trim(line.substr(0, equals)).empty()) {
            error = path + ":" + std::to_string(lineNumber) + ": " + Quoted(line) +
                    " is not a key=value line";
            return false;
        }
        // The split is at the first =, so "bookname=A=B" gives the value "A=B".
        ifo.keys[Trim(line.substr(0, equals))] = IfoValue{line.substr(equals + 1), lineNumber};
    }
    if (lineNumber == 0) {
        error = path + ": empty, not a StarDict .ifo file";
        return false;
    }
    return true;
}

// A required or optional number of the .ifo.
bool IfoNumber(const Ifo& ifo, const std::string& key, bool required, uint64_t& value,
               bool& present, std::string& error) {
    const IfoValue* found = ifo.Find(key);
    present = found != nullptr;
    // An absent optional key succeeds without touching value, so the caller's initial value serves
    // as the default, such as 32 for idxoffsetbits.
    if (!present) {
        if (required) error = ifo.path + ": the required key " + key + "= is missing";
        return !required;
    }
    if (!ParseNumber(Trim(found->value), value)) {
        error = ifo.At(*found) + key + "=" + found->value + " is not a number";
        return false;
    }
    return true;
}

// Reads count bytes, most significant first: 00 00 01 02 gives 258. Nothing is checked against the
// end of bytes, so callers must make sure that at + count fits.
uint64_t Be(const std::string& bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int k = 0; k < count; ++k) value = (value << 8) | static_cast<uint8_t>(bytes[at + k]);
    return value;
}

// One record of the .idx. Its position in the list matters: the .syn file refers to entries by
// that zero-based index.
struct IdxEntry {
    std::string word;
    uint64_t offset = 0;
    uint64_t size = 0;
};

bool IsTextType(char type) {
    return type == 'm' || type == 'l' || type == 't' || type == 'y' || type == 'g' || type == 'x' ||
           type == 'h' || type == 'k' || type == 'w' || type == 'n';
}

// One field's text into the entry; other types are counted. False with why when it is not UTF-8.
bool TakeField(char type, const std::string& data, SourceEntry& entry, SourceDictionary& dict,
               std::string& why) {
    if (!IsTextType(type)) {
        // Counted as soon as the field is met, so the tally also includes fields of entries that
        // are left out later.
        ++dict.skippedFields[type];
        return true;
    }
    if (!IsValidUtf8(data)) {
        // Only this field is dropped; the entry's other fields still count. For the other text
        // types, bytes that are not UTF-8 reject the whole entry.
        if (type == 'l') {  // text in the writer's locale, which the file does not name
            ++dict.skippedFields[type];
            return true;
        }
        why = std::string("its '") + type + "' field is not UTF-8";
        return false;
    }
    Markup markup = type == 'g'                  ? Markup::Pango
                    : type == 'x' || type == 'k' ? Markup::Xdxf
                    : type == 'h'                ? Markup::Html
                                                 : Markup::Plain;
    std::string text = MarkupToText(data, markup);
    if (text.empty()) return true;
    // The reading is stored bare, then also shown as a line of the entry, in brackets unless it
    // already opens with [ or /. "ni hao" gives the reading "ni hao" and the line "[ni hao]".
    if (type == 't' || type == 'y') {
        entry.readings.push_back(text);
        if (text.front() != '[' && text.front() != '/') text = "[" + text + "]";
    }
    // Splits at newlines and drops empty lines: "a\n\nb" adds "a" and "b". After the last piece,
    // start becomes size + 1, which ends the loop.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) entry.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// Splits an entry's data into fields. A framing fault (a field without its terminating zero, a
// size past the entry) is a fault of the file: false with fault. A field that is not text as it
// claims leaves the entry out: false with an empty fault and why.
bool ParseEntry(const std::string& data, const std::string& sequence, SourceEntry& entry,
                SourceDictionary& dict, std::string& fault, std::string& why) {
    // The read position, which the field lambda moves past each field it takes. It never exceeds
    // data.size(), and the size checks below depend on that when they subtract.
    size_t at = 0;
    auto field = [&](char type, bool last) {
        std::string content;
        if (type >= 'a' && type <= 'z') {
            // With a type sequence, the last field has no terminator and runs to the end of the
            // entry. A single zero byte at the end is tolerated and removed.
            if (last && !sequence.empty()) {
                content = data.substr(at);
                if (!content.empty() && content.back() == '\0') content.pop_back();
                at = data.size();
            } else {
                size_t zero = data.find('\0', at);
                if (zero == std::string::npos) {
                    fault = std::string("its '") + type + "' field has no terminating zero byte";
                    return false;
                }
                content = data.substr(at, zero - at);
                at = zero + 1;
            }
        } else if (type >= 'A' && type <= 'Z') {
            // The last field of a sequence has no size prefix either; all the remaining bytes are
            // its content.
            if (last && !sequence.empty()) {
                content = data.substr(at);
                at = data.size();
            } else {
                if (data.size() - at < 4) {
                    fault = std::string("its '") + type + "' field's size is cut short";
                    return false;
                }
                uint64_t size = Be(data, at, 4);
                at += 4;
                // Compared with what remains instead of adding at + size, so the sum cannot wrap
                // and substr stays within the entry.
                if (size > data.size() - at) {
                    fault = std::string("its '") + type + "' field of " + std::to_string(size) +
                            " bytes passes the entry's end";
                    return false;
                }
                content = data.substr(at, static_cast<size_t>(size));
                at += static_cast<size_t>(size);
            }
        } else {
            // Comes up only when the type is read from the data, since ReadStardict has already
            // refused a sequence holding anything but letters.
            fault = "a field of type byte " + std::to_string(static_cast<uint8_t>(type)) +
                    ", which is not a letter";
            return false;
        }
        return TakeField(type, content, entry, dict, why);
    };
    if (!sequence.empty()) {
        for (size_t k = 0; k < sequence.size(); ++k) {
            // Only the last field may be empty through lack of data. With the sequence "tm", the
            // bytes "ni" and a zero give t = "ni" and an empty m, but no data at all is a fault at
            // 't'. A missing upper-case field is left to the size check in the lambda.
            if (at >= data.size() && k + 1 < sequence.size() && sequence[k] >= 'a') {
                fault = "its data ends before the '" + sequence.substr(k, 1) + "' field";
                return false;
            }
            if (!field(sequence[k], k + 1 == sequence.size())) return false;
        }
        return true;
    }
    // Without a sequence, each field is preceded by its type byte and carries its own terminator
    // or size, even the final one, hence last is false.
    while (at < data.size()) {
        char type = data[at++];
        if (!field(type, false)) return false;
    }
    return true;
}

}  // namespace

std::string Quoted(const std::string& word) {
    std::string out = "\"";
    size_t i = 0;
    // Sixty is a limit in bytes, which the loop after this may pass to finish a character: a
    // three-byte one starting at byte 59 is kept whole, giving 62 bytes. Control characters become
    // ? so that a message stays on one line.
    while (i < word.size() && i < 60) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
        ++i;
    }
    // Do not cut a character in two.
    while (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80)
        out += word[i++];
    if (i < word.size()) out += "...";
    return out + "\"";
}

// The files are checked against each other before any entry is decoded: the .ifo, then the .idx,
// the data ranges and the .syn. A mismatch between them or a framing fault ends the import with
// false, while text that cannot be read is noted in dict.unreadable and skipped. After a false
// return, dict may already be partly filled.
bool ReadStardict(const std::string& ifoPath, SourceDictionary& dict, std::string& error) {
    // The length is tested first because compare throws when its start position lies past the end
    // of the string.
    if (ifoPath.size() < 4 || ifoPath.compare(ifoPath.size() - 4, 4, ".ifo") != 0) {
        error = ifoPath + ": a StarDict dictionary is named by its .ifo file";
        return false;
    }
    Ifo ifo;
    if (!ParseIfo(ifoPath, ifo, error)) return false;
    const std::string base = ifoPath.substr(0, ifoPath.size() - 4);

    const IfoValue* version = ifo.Find("version");
    if (version == nullptr) {
        error = ifoPath + ": the required key version= is missing";
        return false;
    }
    const std::string versionText = Trim(version->value);
    if (versionText != "2.4.2" && versionText != "3.0.0") {
        error = ifo.At(*version) + "version=" + version->value + " is neither 2.4.2 nor 3.0.0";
        return false;
    }
    uint64_t wordCount = 0, idxFileSize = 0, synWordCount = 0, offsetBits = 32;
    // present only receives a result nobody reads; whether the key was there matters later for
    // synwordcount alone.
    bool present = false, hasSynCount = false;
    if (!IfoNumber(ifo, "wordcount", true, wordCount, present, error)) return false;
    if (!IfoNumber(ifo, "idxfilesize", true, idxFileSize, present, error)) return false;
    if (!IfoNumber(ifo, "synwordcount", false, synWordCount, hasSynCount, error)) return false;
    if (!IfoNumber(ifo, "idxoffsetbits", false, offsetBits, present, error)) return false;
    if (offsetBits != 32 && offsetBits != 64) {
        // Find cannot return null here: without the key, offsetBits would still be 32 and would
        // have passed the test.
        error = ifo.At(*ifo.Find("idxoffsetbits")) + "idxoffsetbits=" + std::to_string(offsetBits) +
                " is neither 32 nor 64";
        return false;
    }
    // Stays empty when the key is absent or blank, which tells ParseEntry to read a type byte
    // before each field.
    std::string sequence;
    if (const IfoValue* found = ifo.Find("sametypesequence")) {
        sequence = Trim(found->value);
        for (char c : sequence) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                error = ifo.At(*found) + "sametypesequence=" + found->value + " holds " +
                        Quoted(std::string(1, c)) + ", which is not a field type";
                return false;
            }
        }
    }
    const IfoValue* bookname = ifo.Find("bookname");
    dict.name = bookname != nullptr ? Trim(bookname->value) : BaseName(base);

    // The word list.
    std::string idxPath = base + ".idx";
    std::string idx;
    // The plain .idx wins when both exist. For the data it is the other way round: .dict.dz is
    // tried before .dict.
    if (Exists(idxPath)) {
        if (!ReadWholeFile(idxPath, idx, error)) return false;
    } else if (Exists(base + ".idx.gz")) {
        idxPath = base + ".idx.gz";
        if (!InflateGzipFile(idxPath, idx, error)) return false;
    } else {
        error = ifoPath + ": neither " + base + ".idx nor " + base + ".idx.gz exists";
        return false;
    }
    // For a .idx.gz this is the inflated size, not the size of the compressed file.
    if (idx.size() != idxFileSize) {
        error = idxPath + ": " + std::to_string(idx.size()) +
                " bytes, but the .ifo says idxfilesize=" + std::to_string(idxFileSize);
        return false;
    }
    // The bytes after a word's terminating zero: an offset of 4 or 8 and a size that is 4 in both
    // cases, so 8 or 12 together.
    const size_t numberBytes = offsetBits / 8 + 4;
    std::vector<IdxEntry> words;
    for (size_t at = 0; at < idx.size();) {
        const std::string after = words.empty() ? "" : " (after " + Quoted(words.back().word) + ")";
        size_t zero = idx.find('\0', at);
        // Both numbers must be present before Be reads them. The subtraction cannot wrap, because
        // zero is a position inside idx.
        if (zero == std::string::npos || idx.size() - zero - 1 < numberBytes) {
            error = idxPath + ": entry " + std::to_string(words.size() + 1) + after +
                    " is cut short at byte " + std::to_string(idx.size());
            return false;
        }
        IdxEntry entry;
        entry.word = idx.substr(at, zero - at);
        entry.offset = Be(idx, zero + 1, static_cast<int>(offsetBits / 8));
        entry.size = Be(idx, zero + 1 + offsetBits / 8, 4);
        words.push_back(std::move(entry));
        at = zero + 1 + numberBytes;
    }
    if (words.size() != wordCount) {
        error = idxPath + ": holds " + std::to_string(words.size()) +
                " entries, but the .ifo says wordcount=" + std::to_string(wordCount);
        return false;
    }

    // The data.
    DataFile data;
    std::string dictPath = Exists(base + ".dict.dz") ? base + ".dict.dz" : base + ".dict";
    if (!Exists(dictPath)) {
        error = ifoPath + ": neither " + base + ".dict.dz nor " + base + ".dict exists";
        return false;
    }
    if (!data.Open(dictPath, error)) return false;
    for (size_t k = 0; k < words.size(); ++k) {
        const IdxEntry& word = words[k];
        const std::string where =
            idxPath + ": entry " + std::to_string(k + 1) + " " + Quoted(word.word);
        // Written as a subtraction because a 64-bit offset plus a size could wrap around and seem
        // to fit. The first test keeps the subtraction from going below zero.
        if (word.offset > data.Size() || word.size > data.Size() - word.offset) {
            error = where + ": offset " + std::to_string(word.offset) + " + size " +
                    std::to_string(word.size) + " passes the end of " + dictPath + " (" +
                    std::to_string(data.Size()) + " bytes)";
            return false;
        }
    }

    // Synonyms.
    std::vector<std::vector<std::string>> synonyms(words.size());
    const std::string synPath = base + ".syn";
    if (Exists(synPath)) {
        std::string syn;
        if (!ReadWholeFile(synPath, syn, error)) return false;
        size_t count = 0;
        for (size_t at = 0; at < syn.size();) {
            size_t zero = syn.find('\0', at);
            if (zero == std::string::npos || syn.size() - zero - 1 < 4) {
                error = synPath + ": synonym " + std::to_string(count + 1) +
                        " is cut short at byte " + std::to_string(syn.size());
                return false;
            }
            std::string word = syn.substr(at, zero - at);
            uint64_t index = Be(syn, zero + 1, 4);
            ++count;
            // The index is zero-based, so a value equal to the number of words is already too
            // large. This must come before synonyms[index] is used.
            if (index >= words.size()) {
                error = synPath + ": synonym " + std::to_string(count) + " " + Quoted(word) +
                        " points at entry " + std::to_string(index) + ", past the " +
                        std::to_string(words.size()) + " entries of the .idx";
                return false;
            }
            // An unreadable synonym is noted and an empty one is dropped silently. Neither stops
            // the import, and both remain in count, which has to match synwordcount.
            if (!IsValidUtf8(word)) {
                dict.unreadable.push_back(synPath + ": synonym " + std::to_string(count) +
                                          ": not UTF-8");
            } else if (!word.empty()) {
                synonyms[index].push_back(std::move(word));
            }
            // Steps over the zero byte and the four bytes of the index.
            at = zero + 5;
        }
        if (hasSynCount && count != synWordCount) {
            error = synPath + ": holds " + std::to_string(count) +
                    " synonyms, but the .ifo says synwordcount=" + std::to_string(synWordCount);
            return false;
        }
        // Counts the records of the .syn, including those dropped above and those whose entry is
        // left out below.
        dict.synonyms += count;
    } else if (hasSynCount && synWordCount > 0) {
        error = ifoPath + ": synwordcount=" + std::to_string(synWordCount) + " but there is no " +
                synPath;
        return false;
    }

    std::string bytes;
    for (size_t k = 0; k < words.size(); ++k) {
        const IdxEntry& word = words[k];
        SourceEntry entry;
        entry.where = idxPath + ": entry " + std::to_string(k + 1);
        const std::string where = entry.where + " " + Quoted(word.word);
        // Read before the headword is examined, so a failed read ends the import even at an entry
        // that would have been skipped.
        if (!data.Read(word.offset, word.size, bytes, error)) {
            error = where + ": " + error;
            return false;
        }
        if (!IsValidUtf8(word.word)) {
            dict.unreadable.push_back(entry.where + ": the headword is not UTF-8");
            continue;
        }
        std::string fault, why;
        if (!ParseEntry(bytes, sequence, entry, dict, fault, why)) {
            // ParseEntry returns false for two reasons. A non-empty fault means the framing is
            // broken and the import stops; an empty one means that just this entry has unreadable
            // text.
            if (!fault.empty()) {
                error = where + " in " + dictPath + ": " + fault;
                return false;
            }
            dict.unreadable.push_back(where + ": " + why);
            continue;
        }
        // Happens when the entry has no data, or when its fields were all skipped or turned into
        // empty text. Its synonyms go with it.
        if (entry.lines.empty()) {
            ++dict.withoutText;
            continue;
        }
        entry.headword = word.word;
        // Each list is used once, by the entry at the same position, so it can be moved out.
        entry.synonyms = std::move(synonyms[k]);
        dict.entries.push_back(std::move(entry));
    }
    return true;
}
