/*
 * Cuts a byte stream into lines from a buffer that Fill loads one chunk at a time. Next looks for
 * a line feed between at_ and end_ and appends pieces until it finds one, so a line may span
 * chunks. An overlong line and a read error both stop the reading: after the first, Next gives
 * End; after the second, it keeps giving Error.
 */
#include "host/ScriptReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

ScriptReader::ScriptReader(std::string text) : buffer_(text.begin(), text.end()) {
    end_ = buffer_.size();
    fixed_ = true;
}

bool ScriptReader::Fill() {
    at_ = end_ = 0;
    // Text given to the constructor is already whole in the buffer, and a descriptor that has
    // ended or failed is not read again.
    if (ended_ || fixed_) return false;
    buffer_.resize(kChunk);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            end_ = static_cast<size_t>(got);
            return true;
        }
        if (got == 0) {
            ended_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking descriptor with nothing ready is waited on rather than spun on; the
            // read is then tried again.
            pollfd wait{fd_, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        error_ = std::strerror(errno);
        ended_ = true;
        return false;
    }
}

ScriptReader::Result ScriptReader::Next(std::string* line) {
    line->clear();
    if (!error_.empty()) return Result::Error;
    // Tells a last line without a line feed, which is returned, from no bytes at all, which is the
    // end.
    bool any = false;
    for (;;) {
        if (at_ == end_ && !Fill()) {
            if (!error_.empty()) {
                ++line_;
                return Result::Error;
            }
            if (!any) return Result::End;
            break;  // a last line without its line end
        }
        any = true;
        const char* from = buffer_.data() + at_;
        const char* stop = static_cast<const char*>(std::memchr(from, '\n', end_ - at_));
        const size_t take = stop ? static_cast<size_t>(stop - from) : end_ - at_;
        // Never more than one byte past the limit is kept.
        line->append(from, std::min(take, kLineLimit + 1 - std::min(line->size(), kLineLimit + 1)));
        at_ += take;
        if (line->size() > kLineLimit) {
            ++line_;
            line->clear();
            error_.clear();
            // Drops the rest of the buffer and stops further reads, so the tail of the overlong
            // line is never taken for a command.
            ended_ = true;
            at_ = end_;
            return Result::TooLong;
        }
        if (stop) {
            ++at_;  // the line feed
            break;
        }
    }
    ++line_;
    if (first_ && line->compare(0, 3, kByteOrderMark) == 0) line->erase(0, 3);
    first_ = false;
    return Result::Line;
}
