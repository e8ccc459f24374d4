// The stress of Russian headwords as the reader sees it: an apostrophe before the stressed
// letter, for main entries and for the words a reverse entry lists.
#pragma once

#include <cstdint>

#include "dict/DictFile.h"
#include "russian/WordRuleDict.h"

// The stressed letter e (counted from 1 over the headword's characters, a two-byte letter, a
// space or a hyphen each one) gets an apostrophe before it; one past the last character puts it
// at the end, further out, 0 or no number leaves the headword unmarked, as does a headword
// whose capacity (its buffer's size) has no room for the mark.
void MarkStress(char* headword, int capacity, const char* stress);

// The headword of entry `number` of `main` (as DictFile::ReadHeadword gives it) marked with the
// stress its entry's record gives; `word` holds DictFile::kReferenceWordBytes.
void StressedHeadword(DictFile& main, const WordRuleDict& rules, uint32_t number, char* word);

// A reverse record whose body lists entries of `main` by number, as DictFile::ExpandReferences
// writes it (the headword, 0x01, then each listed headword and a line break, within `limit`
// bytes), with each listed word marked with the stress its own entry gives.
bool ExpandStressedReferences(DictFile& main, const WordRuleDict& rules, const char* record,
                              char* output, uint32_t limit);
