// Shared pieces of the pinyin tests: GBK conversion, the candidates of a key as the composition
// reads them, and a raw reader of dictionary-format files that trusts neither writer nor reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dict/DictFile.h"
#include "dict/DictHeader.h"
#include "tests/support/Iconv.h"

namespace pinyin_tests {

// The most a composition look-up reads of one record.
constexpr uint32_t kLookupLimit = 128;

inline std::string Convert(const std::string& text, const char* to, const char* from) {
    return testing_support::Iconv(text, to, from);
}
inline std::string Gbk(const std::string& utf8) {
    return Convert(utf8, "GBK", "UTF-8");
}
inline std::string Utf8(const std::string& gbk) {
    return Convert(gbk, "UTF-8", "GBK");
}

inline std::u16string Wide(const std::string& path) {
    return std::u16string(path.begin(), path.end());  // build paths are ASCII
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A record `key 0x01 c1 0x01 c2 ... 0x02 0x02` cut into its candidates (GBK bytes); empty when
// the record is not framed so.
inline std::vector<std::string> SplitRecord(const std::string& record) {
    const size_t mark = record.find('\x01');
    if (mark == std::string::npos || record.size() < mark + 3 ||
        record.compare(record.size() - 2, 2, "\x02\x02") != 0) {
        return {};
    }
    std::vector<std::string> candidates;
    const std::string body = record.substr(mark + 1, record.size() - mark - 3);
    size_t start = 0;
    for (size_t at; (at = body.find('\x01', start)) != std::string::npos; start = at + 1) {
        candidates.push_back(body.substr(start, at - start));
    }
    candidates.push_back(body.substr(start));
    return candidates;
}

// The candidates of a key in UTF-8, looked up as the composition looks keys up: an exact match
// read with the 128-byte limit. Empty when the key is not in the table; a record the limit cuts
// has lost its closing pair and fails the test.
inline std::vector<std::string> Candidates(DictFile& table, const std::string& key) {
    char buffer[kLookupLimit + 1] = {};
    uint32_t index = 0;
    if (!table.Lookup(key.c_str(), buffer, kLookupLimit, &index)) return {};
    const std::vector<std::string> gbk = SplitRecord(buffer);
    EXPECT_FALSE(gbk.empty()) << key << ": record not framed within " << kLookupLimit << " bytes";
    std::vector<std::string> out;
    for (const std::string& c : gbk) out.push_back(Utf8(c));
    return out;
}

// Every plain record of a dictionary-format file, read from its bytes: the header's entry count,
// the offset table and the scrambled records up to their closing pair.
inline std::vector<std::string> RawRecords(const std::string& path) {
    const std::string bytes = Slurp(path);
    if (bytes.size() < kDictHeaderSize) return {};
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(bytes[at + k]);
        return v;
    };
    const uint32_t count = u32(76);
    std::vector<std::string> records;
    const char scrambled = static_cast<char>(0x02 ^ kDictScrambleKey);
    const std::string closing = {scrambled, scrambled};
    for (uint32_t i = 0; i < count && kDictHeaderSize + 4 * (i + 1) <= bytes.size(); ++i) {
        const size_t at = u32(kDictHeaderSize + 4 * i) & kDictOffsetMask;
        if (at >= bytes.size()) {
            records.emplace_back();
            continue;
        }
        const size_t close = bytes.find(closing, at);
        std::string plain =
            bytes.substr(at, close == std::string::npos ? std::string::npos : close + 2 - at);
        for (char& c : plain) c = static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
        records.push_back(plain);
    }
    return records;
}

inline std::string Headword(const std::string& record) {
    return record.substr(0, record.find_first_of(std::string("\x01\x02", 2)));
}

}  // namespace pinyin_tests
