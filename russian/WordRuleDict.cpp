#include "russian/WordRuleDict.h"

#include <cstdint>
#include <cstring>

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
