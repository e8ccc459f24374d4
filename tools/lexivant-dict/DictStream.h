// A dictionary file read where it lies, for check and dump: the header, the slots and the
// records are read through a few cached blocks, so memory stays small whatever the size of the
// file. The framing of a record is found by scanning forward from its offset; what one scan
// learnt (no stop and no closing pair before a position) is kept in bounded caches, so slots that
// all point into one long region are not each scanned to its end.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dict/DictHeader.h"

struct FramedRecord {
    bool inFile = false;       // the offset lies inside the file
    uint64_t headwordEnd = 0;  // position of the first 0x00, 0x01 or 0x02 at or after the offset
    char stop = 0;             // the byte there (plain), or 0 when the file ends first
    bool closed = false;       // a closing pair follows
    uint64_t end = 0;          // position after the closing pair, or the file's size
};

class DictStream {
public:
    DictStream() = default;
    DictStream(const DictStream&) = delete;
    DictStream& operator=(const DictStream&) = delete;
    ~DictStream();

    // A regular file only (a pipe or a device is refused at once); false with "cannot open: why".
    bool Open(const std::string& path, std::string& error);

    const DictHeader& Header() const { return header_; }
    uint64_t Size() const { return size_; }
    // Slots whose four bytes lie inside the file, at most entryCount + 1.
    uint64_t SlotsInFile() const;
    uint32_t Slot(uint64_t index);
    FramedRecord Frame(uint32_t offset);
    // Plain bytes of [from, to), appended.
    void AppendPlain(uint64_t from, uint64_t to, std::string& out);
    // A read came back short inside the size the file had when it was opened: it changed.
    bool Changed() const { return changed_; }

private:
    // The stored byte at pos and the bytes after it in the same cached block; 0 past the end.
    const uint8_t* Bytes(uint64_t pos, size_t* available);
    // The first position at or after `from` whose byte starts what `match` looks for, or the
    // file's size; answers and learns through `cache`.
    template <typename Match>
    uint64_t FirstAtOrAfter(uint64_t from, std::map<uint64_t, uint64_t>& cache, Match match);

    struct Block {
        uint64_t index = UINT64_MAX;
        uint64_t used = 0;  // when it was last read, for eviction
        size_t length = 0;
        std::vector<uint8_t> bytes;
    };

    int fd_ = -1;
    uint64_t size_ = 0;
    DictHeader header_{};
    std::vector<Block> blocks_;
    uint64_t clock_ = 0;
    bool changed_ = false;
    // Interval start -> the first stop (or closing pair) at or after every position up to it.
    std::map<uint64_t, uint64_t> stops_, pairs_;
};
