/*
 * Packs a face's black and white glyphs into one file and later reads single glyphs back from it.
 * The writer builds the whole image in memory, patching offsets in as positions become known, and
 * then renames it into place. The reader checks the header in Open and keeps the 256 page table
 * offsets; a lookup then reads one table entry and one glyph record. Load needs a successful Open
 * first, because its reads go through pages_.
 */
#include "platform/GlyphStrike.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr char kMagic[8] = {'L', 'X', 'S', 'T', 'R', 'I', 'K', 'E'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxFamily = 256;
constexpr int kMaxSide = 512;  // pixels a glyph may span either way

void Put(std::string& out, const void* value, size_t size) {
    out.append(static_cast<const char*>(value), size);
}
template <typename T>
void PutValue(std::string& out, T value) {
    // The bytes are appended as the machine holds them, and Open reads them back the same way, so
    // the little-endian layout relies on a little-endian host.
    Put(out, &value, sizeof value);
}
// Overwrites four bytes that must already be in the buffer; it never extends it.
void PutAt(std::string& out, size_t at, uint32_t value) {
    std::memcpy(&out[at], &value, sizeof value);
}

// Metrics are stored as 16 bits, and a plain cast would wrap: 40000 would come back as -25536.
bool Fits16(int v) {
    return v >= -32768 && v <= 32767;
}

// A glyph's record; false when it is not black and white or out of bounds.
bool PutGlyph(std::string& out, const Glyph& g) {
    // The coverage size must match exactly, since the loops below index it by width and rows. On
    // false the buffer may hold part of a record, so the caller has to discard it.
    if (!Fits16(g.advance) || !Fits16(g.left) || !Fits16(g.top) || g.width < 0 || g.rows < 0 ||
        g.width > kMaxSide || g.rows > kMaxSide ||
        g.coverage.size() != static_cast<size_t>(g.width) * g.rows)
        return false;
    PutValue<int16_t>(out, static_cast<int16_t>(g.advance));
    PutValue<int16_t>(out, static_cast<int16_t>(g.left));
    PutValue<int16_t>(out, static_cast<int16_t>(g.top));
    PutValue<uint16_t>(out, static_cast<uint16_t>(g.width));
    PutValue<uint16_t>(out, static_cast<uint16_t>(g.rows));
    // Rows start on a byte boundary. A width of 10 takes 2 bytes; the second holds pixels 8 and 9
    // in its top two bits and leaves the other six zero.
    const int rowBytes = (g.width + 7) / 8;
    for (int y = 0; y < g.rows; ++y) {
        for (int b = 0; b < rowBytes; ++b) {
            uint8_t bits = 0;
            for (int x = b * 8; x < std::min(g.width, b * 8 + 8); ++x) {
                const uint8_t v = g.coverage[static_cast<size_t>(y) * g.width + x];
                if (v != 0 && v != 255) return false;
                if (v) bits |= static_cast<uint8_t>(0x80 >> (x - b * 8));
            }
            out += static_cast<char>(bits);
        }
    }
    return true;
}

}  // namespace

bool WriteGlyphStrike(const std::string& path, uint64_t sourceSize, int64_t sourceMtime,
                      const StrikeFace& face, const Glyph& missing,
                      const std::vector<std::pair<char32_t, Glyph>>& glyphs) {
    // Open refuses a longer family name, so such a file could never be used.
    if (face.family.size() > kMaxFamily) return false;
    std::string out;
    Put(out, kMagic, sizeof kMagic);
    PutValue<uint32_t>(out, kVersion);
    PutValue<uint64_t>(out, sourceSize);
    PutValue<int64_t>(out, sourceMtime);
    PutValue<int32_t>(out, face.ascent);
    PutValue<int32_t>(out, face.descent);
    PutValue<uint32_t>(out, static_cast<uint32_t>(face.family.size()));
    out += face.family;
    // The offset is not known yet, so a zero holds its place and PutAt fills it in later. The page
    // table offsets after it work the same way.
    const size_t missingAt = out.size();
    PutValue<uint32_t>(out, 0);
    const size_t pagesAt = out.size();
    out.append(256 * sizeof(uint32_t), '\0');

    // The page tables first, together, then the glyphs.
    std::map<unsigned, size_t> tableAt;
    for (const auto& [cp, glyph] : glyphs) {
        // Keeps cp >> 8 below 256, the number of page table slots reserved above.
        if (cp >= 0x10000) return false;
        if (tableAt.count(cp >> 8) == 0) {
            tableAt[cp >> 8] = out.size();
            PutAt(out, pagesAt + 4 * (cp >> 8), static_cast<uint32_t>(out.size()));
            out.append(256 * sizeof(uint32_t), '\0');
        }
    }
    PutAt(out, missingAt, static_cast<uint32_t>(out.size()));
    if (!PutGlyph(out, missing)) return false;
    char32_t previous = 0;
    bool first = true;
    for (const auto& [cp, glyph] : glyphs) {
        if (!first && cp <= previous) return false;  // ascending, each once
        first = false;
        previous = cp;
        // The high byte picks the table and the low byte the entry: U+4E2D goes to table 0x4E,
        // entry 0x2D, 180 bytes in.
        PutAt(out, tableAt[cp >> 8] + 4 * (cp & 0xFF), static_cast<uint32_t>(out.size()));
        // Checking the size after each glyph guarantees that the next glyph's offset fits in 32
        // bits.
        if (!PutGlyph(out, glyph) || out.size() > UINT32_MAX) return false;
    }

    // Writing beside the target and renaming means a reader finds either the previous file or a
    // complete new one.
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "we");
    if (file == nullptr) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // data may fail to reach the disk only then.
    if (std::fclose(file) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0) {
        unlink(part.c_str());
        return false;
    }
    return true;
}

GlyphStrike::~GlyphStrike() {
    // The pages were built over fd_, so they go before it is closed.
    pages_.reset();
    if (fd_ >= 0) close(fd_);
}

bool GlyphStrike::ReadAt(uint64_t position, void* out, size_t count) {
    return pages_->Read(position, static_cast<uint8_t*>(out), count) == count;
}

bool GlyphStrike::Open(const std::string& path, uint64_t sourceSize, int64_t sourceMtime) {
    // O_NONBLOCK keeps the open from waiting if the path is a FIFO, which the S_ISREG test then
    // refuses. On any failure fd_ stays set and the destructor closes it.
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    pages_ = std::make_unique<FilePages>(fd_);
    char magic[8];
    uint32_t version = 0, familyLength = 0;
    uint64_t size = 0;
    int64_t mtime = 0;
    int32_t ascent = 0, descent = 0;
    // The fixed fields fill bytes 0 to 39. The family length is bounded here, before it sizes the
    // string below.
    if (!ReadAt(0, magic, 8) || std::memcmp(magic, kMagic, 8) != 0 || !ReadAt(8, &version, 4) ||
        version != kVersion || !ReadAt(12, &size, 8) || !ReadAt(20, &mtime, 8) ||
        size != sourceSize || mtime != sourceMtime || !ReadAt(28, &ascent, 4) ||
        !ReadAt(32, &descent, 4) || !ReadAt(36, &familyLength, 4) || familyLength > kMaxFamily)
        return false;
    face_.family.resize(familyLength);
    face_.ascent = ascent;
    face_.descent = descent;
    // With a 10-byte family name, the missing glyph's offset is at 50 and the page table offsets
    // run from 54 to 1077.
    const uint64_t at = 40 + uint64_t{familyLength};
    if (!ReadAt(40, face_.family.data(), familyLength) || !ReadAt(at, &missing_, 4) ||
        !ReadAt(at + 4, pageTables_.data(), sizeof pageTables_))
        return false;
    // Offset 0 is the magic, so it can stand for "none"; Load relies on this fallback being a real
    // offset.
    return missing_ != 0;
}

uint32_t GlyphStrike::GlyphOffset(char32_t cp) {
    if (cp >= 0x10000 || pageTables_[cp >> 8] == 0) return 0;
    uint32_t offset = 0;
    // A failed read counts as no glyph. The sum is widened to 64 bits so that an offset near the
    // 32-bit limit cannot wrap.
    if (!ReadAt(uint64_t{pageTables_[cp >> 8]} + 4 * (cp & 0xFF), &offset, 4)) return 0;
    return offset;
}

bool GlyphStrike::Has(char32_t cp) {
    return GlyphOffset(cp) != 0;
}

Glyph GlyphStrike::ReadGlyph(uint32_t offset) {
    Glyph g;
    int16_t head[3];
    uint16_t size[2];
    // Both sides are bounded before allocating, so the bits take at most 64 x 512 bytes.
    if (!ReadAt(offset, head, sizeof head) || !ReadAt(offset + 6, size, sizeof size) ||
        size[0] > kMaxSide || size[1] > kMaxSide)
        return g;  // a damaged file: nothing drawn
    const int rowBytes = (size[0] + 7) / 8;
    std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * size[1]);
    if (!ReadAt(offset + 10, bits.data(), bits.size())) return g;
    // The fields are set only after every read has succeeded, so a failure returns an empty glyph
    // with no advance.
    g.advance = head[0];
    g.left = head[1];
    g.top = head[2];
    g.width = size[0];
    g.rows = size[1];
    g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
    // Undoes the packing in PutGlyph: pixel 9 of a row is byte 1, mask 0x40.
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            if (bits[static_cast<size_t>(y) * rowBytes + x / 8] & (0x80 >> (x % 8)))
                g.coverage[static_cast<size_t>(y) * g.width + x] = 255;
    return g;
}

Glyph GlyphStrike::Load(char32_t cp) {
    const uint32_t offset = GlyphOffset(cp);
    return ReadGlyph(offset != 0 ? offset : missing_);
}

}  // namespace platform
