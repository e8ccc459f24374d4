#include "russian/StressMark.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Enough of an entry to hold its headword and its stress field, which come first.
constexpr uint32_t kEntryHead = 256;

}  // namespace

void MarkStress(char* headword, int capacity, const char* stress) {
    long long e = std::atoll(stress);
    if (e <= 0) return;
    const int length = static_cast<int>(std::strlen(headword));
    int at = 0;
    for (long long character = 1; character < e; ++character) {
        if (at >= length) return;
        const bool pair = static_cast<uint8_t>(headword[at]) >= 0x80 && at + 1 < length;
        at += pair ? 2 : 1;
    }
    if (length + 2 > capacity) return;
    std::memmove(headword + at + 1, headword + at, static_cast<size_t>(length - at + 1));
    headword[at] = '\'';
}

void StressedHeadword(DictFile& main, const WordRuleDict& rules, uint32_t number, char* word) {
    std::strcpy(word, main.ReadHeadword(number));
    std::vector<char> entry(kEntryHead + 1, 0), definition(kEntryHead + 1);
    char stress[16] = {}, headword[kEntryHead + 1], grammar[64];
    if (main.ReadRecord(number, entry.data(), kEntryHead))
        rules.SplitEntryRecord(entry.data(), headword, grammar, definition.data(), stress,
                               sizeof headword);
    MarkStress(word, kDictHeadwordLimit + 3, stress);
}

bool ExpandStressedReferences(DictFile& main, const WordRuleDict& rules, const char* record,
                              char* output, uint32_t limit) {
    if (!main.ExpandReferences(record, output, limit)) return false;
    // The same list again, each word with its stress: ExpandReferences has checked the record
    // and says where the list ends within the limit.
    uint32_t h = 0;
    while (record[h] != kRecordHeadwordEnd) ++h;
    uint32_t p = 0;
    while (!(record[p] == kRecordBodyEnd && record[p + 1] == kRecordBodyEnd)) ++p;
    uint32_t length = h + 1;
    const uint32_t k = (p - h) / 4;
    for (uint32_t j = 0; j < k; ++j) {
        const uint8_t* n = reinterpret_cast<const uint8_t*>(record + h + 1 + 4 * j);
        const uint32_t number = static_cast<uint32_t>(n[0]) | (static_cast<uint32_t>(n[1]) << 8) |
                                (static_cast<uint32_t>(n[2]) << 16) |
                                (static_cast<uint32_t>(n[3]) << 24);
        char word[kDictHeadwordLimit + 3];
        StressedHeadword(main, rules, number, word);
        const uint32_t wordLength = static_cast<uint32_t>(std::strlen(word));
        if (static_cast<uint64_t>(length) + wordLength + 1 > limit) {
            const uint32_t room = length < limit - 1 ? limit - 1 - length : 0;
            std::memcpy(output + length, word, room);
            length += room;
            break;
        }
        std::memcpy(output + length, word, wordLength);
        length += wordLength;
        output[length++] = '\n';
    }
    output[length] = 0;
    return true;
}
