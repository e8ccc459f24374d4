#include "platform/FilePages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

FilePages::Page& FilePages::PageAt(uint64_t start) {
    const size_t guess = hints_[Hint(start)];
    if (pages_[guess].length > 0 && pages_[guess].start == start) {
        pages_[guess].used = ++clock_;
        last_ = guess;
        return pages_[guess];
    }
    size_t oldest = 0;
    for (size_t i = 0; i < kPageCount; ++i) {
        Page& page = pages_[i];
        if (page.length > 0 && page.start == start) {
            page.used = ++clock_;
            last_ = i;
            hints_[Hint(start)] = static_cast<uint8_t>(i);
            return page;
        }
        if (page.used < pages_[oldest].used) oldest = i;
    }
    Page& page = pages_[oldest];
    if (!page.bytes) page.bytes = std::make_unique<uint8_t[]>(kPageSize);
    const ssize_t got = pread(fd_, page.bytes.get(), kPageSize, static_cast<off_t>(start));
    page.start = start;
    page.length = got > 0 ? static_cast<size_t>(got) : 0;
    page.used = ++clock_;
    last_ = oldest;
    hints_[Hint(start)] = static_cast<uint8_t>(oldest);
    // A short fill is the end of the file, or the sign that the file shrank: pages holding
    // bytes past its present end came from the longer file and are dropped, so what is read
    // after a change is what the file holds now, never more.
    if (page.length < kPageSize) {
        struct stat info {};
        const uint64_t size = fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
        for (Page& other : pages_)
            if (other.length > 0 && other.start + other.length > size) other.length = 0;
    }
    return page;
}

size_t FilePages::Read(uint64_t position, uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        const uint64_t at = position + done;
        const Page& page = PageAt(at - at % kPageSize);
        const uint64_t offset = at - page.start;
        if (offset >= page.length) break;  // the end of the file, or a failed read
        const size_t n = std::min<size_t>(page.length - offset, count - done);
        std::memcpy(out + done, page.bytes.get() + offset, n);
        done += n;
    }
    return done;
}

}  // namespace platform
