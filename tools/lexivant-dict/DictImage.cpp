/*
 * Holds a dictionary file whole and answers questions about it by position. Load comes first,
 * since slots, frames and plain bytes are all taken from what it read. Slot offsets go to
 * FrameRecords together, and Frame then only looks each one up. Records are unscrambled by XOR
 * with the key as they are examined; slots are read as they lie.
 */
#include "DictImage.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

bool DictImage::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file shorter than the header still loads: the fields it lacks stay zero.
    std::memset(&header, 0, sizeof(header));
    std::memcpy(&header, bytes.data(), std::min<size_t>(bytes.size(), sizeof(header)));
    return true;
}

uint64_t DictImage::SlotsInFile() const {
    if (bytes.size() < kDictHeaderSize + 4) return 0;
    uint64_t inFile = (bytes.size() - kDictHeaderSize) / 4;
    // Widened before adding 1, so an entryCount of 0xFFFFFFFF does not wrap to 0.
    return std::min<uint64_t>(inFile, uint64_t{header.entryCount} + 1);
}

// index must be below SlotsInFile(), as the bytes are indexed directly. The low byte comes first:
// 10 20 00 00 reads as 0x2010.
uint32_t DictImage::Slot(uint64_t index) const {
    uint64_t at = kDictHeaderSize + 4 * index;
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + k])) << (8 * k);
    return value;
}

void DictImage::FrameRecords(const std::vector<uint32_t>& offsets) {
    std::vector<uint32_t> sorted(offsets);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const uint8_t key = kDictScrambleKey;
    const uint64_t size = bytes.size();
    uint64_t nextStop = size;  // first 0x00/0x01/0x02 at or after the position
    uint64_t nextPair = size;  // first byte of the first closing pair at or after it
    auto pending = sorted.rbegin();
    // No pos in the sweep can equal these offsets; left pending, they would block the smaller ones
    // behind them.
    while (pending != sorted.rend() && *pending >= size) {
        frames[*pending] = RecordFrame{};
        ++pending;
    }
    // Going backwards, nextStop and nextPair already hold the nearest marks at or after pos. With
    // plain bytes a 01 b 02 02 at 100 to 104, offset 100 gets headwordEnd 101, stop 0x01 and end
    // 105.
    for (uint64_t pos = size; pos-- > 0 && pending != sorted.rend();) {
        uint8_t plain = static_cast<uint8_t>(bytes[pos]) ^ key;
        if (plain <= 0x02) nextStop = pos;
        if (plain == 0x02 && pos + 1 < size && (static_cast<uint8_t>(bytes[pos + 1]) ^ key) == 0x02)
            nextPair = pos;
        while (pending != sorted.rend() && *pending == pos) {
            RecordFrame frame;
            frame.inFile = true;
            frame.headwordEnd = nextStop;
            frame.stop = nextStop < size
                             ? static_cast<char>(static_cast<uint8_t>(bytes[nextStop]) ^ key)
                             : 0;
            frame.closed = nextPair < size;
            frame.end = frame.closed ? nextPair + 2 : size;
            frames[*pending] = frame;
            ++pending;
        }
    }
}

const RecordFrame& DictImage::Frame(uint32_t offset) const {
    static const RecordFrame none;
    auto found = frames.find(offset);
    return found == frames.end() ? none : found->second;
}

std::string DictImage::Plain(uint64_t from, uint64_t to) const {
    to = std::min<uint64_t>(to, bytes.size());
    std::string out;
    for (uint64_t i = from; i < to; ++i)
        out += static_cast<char>(bytes[i] ^ static_cast<char>(kDictScrambleKey));
    return out;
}
