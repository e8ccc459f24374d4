/*
 * Turns a list of entries into a finished dictionary file. Write sorts the entries, Layout builds
 * the whole file in memory, and the bytes go to a temporary file that Verify reads back before
 * Commit gives it the target's name. Layout and Verify both take the entries in sorted order,
 * because slot i must lead to entry i, and both build records with Record, so they agree on the
 * framing.
 */
#include "DictWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "OutputFiles.h"
#include "TextCodec.h"
#include "dict/DictFile.h"

namespace {

void PutU32(std::string& out, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The entry must be one for which EntryFault finds nothing, since a closing pair inside the body
// would end the record there.
std::string Record(const DictEntry& entry) {
    std::string record = entry.headword;
    record += kRecordHeadwordEnd;
    record += entry.body;
    record += kRecordBodyEnd;
    record += kRecordBodyEnd;
    return record;
}

}  // namespace

std::string DictWriter::Layout(const std::string& signature, const std::vector<DictEntry>& entries,
                               std::string& error) {
    const size_t count = entries.size();
    // Keeps the slot table alone within about 2 GiB.
    if (count > 0x7FFFFFFFu / 4) {
        error = "too many entries";
        return {};
    }
    // 1000 entries get 1001 slots and 499 get 499. An empty list also gets a slot N, as 0 is a
    // multiple too.
    const bool sentinel = count % kDictBlockSize == 0;
    const size_t slots = count + (sentinel ? 1 : 0);
    std::string file(kDictHeaderSize + 4 * slots, '\0');
    std::memcpy(file.data(), signature.data(), signature.size());

    uint32_t longest = 0;
    for (size_t i = 0; i < count; ++i) {
        PutU32(file, kDictHeaderSize + 4 * i, static_cast<uint32_t>(file.size()));
        longest = std::max<uint32_t>(longest, static_cast<uint32_t>(entries[i].headword.size()));
        std::string record = Record(entries[i]);
        for (char& c : record) c = static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
        file += record;
        // Tested after each record, so the offset stored for the next slot, slot N included, fits
        // the mask and the cast to 32 bits loses nothing.
        if (file.size() > kDictOffsetMask) {
            error = "the records pass the 2 GiB a slot can address";
            return {};
        }
    }
    if (sentinel) {
        // Slot N: the block search reads it as the head of an empty last block, so its headword
        // sorts after every key a user can type.
        PutU32(file, kDictHeaderSize + 4 * count, static_cast<uint32_t>(file.size()));
        DictEntry last{std::string(kDictHeadwordLimit, '\xFF'), {}, 0};
        std::string record = Record(last);
        for (char& c : record) c = static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
        file += record;
    }
    // The longest headword is counted in full, before any cut, and slot N's filler headword is in
    // neither this nor the counts.
    PutU32(file, 68, longest);
    PutU32(file, 76, static_cast<uint32_t>(count));
    PutU32(file, 84, static_cast<uint32_t>(count));
    return file;
}

bool DictWriter::Verify(const std::string& path, const std::vector<DictEntry>& entries,
                        std::string& error) {
    DictFile reader;
    if (!reader.Open(WidePath(path).c_str())) {
        error = "cannot reopen the written file";
        return false;
    }
    if (reader.header.entryCount != entries.size()) {
        error = "the written entry count reads back differently";
        return false;
    }
    std::vector<char> buffer;
    for (uint32_t i = 0; i < entries.size(); ++i) {
        std::string record = Record(entries[i]);
        uint32_t limit = static_cast<uint32_t>(record.size() + 4);
        // Filled with 0x7F so that the zero tested after the record must have been put there by
        // ReadRecord, and cannot be left over from the previous entry.
        buffer.assign(limit + 1, '\x7F');
        bool same = reader.ReadRecord(i, buffer.data(), limit) &&
                    std::memcmp(buffer.data(), record.data(), record.size()) == 0 &&
                    buffer[record.size()] == 0;
        // The reader gives back at most the cut form, so a headword of 40 bytes is compared by its
        // first 31.
        if (same) same = CutHeadword(entries[i].headword) == reader.ReadHeadword(i);
        if (!same) {
            error = "entry " + std::to_string(i) + " (line " + std::to_string(entries[i].line) +
                    ") reads back differently";
            return false;
        }
    }
    return true;
}

bool DictWriter::Write(const std::string& path, const std::string& signature,
                       std::vector<DictEntry>& entries, std::string& error) {
    // Layout copies the signature to the start of the zeroed header; at 63 bytes or fewer a zero
    // still follows it, ahead of the fields from byte 68 on.
    if (signature.size() > 63) {
        error = "the signature is longer than 63 bytes";
        return false;
    }
    // Cut once, then sort by the cut headwords, as readers compare them.
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys.emplace_back(CutHeadword(entries[i].headword), i);
    const HeadwordOrder order = OrderOfSignature(signature.c_str());
    // Headwords that differ only after byte 31 compare equal here and keep their source order.
    std::stable_sort(keys.begin(), keys.end(), [order](const auto& a, const auto& b) {
        return CompareForSorting(order, a.first.c_str(), b.first.c_str()) < 0;
    });
    std::vector<DictEntry> sorted;
    sorted.reserve(entries.size());
    // The keys hold copies of the headwords, so the entries can be moved out. The caller's list
    // stays in the new order even if a later step fails.
    for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
    entries = std::move(sorted);

    std::string bytes = Layout(signature, entries, error);
    // Empty can only mean failure: even without entries a layout has a header and slot N.
    if (bytes.empty()) return false;
    // A file of its own beside the target (created exclusively), verified, then renamed over it.
    PendingFile temporary;
    if (!temporary.Write(path, bytes, error)) return false;
    if (!Verify(temporary.TemporaryPath(), entries, error)) return false;
    return temporary.Commit(error);
}
