// The 88-byte header at the start of every dictionary-format file. Integers are little-endian.
#pragma once

#include <cstdint>

struct DictHeader {
    char signature[64];          // names the dictionary and its language pair, zero-terminated
    uint32_t reserved64;         // not read
    uint32_t maxHeadwordLength;  // bytes of the longest headword
    uint32_t reserved72;         // not read
    uint32_t entryCount;         // N: entries and offset slots
    uint32_t reserved80;         // not read
    uint32_t listCount;          // the end of the dictionary as the word list sees it
};
static_assert(sizeof(DictHeader) == 88, "the header is 88 bytes on disk");

constexpr uint32_t kDictHeaderSize = 88;
constexpr uint32_t kDictBlockSize = 500;           // entries per block of the in-memory index
constexpr uint32_t kDictHeadwordLimit = 31;        // significant bytes of a headword
constexpr uint32_t kDictOffsetMask = 0x7FFFFFFFu;  // bit 31 of a slot is not part of the offset
constexpr uint8_t kDictScrambleKey = LEXIVANT_SCRAMBLE_KEY;

// Record framing bytes.
constexpr char kRecordHeadwordEnd = 0x01;  // ends the headword; separates input-method candidates
constexpr char kRecordBodyEnd = 0x02;      // alone ends the body text; doubled closes the record
constexpr char kRecordGrammarEnd = 0x03;
constexpr char kRecordStressEnd = 0x04;
constexpr char kRecordLineMark = 0x05;
