// A throw-away device folder for start-up tests: a unique directory, files written into it as
// raw bytes, and dictionary-format files built byte by byte here rather than by the tools, so
// the program's reading is checked against the format itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dict/DictHeader.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class DeviceFolder : public TempDir {
public:
    // The module path the host would give the program living in this folder.
    std::string ModulePath() const { return File("Lexivant.exe"); }

    // Entries must be given in headword order. Each record is the headword, 0x01, the body and
    // the closing 0x02 0x02, scrambled with the format's key.
    void WriteDictionary(const std::string& name, const std::string& signature,
                         const std::vector<std::pair<std::string, std::string>>& entries) const {
        Write(name, DictionaryBytes(signature, entries));
    }

    static std::string DictionaryBytes(
        const std::string& signature,
        const std::vector<std::pair<std::string, std::string>>& entries) {
        const uint32_t n = static_cast<uint32_t>(entries.size());
        // A count that is a multiple of 500 makes the reader look at one slot past the table.
        const uint32_t slots = n % kDictBlockSize == 0 ? n + 1 : n;
        std::string header(kDictHeaderSize, '\0');
        signature.copy(header.data(), std::min<size_t>(signature.size(), 63));
        uint32_t longest = 0;
        for (const auto& entry : entries) {
            longest = std::max<uint32_t>(longest, static_cast<uint32_t>(entry.first.size()));
        }
        PutU32(&header, 68, longest);
        PutU32(&header, 76, n);
        PutU32(&header, 84, n);
        std::string table(4 * slots, '\0');
        std::string records;
        uint32_t offset = kDictHeaderSize + 4 * slots;
        std::vector<std::string> plain;
        for (const auto& entry : entries) plain.push_back(entry.first + '\x01' + entry.second);
        if (slots > n) plain.push_back("\xff\xff\xff\x01");
        for (uint32_t i = 0; i < plain.size(); ++i) {
            PutU32(&table, 4 * i, offset + static_cast<uint32_t>(records.size()));
            for (char c : plain[i] + "\x02\x02") {
                records += static_cast<char>(static_cast<uint8_t>(c) ^ kDictScrambleKey);
            }
        }
        return header + table + records;
    }

private:
    static void PutU32(std::string* bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
};

}  // namespace testing_support
