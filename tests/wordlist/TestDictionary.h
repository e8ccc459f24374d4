// Small dictionary files written byte by byte for the pane tests, so that the tests trust no
// writer: the 88-byte header, the offset slots, and the scrambled records after them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dict/DictHeader.h"
#include "platform/Types.h"

namespace testdict {

inline void PutWord(std::string* out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string Number(uint32_t value) {
    std::string bytes(4, '\0');
    PutWord(&bytes, 0, value);
    return bytes;
}

// records: plain bytes without their closing 0x02 0x02 (added here), in headword order.
inline std::string Build(const std::vector<std::string>& records, const std::string& signature,
                         uint32_t listCount) {
    uint32_t count = static_cast<uint32_t>(records.size());
    std::string file(kDictHeaderSize + 4 * (count + 1), '\0');
    std::memcpy(&file[0], signature.data(), std::min<size_t>(signature.size(), 63));
    uint32_t longest = 0;
    for (const std::string& record : records) {
        size_t end = record.find_first_of(std::string("\x01\x02", 2));
        longest = std::max<uint32_t>(
            longest, static_cast<uint32_t>(end == std::string::npos ? record.size() : end));
    }
    PutWord(&file, 68, longest);
    PutWord(&file, 76, count);
    PutWord(&file, 84, listCount);
    for (uint32_t i = 0; i < count; ++i) {
        PutWord(&file, kDictHeaderSize + 4 * i, static_cast<uint32_t>(file.size()));
        std::string plain = records[i] + "\x02\x02";
        for (char byte : plain) file.push_back(static_cast<char>(byte ^ kDictScrambleKey));
    }
    // Slot N: a record after every key, for counts that are multiples of 500.
    PutWord(&file, kDictHeaderSize + 4 * count, static_cast<uint32_t>(file.size()));
    for (char byte : std::string("\xff\xff\x01\x02\x02", 5)) {
        file.push_back(static_cast<char>(byte ^ kDictScrambleKey));
    }
    return file;
}

}  // namespace testdict
