// Dictionary files written byte by byte for the reader's tests, so no writer is trusted: the
// header, the offset table and the scrambled records are laid out here by hand.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dict/DictHeader.h"
#include "tests/support/TempDir.h"

struct RawDict {
    std::string signature = "TAVIRONEC-Lexivant test";
    std::vector<std::string> records;    // plain records, framing included
    std::optional<uint32_t> entryCount;  // the header's count; records.size() by default
    std::optional<std::string> slotN;    // a record for slot N, written after the table
    std::vector<uint32_t> slotFlags;     // or-ed into the slots (bit 31), by entry

    std::string Bytes() const {
        const uint32_t count = entryCount.value_or(static_cast<uint32_t>(records.size()));
        const size_t slots = records.size() + (slotN ? 1 : 0);
        std::string out(kDictHeaderSize + 4 * slots, '\0');
        out.replace(0, signature.size(), signature);
        Put(out, 76, count);
        Put(out, 84, count);
        for (size_t i = 0; i < slots; ++i) {
            const std::string& plain = i < records.size() ? records[i] : *slotN;
            uint32_t flag = i < slotFlags.size() ? slotFlags[i] : 0;
            Put(out, kDictHeaderSize + 4 * i, static_cast<uint32_t>(out.size()) | flag);
            for (char c : plain) out += static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
        }
        return out;
    }

    static void Put(std::string& out, size_t at, uint32_t value) {
        for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    }
};

// A record headword 0x01 body 0x02 0x02.
inline std::string Rec(const std::string& headword, const std::string& body = "x") {
    return headword + '\x01' + body + "\x02\x02";
}

inline std::u16string Wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}
