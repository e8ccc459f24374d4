// Looking keys up in an input-method table, shared by the compositions of every mode: a key is
// the next bytes of the typed text, and its record is cut at byte 1 into the key and its values.
#pragma once

#include <cstdint>

class DictFile;
class StringList;

namespace ime {

constexpr int kLongestKey = 24;  // the longest key of the tables (Korean and pinyin: 24 bytes)
constexpr uint32_t kRecordLimit = 128;

// Looks up the next `width` bytes of `text` from `pos` (all that are left if fewer) and, on a
// match, cuts the record into `items` at byte 1.
bool LookUp(DictFile& table, const char* text, int textLength, int pos, int width,
            StringList* items);

// The widest key, kLongestKey bytes down to one, that the table holds at `pos`: its width, with
// its record cut into `items`; 0 when no key starts there.
int LongestMatch(DictFile& table, const char* text, int textLength, int pos, StringList* items);

// True when an item holds something besides framing bytes (the end marker of a record's last
// item, above all).
bool HasText(const char* item);

}  // namespace ime
