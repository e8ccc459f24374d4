#include "russian/WordRuleDict.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kStressBytes = 10;   // 9 digits and the terminator
constexpr int kGrammarBytes = 50;  // 49 bytes of codes and the terminator
constexpr ptrdiff_t kShortestGrammar = 3;

// Copies from `from` up to the first byte of `stops` or the terminator, cut to size - 1 bytes,
// and returns where the copy stopped (at the stopping byte, not past it).
const char* CopyField(const char* from, const char* stops, char* out, int size) {
    const char* end = from;
    while (*end != 0 && std::strchr(stops, *end) == nullptr) end++;
    if (out != nullptr && size > 0) {
        size_t length = static_cast<size_t>(end - from);
        if (length > static_cast<size_t>(size - 1)) length = static_cast<size_t>(size - 1);
        std::memcpy(out, from, length);
        out[length] = 0;
    }
    return end;
}

const char* StepOver(const char* at) {
    return *at != 0 ? at + 1 : at;
}

}  // namespace

WordRuleDict::WordRuleDict() {}

WordRuleDict::~WordRuleDict() {
    dictionary.Close();
}

bool WordRuleDict::Open(LPCWSTR path) {
    return dictionary.Open(path);
}

namespace {

constexpr int kLongestEnding = 12;  // bytes: six GB2312 letters
constexpr uint32_t kRuleRecordLimit = 512;
constexpr int kWordLimit = 64;
const char kReflexiveSya[] = "\xA7\xE3\xA7\xF1";  // ся
const char kReflexiveSi[] = "\xA7\xE3\xA7\xEE";   // сь

bool EndsWith(const std::string& word, const char* ending) {
    const size_t n = std::strlen(ending);
    return word.size() > n && word.compare(word.size() - n, n, ending) == 0;
}

// True when the comma-separated grammar codes hold `code`, or no code is required.
bool HasCode(const char* codes, const std::string& code) {
    if (code.empty()) return true;
    for (const char* at = codes; *at != 0;) {
        const char* comma = std::strchr(at, ',');
        const size_t length = comma != nullptr ? static_cast<size_t>(comma - at) : std::strlen(at);
        if (code.size() == length && std::strncmp(at, code.c_str(), length) == 0) return true;
        if (comma == nullptr) break;
        at = comma + 1;
    }
    return false;
}

}  // namespace

// A rule record: the ending as its headword, then its rules separated by 0x01, each the new
// ending (possibly empty) and, after 0x04, the grammar code the dictionary form must carry.
bool WordRuleDict::FindDictionaryForm(DictFile& main, const char* word, uint32_t* index) {
    if (word == nullptr || !dictionary.IsOpen() || !main.IsOpen()) return false;
    const std::string whole(word, strnlen(word, kWordLimit));
    std::string bases[2] = {whole, {}};
    std::string suffixes[2] = {{}, {}};
    if (EndsWith(whole, kReflexiveSya) || EndsWith(whole, kReflexiveSi)) {
        bases[1] = whole.substr(0, whole.size() - 4);
        suffixes[1] = kReflexiveSya;
    }
    char record[kRuleRecordLimit + 1];
    char entry[kRuleRecordLimit + 1];
    for (int form = 0; form < 2; ++form) {
        const std::string& base = bases[form];
        const int most = static_cast<int>(base.size()) < kLongestEnding
                             ? static_cast<int>(base.size())
                             : kLongestEnding;
        for (int length = most - most % 2; length >= 2; length -= 2) {
            const std::string ending = base.substr(base.size() - length);
            const std::string stem = base.substr(0, base.size() - length);
            uint32_t found = 0;
            std::memset(record, 0, sizeof record);
            if (!dictionary.Lookup(ending.c_str(), record, kRuleRecordLimit, &found)) continue;
            const char* rules = std::strchr(record, 0x01);
            while (rules != nullptr && *rules == 0x01) {
                const char* rule = rules + 1;
                const char* end = rule + std::strcspn(rule, "\x01\x02");
                const char* mark = static_cast<const char*>(std::memchr(rule, 0x04, end - rule));
                const std::string replacement(rule, mark != nullptr ? mark : end);
                const std::string code =
                    mark != nullptr ? std::string(mark + 1, end) : std::string();
                const std::string candidate = stem + replacement + suffixes[form];
                uint32_t at = 0;
                if (!candidate.empty() && candidate != whole &&
                    main.FindNearest(candidate.c_str(), &at)) {
                    char headword[kWordLimit + 1] = {};
                    char grammar[51] = {};
                    char stress[11] = {};
                    std::memset(entry, 0, sizeof entry);
                    std::vector<char> definition(kRuleRecordLimit + 1);
                    if (main.ReadRecord(at, entry, kRuleRecordLimit) &&
                        SplitEntryRecord(entry, headword, grammar, definition.data(), stress,
                                         sizeof headword) &&
                        HasCode(grammar, code)) {
                        *index = at;
                        return true;
                    }
                }
                rules = *end == 0x01 ? end : nullptr;
            }
        }
    }
    return false;
}

int WordRuleDict::SplitEntryRecord(const char* record, char* headword, char* grammar,
                                   char* definition, char* stress, int headwordLimit) const {
    if (record == nullptr) return 0;
    const char* headwordEnd = std::strchr(record, 0x01);
    if (headwordEnd == nullptr) return 0;
    const char* s = headwordEnd + 1;

    // Which fields are present is decided by where the first 0x04 and 0x03 lie; both searches
    // run over the whole rest of the record, the definition included.
    const char* stressEnd = std::strchr(s, 0x04);
    const char* grammarEnd = std::strchr(stressEnd != nullptr ? stressEnd + 1 : s, 0x03);
    bool hasGrammar = grammarEnd != nullptr && grammarEnd - s >= kShortestGrammar;
    // A 0x03 within two bytes of the start ends a stress field (of one or two digits) instead.
    bool hasStress = stressEnd != nullptr || (grammarEnd != nullptr && !hasGrammar);

    const char* start = (record[0] == ' ') ? record + 1 : record;
    CopyField(start, "\x01", headword, headwordLimit);

    const char* at = s;
    if (hasStress) {
        at = StepOver(CopyField(at, "\x04\x03", stress, kStressBytes));
    } else if (stress != nullptr) {
        stress[0] = 0;
    }
    if (hasGrammar) {
        at = StepOver(CopyField(at, "\x03", grammar, kGrammarBytes));
    } else if (grammar != nullptr) {
        grammar[0] = 0;
    }
    CopyField(at, "\x02", definition, INT32_MAX);
    return 1;
}
