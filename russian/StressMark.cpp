/*
 * Puts an apostrophe before the stressed character of a headword, and expands a record's
 * references with headwords marked that way. ExpandStressedReferences supplies the callback, which
 * calls StressedHeadword, which in turn ends in MarkStress.
 */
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
    // The position counts from 1; text that is not a number gives 0 and leaves the word unmarked.
    long long e = std::atoll(stress);
    if (e <= 0) return;
    const int length = static_cast<int>(std::strlen(headword));
    int at = 0;
    for (long long character = 1; character < e; ++character) {
        if (at >= length) return;
        // A byte from 0x80 up starts a two-byte character, so the mark never splits a pair.
        const bool pair = static_cast<uint8_t>(headword[at]) >= 0x80 && at + 1 < length;
        at += pair ? 2 : 1;
    }
    // Room for the apostrophe and the terminator.
    if (length + 2 > capacity) return;
    // The terminator moves too: "abcd" with stress 3 shifts three bytes and becomes "ab'cd".
    std::memmove(headword + at + 1, headword + at, static_cast<size_t>(length - at + 1));
    headword[at] = '\'';
}

void StressedHeadword(DictFile& main, const WordRuleDict& rules, uint32_t number, char* word) {
    std::strcpy(word, main.ReadHeadword(number));
    std::vector<char> entry(kEntryHead + 1, 0), definition(kEntryHead + 1);
    char stress[16] = {}, headword[kEntryHead + 1], grammar[64];
    // If the read fails, stress stays empty and the plain headword stands.
    if (main.ReadRecord(number, entry.data(), kEntryHead))
        rules.SplitEntryRecord(entry.data(), headword, grammar, definition.data(), stress,
                               sizeof headword);
    MarkStress(word, DictFile::kReferenceWordBytes, stress);
}

bool ExpandStressedReferences(DictFile& main, const WordRuleDict& rules, const char* record,
                              char* output, uint32_t limit) {
    struct Source {
        DictFile& main;
        const WordRuleDict& rules;
    } source{main, rules};
    return main.ExpandReferences(
        record, output, limit,
        [](void* context, uint32_t number, char* word) {
            // The lambda captures nothing, so both dictionaries arrive through the context
            // pointer.
            auto* s = static_cast<Source*>(context);
            StressedHeadword(s->main, s->rules, number, word);
        },
        &source);
}
