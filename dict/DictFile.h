// The reader of one dictionary-format file: header, block index of every 500th entry, and a
// two-level binary search. Records are read byte by byte from the open file and unscrambled.
#pragma once

#include <cstdint>

#include "dict/DictHeader.h"
#include "dict/HeadwordOrder.h"
#include "platform/Types.h"

// Byte order of every dictionary file: unsigned bytes, shorter prefix first. Sign only.
int CompareHeadword(const char* headword, const char* key);

class DictFile {
public:
    DictFile();
    virtual ~DictFile();

    bool Open(LPCWSTR path);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    const char* Signature() const;

    bool FindNearest(const char* key, uint32_t* index);
    bool Lookup(const char* key, char* buffer, uint32_t limit, uint32_t* index);
    const char* ReadHeadword(uint32_t index);
    const char* ReadBlockHeadword(uint32_t block);
    // The buffer holds limit + 1 bytes: up to limit record bytes and a terminating zero.
    bool ReadRecord(uint32_t index, char* buffer, uint32_t limit);
    bool ReadPrevious(uint32_t index, char* buffer, uint32_t limit, uint32_t* newIndex);
    bool ReadNext(uint32_t index, char* buffer, uint32_t limit, uint32_t* newIndex);
    uint32_t CurrentIndex() const { return currentIndex; }
    // record: a reverse-dictionary record read with the same limit into a buffer of limit + 1
    // bytes; output: a zero-filled buffer of limit + 1 bytes.
    bool ExpandReferences(const char* record, char* output, uint32_t limit);
    // The same, each listed word written by wordOf(context, number, word) into word, a buffer
    // of kReferenceWordBytes (a headword and a mark or two) zero-filled.
    static constexpr uint32_t kReferenceWordBytes = kDictHeadwordLimit + 3;
    using ReferenceWord = void (*)(void* context, uint32_t number, char* word);
    bool ExpandReferences(const char* record, char* output, uint32_t limit, ReferenceWord wordOf,
                          void* context);

    DictHeader header;
    uint32_t currentIndex;
    char headwordBuffer[33];
    HANDLE file;  // none (nullptr) while closed
    // The file's bytes when the handle read it whole (a batch of look-ups): read in place.
    const uint8_t* image = nullptr;
    uint64_t imageSize = 0;
    // Raw slots of entries 0, 500, 1000, ..., each read with its headword below; none while closed.
    uint32_t* blockIndex;
    // The headwords of those entries, each read and unscrambled the first time a search needs
    // it and kept (a few kilobytes: 32 bytes a block), so a search reads the file only for the
    // entries of one block.
    char (*blockHeadwords)[kDictHeadwordLimit + 1];
    bool* blockHeadwordRead;
    // B + 1 while open (B = entryCount / 500), fewer when the file is too short to hold the
    // slots its entry count claims: the blocks past the file's end read as empty headwords.
    uint32_t blockCount;
    // The order the file's signature declares: bytes, or a folded order (dict/HeadwordOrder.h).
    HeadwordOrder order;

    // The search inside a block probes the same entries first whatever the key: the middle
    // one, then the middle of either half, and so on. A block searched keeps its slots (read at
    // once, 2 KB) and the headwords of those first four levels once read (480 bytes), so that a
    // later search there reads the file only for the few records around where its key lies.
    // (A file read whole keeps nothing: it is all in memory already.)
    static constexpr int kKeptProbes = 15;
    struct KeptProbes {
        bool read[kKeptProbes] = {};
        char headword[kKeptProbes][kDictHeadwordLimit + 1];
        uint32_t slots[kDictBlockSize];  // the block's, kSlotPastEnd where the file ends
    };

private:
    uint32_t ReadSlot(uint64_t position);
    void ReadHeadwordAt(uint32_t slot);
    uint32_t ReadRecordAt(uint32_t slot, char* buffer, uint32_t limit);
    bool Search(const char* key, uint32_t* found);
    int Compare(const char* headword, const char* key) const {
        return CompareInOrder(order, headword, key);
    }
    uint32_t SettleFoldEqual(uint32_t index, const char* key);
    const char* BlockHead(uint32_t block);
    // The headword of entry `index`, probe `node` of the block's search (0 the middle, then
    // 2n + 1 below and 2n + 2 above node n).
    const char* ProbeHeadword(uint32_t block, int node, uint32_t index);
    KeptProbes* KeptFor(uint32_t block);

    KeptProbes** keptProbes = nullptr;  // blockCount entries, each made when first searched
};
