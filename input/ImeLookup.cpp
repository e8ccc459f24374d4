/*
 * Looks up a stretch of typed text as a table key: LookUp copies it into a zeroed, so terminated,
 * buffer, and LongestMatch retries it one byte narrower until a record is found.
 */
#include "input/ImeLookup.h"

#include <cstring>

#include "dict/DictFile.h"
#include "text/StringList.h"

namespace ime {

bool LookUp(DictFile& table, const char* text, int textLength, int pos, int width,
            StringList* items) {
    char key[kLongestKey + 1] = {};
    const int left = textLength - pos;
    const int count = width < left ? width : left;
    // Zero or less means that pos is at or past the end of the text.
    if (count <= 0 || count > kLongestKey) return false;
    std::memcpy(key, text + pos, count);
    char record[kRecordLimit + 1] = {};
    uint32_t index = 0;
    if (!table.Lookup(key, record, kRecordLimit, &index)) return false;
    items->Split(record, 0x01);
    return true;
}

int LongestMatch(DictFile& table, const char* text, int textLength, int pos, StringList* items) {
    const int left = textLength - pos;
    for (int width = left < kLongestKey ? left : kLongestKey; width >= 1; --width) {
        if (LookUp(table, text, textLength, pos, width, items)) return width;
    }
    return 0;
}

bool HasText(const char* item) {
    if (item == nullptr) return false;
    for (; *item != 0; ++item) {
        // The cast makes bytes from 0x80 up, negative in a signed char, count as text.
        if (static_cast<uint8_t>(*item) >= 0x20) return true;
    }
    return false;
}

}  // namespace ime
