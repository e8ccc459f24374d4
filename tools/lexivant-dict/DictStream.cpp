/*
 * Reads a dictionary file piecewise and frames its records on demand. Open must succeed first: it
 * fixes the size that every later range check uses and sets up the blocks. Header, slots, plain
 * text and scans all fetch their data through Bytes, which keeps the recently used blocks. Frame
 * runs two scans through FirstAtOrAfter, one for the end of the headword and one for the closing
 * pair, each with its own cache of earlier answers.
 */
#include "DictStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Sixteen blocks of 64 KiB hold the cached file data to 1 MiB.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr size_t kBlocks = 16;
// Intervals each cache keeps; past it the oldest learnt are forgotten, which costs time on a
// strange file and never memory.
constexpr size_t kCachedIntervals = 1 << 16;
constexpr uint64_t kWorthCaching = 4096;  // bytes a scan must cover to be remembered

// The body end byte as it lies in the file, so the pair scan can compare stored bytes without
// unscrambling them.
constexpr uint8_t kStoredBodyEnd = static_cast<uint8_t>(kRecordBodyEnd) ^ kDictScrambleKey;

}  // namespace

DictStream::~DictStream() {
    if (fd_ >= 0) ::close(fd_);
}

bool DictStream::Open(const std::string& path, std::string& error) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so that fstat below gets the
    // chance to refuse it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot open: not a regular file";
        return false;
    }
    size_ = static_cast<uint64_t>(info.st_size);
    blocks_.resize(kBlocks);
    std::memset(&header_, 0, sizeof header_);
    std::string head;
    for (uint64_t at = 0; at < std::min<uint64_t>(size_, sizeof header_);) {
        size_t available = 0;
        const uint8_t* bytes = Bytes(at, &available);
        if (bytes == nullptr) break;
        const size_t n = std::min<size_t>(available, sizeof header_ - at);
        head.append(reinterpret_cast<const char*>(bytes), n);
        at += n;
    }
    // When the file is shorter than the header, the fields it lacks keep the zeros set above.
    std::memcpy(&header_, head.data(), head.size());
    return true;
}

// The pointer holds only until a later call reuses its block. Position 70000 lies in block 1,
// which starts at 65536, so the result points 4464 bytes into it.
const uint8_t* DictStream::Bytes(uint64_t pos, size_t* available) {
    *available = 0;
    if (pos >= size_) return nullptr;
    const uint64_t index = pos / kBlockBytes;
    Block* block = nullptr;
    for (Block& b : blocks_)
        if (b.index == index) block = &b;
    if (block == nullptr) {
        // The least recently used block gives way. Blocks not yet filled have used 0, below any
        // value the clock hands out, so they go first.
        block = &*std::min_element(blocks_.begin(), blocks_.end(),
                                   [](const Block& a, const Block& b) { return a.used < b.used; });
        block->bytes.resize(kBlockBytes);
        block->index = index;
        block->length = 0;
        const uint64_t start = index * kBlockBytes;
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kBlockBytes, size_ - start));
        // pread may return fewer bytes than asked, so it is repeated until the block is full;
        // later hits rely on length and do not read again.
        while (block->length < wanted) {
            const ssize_t got =
                ::pread(fd_, block->bytes.data() + block->length, wanted - block->length,
                        static_cast<off_t>(start + block->length));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                changed_ = true;  // shorter than it was, or unreadable: what is left reads as 0
                // Filled with the key because that unscrambles to 0, which the headword scan takes
                // as a stop.
                std::fill(block->bytes.begin() + static_cast<long>(block->length),
                          block->bytes.begin() + static_cast<long>(wanted), kDictScrambleKey);
                block->length = wanted;
                break;
            }
            block->length += static_cast<size_t>(got);
        }
    }
    block->used = ++clock_;
    const size_t at = static_cast<size_t>(pos - index * kBlockBytes);
    *available = block->length - at;
    return block->bytes.data() + at;
}

uint64_t DictStream::SlotsInFile() const {
    if (size_ < kDictHeaderSize + 4) return 0;
    return std::min<uint64_t>((size_ - kDictHeaderSize) / 4, uint64_t{header_.entryCount} + 1);
}

// Each byte is fetched on its own, so the four need not share a block. Bytes past the end of the
// file count as 0.
uint32_t DictStream::Slot(uint64_t index) {
    const uint64_t at = kDictHeaderSize + 4 * index;
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        size_t available = 0;
        const uint8_t* byte = Bytes(at + k, &available);
        if (byte != nullptr) value |= static_cast<uint32_t>(*byte) << (8 * k);
    }
    return value;
}

void DictStream::AppendPlain(uint64_t from, uint64_t to, std::string& out) {
    to = std::min(to, size_);
    while (from < to) {
        size_t available = 0;
        const uint8_t* bytes = Bytes(from, &available);
        if (bytes == nullptr) return;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(available, to - from));
        for (size_t i = 0; i < n; ++i) out += static_cast<char>(bytes[i] ^ kDictScrambleKey);
        from += n;
    }
}

// A cache entry start -> answer says that nothing matches from start up to answer, so any position
// between them, both included, has the same answer. An answer of size_ means there is no match
// before the end. Entries are only valid for one kind of match, hence a cache for each.
template <typename Match>
uint64_t DictStream::FirstAtOrAfter(uint64_t from, std::map<uint64_t, uint64_t>& cache,
                                    Match match) {
    auto next = cache.upper_bound(from);
    if (next != cache.begin()) {
        auto known = std::prev(next);
        if (from <= known->second) return known->second;  // inside an interval already scanned
    }
    // Scan up to the next interval already scanned; meeting it, its answer is ours too.
    const uint64_t stopAt = next == cache.end() ? size_ : next->first;
    uint64_t found = size_;
    bool reached = true;
    for (uint64_t pos = from; pos < stopAt;) {
        size_t available = 0;
        const uint8_t* bytes = Bytes(pos, &available);
        if (bytes == nullptr) break;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(available, stopAt - pos));
        const size_t hit = match(bytes, n, pos);
        if (hit < n) {
            found = pos + hit;
            reached = false;
            break;
        }
        pos += n;
    }
    // The scan met the next interval without a hit, so the two become one. With 5000 -> 90000
    // cached, a fruitless scan from 1000 stops at 5000 and leaves 1000 -> 90000; a later question
    // about 70000 is then answered without reading.
    if (reached && next != cache.end()) {
        found = next->second;
        cache.erase(next);
    } else if (found - from < kWorthCaching) {
        return found;  // a short scan costs less than remembering it
    }
    if (cache.size() >= kCachedIntervals) cache.erase(cache.begin());
    cache[from] = found;
    return found;
}

FramedRecord DictStream::Frame(uint32_t offset) {
    FramedRecord frame;
    if (offset >= size_) return frame;
    frame.inFile = true;
    // A stop is a plain byte 0x00, 0x01 or 0x02.
    frame.headwordEnd = FirstAtOrAfter(offset, stops_, [](const uint8_t* b, size_t n, uint64_t) {
        size_t i = 0;
        while (i<n&& static_cast<uint8_t>(b[i] ^ kDictScrambleKey)> 0x02) ++i;
        return i;
    });
    if (frame.headwordEnd < size_) {
        size_t available = 0;
        frame.stop = static_cast<char>(*Bytes(frame.headwordEnd, &available) ^ kDictScrambleKey);
    }
    // The first pair of plain 0x02 bytes; it cannot start before the first stop. A pair that
    // straddles two blocks is seen by looking one byte past the block.
    const uint64_t pair =
        FirstAtOrAfter(frame.headwordEnd, pairs_, [this](const uint8_t* b, size_t n, uint64_t pos) {
            for (size_t i = 0; i < n; ++i) {
                if (b[i] != kStoredBodyEnd) continue;
                if (i + 1 < n) {
                    if (b[i + 1] == kStoredBodyEnd) return i;
                    continue;
                }
                // n also ends where a cached interval begins, so the second byte of a pair may lie
                // beyond the span even within one block.
                size_t more = 0;
                const uint8_t* after = Bytes(pos + i + 1, &more);
                if (after != nullptr && *after == kStoredBodyEnd) return i;
            }
            return n;
        });
    // A pair that was found starts at size_ - 2 at the latest, while a failed search gives size_,
    // so this test tells them apart.
    frame.closed = pair + 1 < size_;
    frame.end = frame.closed ? pair + 2 : size_;
    return frame;
}
