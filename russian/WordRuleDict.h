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
    // Buffers: headword of headwordLimit bytes (maxHeadwordLength + 3), grammar 50, definition the
    // record's length + 1, stress 10; each limit counts the terminator, and a longer field is cut.
    // Returns 0 when the record is null or holds no 0x01, leaving the buffers as they were.
    int SplitEntryRecord(const char* record, char* headword, char* grammar, char* definition,
                         char* stress, int headwordLimit = 64) const;

    DictFile dictionary;
};
