// A whole dictionary file in memory, for check and dump: they must see every fault a reader
// would hide, and stay bounded on any file. The framing of every record is found in one sweep
// over the file, so a damaged file whose slots all point into one unclosed region costs no more
// than a sound one.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dict/DictHeader.h"

struct RecordFrame {
    bool inFile = false;       // the offset lies inside the file
    uint64_t headwordEnd = 0;  // position of the first 0x00, 0x01 or 0x02 at or after the offset
    char stop = 0;             // the byte there (plain), or 0 when the file ends first
    bool closed = false;       // a closing pair follows
    uint64_t end = 0;          // position after the closing pair, or the file's size
};

class DictImage {
public:
    bool Load(const std::string& path, std::string& error);

    const DictHeader& Header() const { return header; }
    uint64_t Size() const { return bytes.size(); }
    // Slots whose four bytes lie inside the file, at most entryCount + 1.
    uint64_t SlotsInFile() const;
    uint32_t Slot(uint64_t index) const;
    // Frames the records of every slot offset given; call once before Frame.
    void FrameRecords(const std::vector<uint32_t>& offsets);
    const RecordFrame& Frame(uint32_t offset) const;
    // Plain bytes of [from, to).
    std::string Plain(uint64_t from, uint64_t to) const;

private:
    DictHeader header{};
    std::string bytes;
    std::unordered_map<uint32_t, RecordFrame> frames;
};
