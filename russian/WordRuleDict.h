// The word-rule file of the Russian profile, held open for the run, and the splitter of
// main-dictionary records into headword, stress, grammar and definition.
#pragma once

#include "dict/DictFile.h"
#include "platform/Types.h"

class WordRuleDict {
public:
    WordRuleDict();
    virtual ~WordRuleDict();

    bool Open(LPCWSTR path);

    // The dictionary form of an inflected word: the entry of `main` that the word rules lead to
    // (книги, книгу, книгой -> книга; читаю, читал -> читать). Each rule turns an ending of the
    // word into the ending of a dictionary form whose grammar field holds the rule's code; the
    // longest ending is tried first, then the rules in file order, and a word ending in -ся or
    // -сь is also tried without it. False when no rule leads to a headword, or no rules are open.
    bool FindDictionaryForm(DictFile& main, const char* word, uint32_t* index);
    // Buffers: headword of headwordLimit bytes (maxHeadwordLength + 3), grammar 50, definition the
    // record's length + 1, stress 10; each limit counts the terminator, and a longer field is cut.
    // Returns 0 when the record is null or holds no 0x01, leaving the buffers as they were.
    int SplitEntryRecord(const char* record, char* headword, char* grammar, char* definition,
                         char* stress, int headwordLimit = 64) const;

    DictFile dictionary;
};
