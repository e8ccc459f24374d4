/*
 * Keeps a table of font faces and maps the text form of a font request to an ordered chain of
 * numbers into that table. It is filled either by parsing a record file or by adding chains one at
 * a time, and it can be written back in the same line format. Loading parses only the head; a
 * face's character ranges stay in the file until first asked for, and are then read through a
 * source object that all loaded faces share. Lookups hand out a chain only while each font file in
 * it still has its recorded size and modification time.
 */
#include "platform/FaceRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr char kHeader[] = "lexivant face record 2";
constexpr char kSection[] = "section";
constexpr uint64_t kMaxRanges = 1u << 22;  // bytes of one face's ranges, at most

// Empty fields are kept, so "a\t\tb" gives "a", "", "b", and an empty line gives one empty field.
// The result therefore has at least one element, which is why Load can look at f[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// Sets *value only on success. The limit of 20 characters is the decimal length of the largest
// 64-bit value, 18446744073709551615.
bool ParseNumber(const std::string& text, int base, uint64_t* value) {
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    // strtoull reports overflow through errno and does not reset it on success, so an old error
    // would otherwise be taken for this call's.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, base);
    // Comparing end with the full length refuses trailing text such as "12x". The sign test is
    // needed because strtoull accepts a leading minus and wraps the value around.
    if (errno != 0 || end != text.c_str() + text.size() || text[0] == '-' || text[0] == '+')
        return false;
    *value = v;
    return true;
}

// "20-7e a0-ff" into ranges; false for anything else, or ranges out of order.
bool ParseRanges(const std::string& text, FaceRecord::Ranges* ranges) {
    ranges->clear();
    size_t i = 0;
    // For "20-7e a0-ff" the first item ends at the space at 5 and i becomes 6; the second ends at
    // the text's length, 11, and i becomes 12, which ends the loop. Empty text is valid and gives
    // no ranges.
    while (i < text.size()) {
        const size_t space = std::min(text.find(' ', i), text.size());
        const std::string item = text.substr(i, space - i);
        const size_t dash = item.find('-');
        uint64_t first = 0, last = 0;
        // Each range must start after the previous one ends, since Has does a binary search over
        // them: "20-7e 7f-ff" passes, "20-7e 7e-ff" does not. On failure the ranges parsed so far
        // are left in place, and Covered clears them.
        if (dash == std::string::npos || !ParseNumber(item.substr(0, dash), 16, &first) ||
            !ParseNumber(item.substr(dash + 1), 16, &last) || first > last || last > 0x10FFFF ||
            (!ranges->empty() && first <= ranges->back().second))
            return false;
        ranges->push_back({static_cast<char32_t>(first), static_cast<char32_t>(last)});
        i = space + 1;
    }
    return true;
}

// The folder of a path, with its slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Without a slash the name stays in the record's own folder once FolderOf is put before it; a tab
// or newline would break the line it is saved on.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\t\n") == std::string::npos;
}

// The inverse of ParseRanges: lower-case hexadecimal without a prefix, and a space before every
// item but the first.
std::string RangesText(const FaceRecord::Ranges& ranges) {
    std::string text;
    char item[32];
    for (const auto& [first, last] : ranges) {
        std::snprintf(item, sizeof item, "%s%x-%x", text.empty() ? "" : " ",
                      static_cast<unsigned>(first), static_cast<unsigned>(last));
        text += item;
    }
    return text;
}

// Fails for anything but a regular file, and then leaves both outputs as they were.
bool FileStamp(const std::string& file, uint64_t* size, int64_t* mtime) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    *size = static_cast<uint64_t>(info.st_size);
    *mtime = static_cast<int64_t>(info.st_mtime);
    return true;
}

}  // namespace

std::string FaceRequest::Key() const {
    char pixelText[40];
    // Seventeen significant digits tell any two different doubles apart, so 12 becomes "12" and
    // 13.3 becomes "13.300000000000001". Two requests share a key only if their sizes are exactly
    // equal.
    std::snprintf(pixelText, sizeof pixelText, "%.17g", pixels);
    return family + '\t' + (language.empty() ? "-" : language) + '\t' +
           (bold ? "bold" : "regular") + '\t' + (italic ? "italic" : "roman") + '\t' + pixelText;
}

// The ranges text of a face, from the record file as it was read; empty when it changed since.
std::string ReadRanges(const RecordSource& source, uint64_t offset, uint64_t length) {
    std::string text;
    // Checked before the resize below, so that a length taken from the record cannot ask for a
    // huge allocation.
    if (length > kMaxRanges) return text;
    // O_NONBLOCK keeps the open from waiting if the path has become a named pipe; the S_ISREG test
    // then turns it away.
    const int fd = open(source.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return text;
    struct stat info {};
    // The offsets hold only for the file that Load parsed, so size and time must match before any
    // of it is used. The check is on the open descriptor, so it speaks of the same file that pread
    // reads.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) == source.size && info.st_mtime == source.mtime) {
        text.resize(length);
        const ssize_t got =
            pread(fd, text.data(), length, static_cast<off_t>(source.section + offset));
        if (got != static_cast<ssize_t>(length)) text.clear();
    }
    close(fd);
    return text;
}

// Does its work once per face, on the first call. A face put in by Add has no source and is
// already marked parsed, so its ranges are returned as given.
const FaceRecord::Ranges& FaceRecord::Face::Covered() const {
    if (!parsed) {
        parsed = true;
        // A changed or damaged record covers nothing here: the face is passed over for every
        // character, as a face without the character would be.
        if (source && !ParseRanges(ReadRanges(*source, charsOffset, charsLength), &ranges))
            ranges.clear();
    }
    return ranges;
}

bool FaceRecord::Face::Has(char32_t codePoint) const {
    const Ranges& r = Covered();
    // Finds the first range starting after the character; only the one before it can hold the
    // character. With 20-7e and a0-ff, 0x90 lands on a0-ff, and the range before ends at 7e, so
    // the answer is no. Landing on the first range means the character lies below them all.
    auto it = std::upper_bound(r.begin(), r.end(), codePoint,
                               [](char32_t c, const auto& range) { return c < range.first; });
    return it != r.begin() && codePoint <= std::prev(it)->second;
}

// The old contents go first, even if the open then fails, so face pointers obtained earlier from
// Chain or FaceAt are no longer valid after this call.
bool FaceRecord::Load(const std::string& path) {
    faces_.clear();
    numbers_.clear();
    fonts_.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    // Each face keeps a pointer to this one object, so the section offset, known only after the
    // face lines are parsed, reaches all of them when it is set below.
    auto source = std::make_shared<RecordSource>();
    source->path = path;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    source->size = static_cast<uint64_t>(info.st_size);
    source->mtime = static_cast<int64_t>(info.st_mtime);
    // The head only, up to the section line: it is a few kilobytes.
    std::string text;
    size_t start = 0;
    bool first = true, ended = false;
    char chunk[16384];
    while (ok && !ended) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (text.size() > (1u << 20)) break;  // no head is this long
            // The text always holds the file's bytes from 0 on, so its length is also the next
            // offset to read. The last chunk may run past the section line; those extra bytes are
            // ignored.
            const ssize_t got = pread(fd, chunk, sizeof chunk, static_cast<off_t>(text.size()));
            if (got <= 0) break;
            text.append(chunk, static_cast<size_t>(got));
            continue;
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            ok = line == kHeader;
            first = false;
            continue;
        }
        if (line == kSection) {
            source->section = start;
            ended = true;
            break;
        }
        const std::vector<std::string> f = Fields(line);
        uint64_t n = 0;
        // Face numbers must run 0, 1, 2 in file order, because they serve directly as indices into
        // faces_. The strike and font lines accept only numbers already present, so face lines
        // have to come before them.
        if (f[0] == "face" && f.size() == 8 && ParseNumber(f[1], 10, &n) && n == faces_.size()) {
            auto face = std::make_unique<Face>();
            uint64_t index = 0, size = 0, mtime = 0;
            ok = ParseNumber(f[2], 10, &index) && index < 65536 && ParseNumber(f[3], 10, &size) &&
                 ParseNumber(f[4], 10, &mtime) && ParseNumber(f[5], 10, &face->charsOffset) &&
                 ParseNumber(f[6], 10, &face->charsLength) && !f[7].empty();
            face->file = f[7];
            face->index = static_cast<int>(index);
            face->size = size;
            face->mtime = static_cast<int64_t>(mtime);
            face->source = source;
            numbers_[{face->file, face->index}] = static_cast<int>(faces_.size());
            faces_.push_back(std::move(face));
        } else if (f[0] == "strike" && f.size() == 3 && ParseNumber(f[1], 10, &n) &&
                   n < faces_.size() && PlainName(f[2])) {
            faces_[n]->strikeName = f[2];
            faces_[n]->strike = FolderOf(path) + f[2];
        } else if (f[0] == "font" && f.size() == 7) {
            std::vector<int> chain;
            size_t i = 0;
            // The "<=" makes a trailing comma count: "1," leads to one more, empty item, which
            // ParseNumber refuses.
            while (ok && i <= f[6].size()) {
                const size_t comma = std::min(f[6].find(',', i), f[6].size());
                ok = ParseNumber(f[6].substr(i, comma - i), 10, &n) && n < faces_.size();
                chain.push_back(static_cast<int>(n));
                i = comma + 1;
            }
            // The five middle fields are joined again just as FaceRequest::Key writes them, so a
            // request is found by plain text comparison and the size is never parsed.
            fonts_[f[1] + '\t' + f[2] + '\t' + f[3] + '\t' + f[4] + '\t' + f[5]] = chain;
        } else {
            ok = false;
        }
    }
    close(fd);
    for (const auto& face : faces_)
        ok = ok && face->charsOffset + face->charsLength <= source->size - source->section;
    // Reaching the end of the file without a section line counts as malformed too, which catches a
    // head that was cut short.
    if (!ok || !ended) {
        faces_.clear();
        numbers_.clear();
        fonts_.clear();
        return false;
    }
    return true;
}

bool FaceRecord::Save(const std::string& path) const {
    std::string head = std::string(kHeader) + '\n', section;
    for (size_t n = 0; n < faces_.size(); ++n) {
        const Face& face = *faces_[n];
        // Covered may still have to read the ranges from the record this one was loaded from. That
        // happens before the rename below, so saving over that same file works.
        const std::string ranges = RangesText(face.Covered());
        // The offset is the section's length before this face's ranges are added, and the length
        // leaves out their newline. If the first face has "20-7e", it gets offset 0 and length 5,
        // and the second starts at 6.
        head += "face\t" + std::to_string(n) + '\t' + std::to_string(face.index) + '\t' +
                std::to_string(face.size) + '\t' + std::to_string(face.mtime) + '\t' +
                std::to_string(section.size()) + '\t' + std::to_string(ranges.size()) + '\t' +
                face.file + '\n';
        section += ranges + '\n';
    }
    for (size_t n = 0; n < faces_.size(); ++n)
        if (!faces_[n]->strikeName.empty())
            head += "strike\t" + std::to_string(n) + '\t' + faces_[n]->strikeName + '\n';
    for (const auto& [key, chain] : fonts_) {
        head += "font\t" + key + '\t';
        for (size_t i = 0; i < chain.size(); ++i) head += (i ? "," : "") + std::to_string(chain[i]);
        head += '\n';
    }
    const std::string text = head + kSection + '\n' + section;
    const std::string part = path + ".part";
    FILE* out = std::fopen(part.c_str(), "we");
    if (out == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered data may reach the file only at fclose, so its result counts as much as that of
    // fwrite before the rename.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        unlink(part.c_str());
        return false;
    }
    return true;
}

bool FaceRecord::Current(const Face& face) const {
    // The file is looked at once per face and the answer kept as 0 or 1, so a font file changed
    // later in the run is not noticed through this object.
    if (face.current < 0) {
        uint64_t size = 0;
        int64_t mtime = 0;
        face.current =
            FileStamp(face.file, &size, &mtime) && size == face.size && mtime == face.mtime;
    }
    return face.current == 1;
}

std::vector<const FaceRecord::Face*> FaceRecord::Chain(const FaceRequest& request) const {
    std::vector<const Face*> chain;
    auto it = fonts_.find(request.Key());
    if (it == fonts_.end()) return chain;
    for (int n : it->second) {
        const Face& face = *faces_[static_cast<size_t>(n)];
        // One stale face discards the whole chain, since a shortened one would give different
        // fallbacks. An empty result thus means either an unknown request or a changed file.
        if (!Current(face)) return {};
        chain.push_back(&face);
    }
    return chain;
}

// An empty name removes the strike. Both forms are kept: the bare name is what Save writes, the
// joined path is what users of the face read.
void FaceRecord::SetStrike(size_t n, const std::string& recordPath, const std::string& name) {
    if (n >= faces_.size() || (!name.empty() && !PlainName(name))) return;
    faces_[n]->strikeName = name;
    faces_[n]->strike = name.empty() ? "" : FolderOf(recordPath) + name;
}

// A file and index pair gets one number however many chains use it. A new face is stamped with the
// file's present size and time, which Current later compares against.
int FaceRecord::FaceNumber(const std::string& file, int index) {
    auto it = numbers_.find({file, index});
    if (it != numbers_.end()) return it->second;
    auto face = std::make_unique<Face>();
    face->file = file;
    face->index = index;
    FileStamp(file, &face->size, &face->mtime);
    const int n = static_cast<int>(faces_.size());
    numbers_[{file, index}] = n;
    faces_.push_back(std::move(face));
    return n;
}

void FaceRecord::Add(const FaceRequest& request, const std::vector<ChosenFace>& chain) {
    // A name the line format cannot hold is not recorded: fontconfig answers for it each time.
    auto unfit = [](const std::string& text) {
        return text.empty() || text.find_first_of("\t\n") != std::string::npos;
    };
    // All names are checked before anything is stored, so a refused request leaves no faces
    // behind. An empty language is allowed because Key writes it as "-".
    if (unfit(request.family) || (!request.language.empty() && unfit(request.language))) return;
    for (const ChosenFace& chosen : chain)
        if (unfit(chosen.file)) return;
    std::vector<int> numbers;
    for (const ChosenFace& chosen : chain) {
        const int n = FaceNumber(chosen.file, chosen.index);
        Face& face = *faces_[static_cast<size_t>(n)];
        face.ranges = chosen.covered;
        face.parsed = true;
        // Ranges given here replace those in a loaded record, so the link to that file is dropped.
        face.source.reset();
        numbers.push_back(n);
    }
    fonts_[request.Key()] = numbers;
}

}  // namespace platform
