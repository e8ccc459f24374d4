// DictFile: header and block index in memory, everything else read from the open file byte by
// byte. Damaged files are read as the format says (wrong offsets give wrong text, never a
// failure), with two bounds of our own where file data would otherwise size memory or run past
// a buffer: the block index holds only the block slots that lie inside the file, and the
// signature is cut to 63 bytes so it is always terminated.
#include "dict/DictFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/FileApi.h"
#include "platform/MessageSink.h"

namespace {

// A slot that could not be read: its offset (bit 31 cleared) lies beyond any file this format
// can address, so the headword and record there read as empty.
constexpr uint32_t kSlotPastEnd = 0xFFFFFFFFu;

uint64_t SlotPosition(uint32_t index) {
    return kDictHeaderSize + 4 * static_cast<uint64_t>(index);
}

}  // namespace

DictFile::DictFile()
    : header{},
      currentIndex(0),
      headwordBuffer{},
      file(nullptr),
      blockIndex(nullptr),
      blockHeadwords(nullptr),
      blockHeadwordRead(nullptr),
      blockCount(0),
      order(HeadwordOrder::kBytes) {}

DictFile::~DictFile() {
    Close();
}

bool DictFile::Open(LPCWSTR path) {
    if (file != nullptr) Close();
    HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
    file = handle;
    image = platform::WholeFileBytes(file, &imageSize);
    std::memset(&header, 0, sizeof(header));
    DWORD got = 0;
    ReadFile(file, &header, sizeof(header), &got, nullptr);
    header.signature[sizeof(header.signature) - 1] = 0;
    order = OrderOfSignature(header.signature);

    uint32_t blocks = header.entryCount / kDictBlockSize + 1;  // B + 1
    // Only block slots inside the file are kept; the later ones read as past the end. This
    // bounds the index by the file's size however large the entry count claims to be.
    DWORD sizeHigh = 0;
    uint64_t size = GetFileSize(file, &sizeHigh) | (static_cast<uint64_t>(sizeHigh) << 32);
    uint64_t inFile =
        size >= kDictHeaderSize + 4 ? (size - kDictHeaderSize - 4) / (4 * kDictBlockSize) + 1 : 1;
    if (inFile < blocks) blocks = static_cast<uint32_t>(inFile);

    blockIndex = new (std::nothrow) uint32_t[blocks];
    if (blockIndex == nullptr) {
        CloseHandle(file);
        file = nullptr;
        MessageBoxW(nullptr, u"Alloc Index memory failure.", u"Lexivant-BaseDic", MB_OK);
        return false;
    }
    blockCount = blocks;
    // The block heads, slot and headword, are read the first time a search needs them and kept
    // (every search compares its key with several of them); without room for the headwords the
    // slots are read here and the headwords each time.
    blockHeadwords = new (std::nothrow) char[blocks][kDictHeadwordLimit + 1];
    blockHeadwordRead = blockHeadwords != nullptr ? new (std::nothrow) bool[blocks]() : nullptr;
    if (blockHeadwordRead == nullptr) {
        delete[] blockHeadwords;
        blockHeadwords = nullptr;
        for (uint32_t b = 0; b < blocks; ++b)
            blockIndex[b] = ReadSlot(SlotPosition(b * kDictBlockSize));
    }
    return true;
}

void DictFile::Close() {
    if (file != nullptr) CloseHandle(file);
    file = nullptr;
    image = nullptr;
    imageSize = 0;
    delete[] blockIndex;
    blockIndex = nullptr;
    delete[] blockHeadwords;
    blockHeadwords = nullptr;
    delete[] blockHeadwordRead;
    blockHeadwordRead = nullptr;
    if (keptProbes != nullptr)
        for (uint32_t b = 0; b < blockCount; ++b) delete keptProbes[b];
    delete[] keptProbes;
    keptProbes = nullptr;
    blockCount = 0;
    currentIndex = 0;
    order = HeadwordOrder::kBytes;
}

const char* DictFile::Signature() const {
    return file != nullptr ? header.signature : "";
}

uint32_t DictFile::ReadSlot(uint64_t position) {
    uint8_t slot[4];
    if (image != nullptr) {
        if (position > imageSize || imageSize - position < 4) return kSlotPastEnd;
        std::memcpy(slot, image + position, 4);
        return static_cast<uint32_t>(slot[0]) | (static_cast<uint32_t>(slot[1]) << 8) |
               (static_cast<uint32_t>(slot[2]) << 16) | (static_cast<uint32_t>(slot[3]) << 24);
    }
    LONG high = static_cast<LONG>(position >> 32);
    if (SetFilePointer(file, static_cast<LONG>(position & 0xFFFFFFFFu), &high, FILE_BEGIN) ==
        INVALID_SET_FILE_POINTER) {
        return kSlotPastEnd;
    }
    DWORD got = 0;
    if (!ReadFile(file, slot, 4, &got, nullptr) || got != 4) return kSlotPastEnd;
    return static_cast<uint32_t>(slot[0]) | (static_cast<uint32_t>(slot[1]) << 8) |
           (static_cast<uint32_t>(slot[2]) << 16) | (static_cast<uint32_t>(slot[3]) << 24);
}

// Reads the headword at the slot's offset into headwordBuffer: at most 31 bytes, up to the
// first 0x01 or 0x02, which is not kept, or up to the end of the file.
void DictFile::ReadHeadwordAt(uint32_t slot) {
    const uint64_t offset = slot & kDictOffsetMask;
    // The bytes are taken in one read, then looked at one by one: what a read of one byte at a
    // time would store, for a thirty-second of the calls.
    uint8_t buffer[kDictHeadwordLimit + 1];
    const uint8_t* raw = buffer;
    DWORD got = 0;
    if (image != nullptr) {
        if (offset < imageSize) {
            raw = image + offset;
            got = static_cast<DWORD>(std::min<uint64_t>(sizeof buffer, imageSize - offset));
        }
    } else {
        SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) got = 0;
    }
    uint32_t stored = 0;
    for (; stored < got; ++stored) {
        const char byte = static_cast<char>(raw[stored] ^ kDictScrambleKey);
        if (byte == kRecordHeadwordEnd || byte == kRecordBodyEnd) break;
        headwordBuffer[stored] = byte;
    }
    // A separator or the 32nd byte is not kept; at the end of the file every byte read is.
    if (stored == kDictHeadwordLimit + 1) --stored;
    headwordBuffer[stored] = 0;
}

// Reads up to limit bytes of the record at the slot's offset, through its closing 0x02 0x02,
// and terminates them; returns the count stored. The file is read in pieces, looked at byte by
// byte.
uint32_t DictFile::ReadRecordAt(uint32_t slot, char* buffer, uint32_t limit) {
    const uint64_t offset = slot & kDictOffsetMask;
    SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
    constexpr uint32_t kPiece = 512;
    uint8_t raw[kPiece];
    uint32_t stored = 0;
    bool closed = false;
    uint64_t at = offset;
    while (stored < limit && !closed) {
        DWORD got = 0;
        const DWORD want = limit - stored < kPiece ? limit - stored : kPiece;
        if (image != nullptr) {
            got = at < imageSize ? static_cast<DWORD>(std::min<uint64_t>(want, imageSize - at)) : 0;
            if (got > 0) std::memcpy(raw, image + at, got);
            at += got;
        } else if (!ReadFile(file, raw, want, &got, nullptr)) {
            got = 0;
        }
        if (got == 0) break;
        for (DWORD i = 0; i < got; ++i) {
            const char byte = static_cast<char>(raw[i] ^ kDictScrambleKey);
            buffer[stored++] = byte;
            if (byte == kRecordBodyEnd && stored >= 2 && buffer[stored - 2] == kRecordBodyEnd) {
                closed = true;
                break;
            }
        }
        if (got < want) break;
    }
    buffer[stored] = 0;
    return stored;
}

const char* DictFile::ReadHeadword(uint32_t index) {
    headwordBuffer[0] = 0;
    if (file == nullptr || index >= header.entryCount) return headwordBuffer;
    ReadHeadwordAt(ReadSlot(SlotPosition(index)));
    return headwordBuffer;
}

const char* DictFile::ReadBlockHeadword(uint32_t block) {
    if (file == nullptr || blockIndex == nullptr || block > header.entryCount / kDictBlockSize)
        return nullptr;
    const char* head = block < blockCount && blockHeadwords != nullptr ? BlockHead(block) : nullptr;
    std::memset(headwordBuffer, 0, sizeof(headwordBuffer));
    if (head != nullptr) {
        std::memcpy(headwordBuffer, head, kDictHeadwordLimit + 1);
    } else {
        ReadHeadwordAt(block < blockCount ? blockIndex[block] : kSlotPastEnd);
    }
    return headwordBuffer;
}

// The search's view of a block head: read the first time, then the copy kept since.
const char* DictFile::BlockHead(uint32_t block) {
    if (block >= blockCount || blockHeadwords == nullptr) return ReadBlockHeadword(block);
    if (!blockHeadwordRead[block]) {
        blockIndex[block] = ReadSlot(SlotPosition(block * kDictBlockSize));
        std::memset(headwordBuffer, 0, sizeof(headwordBuffer));
        ReadHeadwordAt(blockIndex[block]);
        std::memcpy(blockHeadwords[block], headwordBuffer, kDictHeadwordLimit + 1);
        blockHeadwordRead[block] = true;
    }
    return blockHeadwords[block];
}

DictFile::KeptProbes* DictFile::KeptFor(uint32_t block) {
    // A file read whole is read in place: keeping would only double what memory holds.
    if (block >= blockCount || image != nullptr) return nullptr;
    if (keptProbes == nullptr) {
        keptProbes = new (std::nothrow) KeptProbes*[blockCount]();
        if (keptProbes == nullptr) return nullptr;
    }
    KeptProbes*& kept = keptProbes[block];
    if (kept == nullptr) {
        kept = new (std::nothrow) KeptProbes;
        if (kept == nullptr) return nullptr;
        // The block's slots in one read; those past the entries or the file's end read as
        // past the end, as ReadSlot gives them.
        const uint64_t first = uint64_t{kDictBlockSize} * block;
        const uint64_t count = header.entryCount;
        const uint32_t wanted = static_cast<uint32_t>(
            first < count ? std::min<uint64_t>(kDictBlockSize, count - first) : 0);
        uint8_t raw[4 * kDictBlockSize];
        DWORD got = 0;
        const uint64_t position = SlotPosition(static_cast<uint32_t>(first));
        if (image != nullptr) {
            if (position < imageSize) {
                got = static_cast<DWORD>(std::min<uint64_t>(4 * wanted, imageSize - position));
                std::memcpy(raw, image + position, got);
            }
        } else {
            LONG high = static_cast<LONG>(position >> 32);
            if (SetFilePointer(file, static_cast<LONG>(position & 0xFFFFFFFFu), &high,
                               FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
                !ReadFile(file, raw, 4 * wanted, &got, nullptr))
                got = 0;
        }
        for (uint32_t i = 0; i < kDictBlockSize; ++i) {
            const uint8_t* b = raw + 4 * i;
            kept->slots[i] = 4 * i + 4 <= got ? static_cast<uint32_t>(b[0]) |
                                                    (static_cast<uint32_t>(b[1]) << 8) |
                                                    (static_cast<uint32_t>(b[2]) << 16) |
                                                    (static_cast<uint32_t>(b[3]) << 24)
                                              : kSlotPastEnd;
        }
    }
    return kept;
}

const char* DictFile::ProbeHeadword(uint32_t block, int node, uint32_t index) {
    KeptProbes* kept = KeptFor(block);
    if (kept == nullptr) return ReadHeadword(index);
    if (node < kKeptProbes && kept->read[node]) return kept->headword[node];
    headwordBuffer[0] = 0;
    if (index < header.entryCount) ReadHeadwordAt(kept->slots[index - kDictBlockSize * block]);
    if (node < kKeptProbes) {
        std::memcpy(kept->headword[node], headwordBuffer, kDictHeadwordLimit + 1);
        kept->read[node] = true;
    }
    return headwordBuffer;
}

bool DictFile::ReadRecord(uint32_t index, char* buffer, uint32_t limit) {
    if (file == nullptr || blockIndex == nullptr || index >= header.entryCount) return false;
    uint32_t slot = ReadSlot(SlotPosition(index));
    if (buffer == nullptr || limit == 0) return true;
    ReadRecordAt(slot, buffer, limit);
    return true;
}

bool DictFile::ReadPrevious(uint32_t index, char* buffer, uint32_t limit, uint32_t* newIndex) {
    if (file == nullptr) return false;
    bool ok = ReadRecord(index - 1, buffer, limit);
    if (newIndex != nullptr) *newIndex = ok ? index - 1 : index;
    return ok;
}

bool DictFile::ReadNext(uint32_t index, char* buffer, uint32_t limit, uint32_t* newIndex) {
    if (file == nullptr) return false;
    bool ok = ReadRecord(index + 1, buffer, limit);
    if (newIndex != nullptr) *newIndex = ok ? index + 1 : index;
    return ok;
}

bool DictFile::FindNearest(const char* key, uint32_t* index) {
    if (file == nullptr || blockIndex == nullptr || key == nullptr) return false;
    uint32_t found = 0;
    bool exact = Search(key, &found);
    if (index != nullptr) *index = found;
    return exact;
}

// The two-level search: the block heads first, then the entries of one block. When the entry
// count is a multiple of 500 the last block is empty: its head (slot N) is no entry, and it sorts
// after every key whatever that slot leads to, so a file's slot N can never be found.
bool DictFile::Search(const char* key, uint32_t* found) {
    const uint32_t count = header.entryCount;
    auto foundAt = [&](uint32_t index) {
        *found = order == HeadwordOrder::kBytes ? index : SettleFoldEqual(index, key);
        return true;
    };
    uint32_t lo = 0;
    uint32_t hi = count / kDictBlockSize;
    while (lo + 1 < hi) {
        uint32_t mid = (lo + hi) / 2;
        int c = Compare(BlockHead(mid), key);
        if (c == 0) return foundAt(kDictBlockSize * mid);
        if (c < 0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    int a = Compare(BlockHead(lo), key);
    if (a == 0) return foundAt(kDictBlockSize * lo);
    const bool emptyLastBlock = uint64_t{kDictBlockSize} * hi >= count;
    int c2 = emptyLastBlock ? 1 : Compare(BlockHead(hi), key);
    if (c2 == 0) return foundAt(kDictBlockSize * hi);
    uint32_t block = c2 < 0 ? hi : a < 0 ? lo : (lo <= 1 ? 0 : lo - 1);

    uint32_t s = kDictBlockSize * block;
    uint32_t e = s + kDictBlockSize < count ? s + kDictBlockSize : count;
    int node = 0;
    while (s + 1 < e) {
        // The midpoint of s and e, which (s + e) / 2 gives too until an entry count above 2^31
        // (a damaged file) makes the sum wrap and the search run back and forth for ever.
        uint32_t m = s + (e - s) / 2;
        int d = Compare(ProbeHeadword(block, node, m), key);
        if (d == 0) return foundAt(m);
        if (d < 0) {
            s = m;
            node = 2 * node + 2;
        } else {
            e = m;
            node = 2 * node + 1;
        }
    }
    if (Compare(ReadHeadword(s), key) == 0) return foundAt(s);
    if (Compare(ReadHeadword(e), key) == 0) return foundAt(e);
    *found = s;
    return false;
}

// In a folded order the search meets one of the headwords fold-equal to the key; the entry taken
// is the one whose bytes equal the key, or else the first of them. They stand together, sorted
// by their bytes; a damaged file's run is walked no further than one block each way.
uint32_t DictFile::SettleFoldEqual(uint32_t index, const char* key) {
    const uint32_t count = header.entryCount;
    uint32_t first = index;
    for (uint32_t steps = 0; first > 0 && steps < kDictBlockSize; ++steps) {
        if (Compare(ReadHeadword(first - 1), key) != 0) break;
        --first;
    }
    for (uint32_t i = first, steps = 0; i < count && steps <= 2 * kDictBlockSize; ++i, ++steps) {
        const char* headword = ReadHeadword(i);
        if (Compare(headword, key) != 0) break;
        if (std::strcmp(headword, key) == 0) return i;
    }
    return first;
}

bool DictFile::Lookup(const char* key, char* buffer, uint32_t limit, uint32_t* index) {
    if (file == nullptr) return false;
    bool exact = FindNearest(key, &currentIndex);
    bool read = exact && ReadRecord(currentIndex, buffer, limit);
    if (index != nullptr) *index = currentIndex;
    return read;
}

// The closing pair is looked for among the first `limit` bytes only, the most ReadRecord can
// have stored. A reference record longer than the limit has no closing pair there and is
// refused: its last number may be cut, so none of it is trusted.
bool DictFile::ExpandReferences(const char* record, char* output, uint32_t limit) {
    return ExpandReferences(
        record, output, limit,
        [](void* dict, uint32_t number, char* word) {
            std::strcpy(word, static_cast<DictFile*>(dict)->ReadHeadword(number));
        },
        this);
}

bool DictFile::ExpandReferences(const char* record, char* output, uint32_t limit,
                                ReferenceWord wordOf, void* context) {
    if (record == nullptr || output == nullptr || limit == 0) return false;
    uint32_t h = 0;
    while (h < limit && record[h] != 0 && record[h] != kRecordHeadwordEnd) ++h;
    if (h == limit || record[h] != kRecordHeadwordEnd || h == 0) return false;
    std::memcpy(output, record, h + 1);
    uint32_t length = h + 1;

    uint32_t p = 0;
    while (p + 1 < limit && !(record[p] == kRecordBodyEnd && record[p + 1] == kRecordBodyEnd)) ++p;
    if (p + 1 >= limit || p < h) return false;

    uint32_t k = (p - h) / 4;
    for (uint32_t j = 0; j < k; ++j) {
        const uint8_t* n = reinterpret_cast<const uint8_t*>(record + h + 1 + 4 * j);
        uint32_t number = static_cast<uint32_t>(n[0]) | (static_cast<uint32_t>(n[1]) << 8) |
                          (static_cast<uint32_t>(n[2]) << 16) | (static_cast<uint32_t>(n[3]) << 24);
        char word[kReferenceWordBytes] = {};
        wordOf(context, number, word);
        uint32_t wordLength = static_cast<uint32_t>(strnlen(word, sizeof word - 1));
        if (static_cast<uint64_t>(length) + wordLength + 1 > limit) {
            uint32_t room = length < limit - 1 ? limit - 1 - length : 0;
            std::memcpy(output + length, word, room);
            length += room;
            break;
        }
        std::memcpy(output + length, word, wordLength);
        length += wordLength;
        output[length++] = '\n';
    }
    output[length] = 0;
    return true;
}
