// The read buffers of one open file: a few page-aligned pages of it, the least recently used
// one reloaded (with pread) when a read needs a page none of them holds, and all of those that
// hold bytes past the file's end dropped when it is found shorter (it shrank). The dictionary
// reader jumps between a handful of places — the offset table, the block heads' records, the
// records of one block — so a search that stays within them touches the file for its entry
// probes only, and a seek costs nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class FilePages {
public:
    static constexpr size_t kPageSize = 4096;
    static constexpr size_t kPageCount = 64;

    explicit FilePages(int fd) : fd_(fd) {}

    // Copies up to count bytes from position into out; fewer at the end of the file or when a
    // read fails. Returns the count copied.
    size_t Read(uint64_t position, uint8_t* out, size_t count);

    // One byte at position into *out, without a system call when its page is the last one used.
    bool ReadByte(uint64_t position, uint8_t* out) {
        const Page& page = pages_[last_];
        if (page.length > 0 && position >= page.start && position < page.start + page.length)
            [[likely]] {
            *out = page.bytes[position - page.start];
            return true;
        }
        return Read(position, out, 1) == 1;
    }

private:
    struct Page {
        uint64_t start = 0;
        size_t length = 0;  // bytes held; 0 for a page not loaded
        uint64_t used = 0;  // when it was last used, for the replacement
        std::unique_ptr<uint8_t[]> bytes;
    };

    Page& PageAt(uint64_t start);

    // Where a page was last put, by its number modulo kHints: a guess the lookup checks first,
    // so a hit costs one comparison instead of a pass over every page.
    static constexpr size_t kHints = 2 * kPageCount;
    static_assert(kPageCount <= 256, "a hint holds a page index in one byte");
    static size_t Hint(uint64_t start) { return (start / kPageSize) % kHints; }

    int fd_;
    std::array<Page, kPageCount> pages_;
    std::array<uint8_t, kHints> hints_{};
    size_t last_ = 0;
    uint64_t clock_ = 0;
};

}  // namespace platform
