/*
 * Serves any byte range of a data file's uncompressed content, whether the file is plain, chunked
 * gzip or ordinary gzip. Open picks the kind from the first bytes and passes gzip files to
 * OpenDictzip, which walks the header, loads the chunk table and checks the total against the
 * trailer. Read then depends on the kind, size and tables they leave behind, so a successful Open
 * must come first. The cache is shared state: it holds one inflated chunk, named by cachedChunk,
 * or the whole text of an ordinary gzip file.
 */
#include "Dictzip.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr uint8_t kGzipId1 = 0x1F;
constexpr uint8_t kGzipId2 = 0x8B;
constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;

// The inner cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the other
// half. Bytes 34 12 give 0x1234. The caller must make sure that at + 1 is inside the string.
uint32_t Le16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8);
}

// Low half first: bytes 78 56 34 12 give 0x5678 | 0x1234 << 16, which is 0x12345678.
uint32_t Le32(const std::string& bytes, size_t at) {
    return Le16(bytes, at) | (Le16(bytes, at + 2) << 16);
}

// Seeks on each call, so callers need not care where the last read ended. On false, out still has
// count bytes but their content means nothing. A count of 0 succeeds without a read.
bool ReadAt(FILE* file, uint64_t offset, size_t count, std::string& out) {
    out.resize(count);
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return count == 0 || std::fread(out.data(), 1, count, file) == count;
}

// Raw deflate data to at most limit bytes; false when it does not inflate.
bool InflateRaw(const std::string& in, size_t limit, std::string& out, std::string& why) {
    z_stream stream{};
    // Negative window bits select raw deflate: a chunk lies in the middle of the gzip stream and
    // has no header or trailer of its own.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        why = "zlib cannot start";
        return false;
    }
    // Sized to the limit up front so that inflate writes straight into the string; the resize
    // below cuts it to what was produced.
    out.assign(limit, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(limit);
    int result = inflate(&stream, Z_SYNC_FLUSH);
    // A chunk normally ends at a flush point and not at the end of the deflate stream, so Z_OK is
    // as good as Z_STREAM_END. Z_BUF_ERROR only means that no more progress was possible, which is
    // harmless once all input is used.
    bool ok =
        result == Z_OK || result == Z_STREAM_END || (result == Z_BUF_ERROR && stream.avail_in == 0);
    if (!ok) why = stream.msg != nullptr ? stream.msg : "zlib error " + std::to_string(result);
    out.resize(limit - stream.avail_out);
    inflateEnd(&stream);
    return ok;
}

}  // namespace

bool InflateGzip(const std::string& compressed, std::string& out, std::string& why) {
    z_stream stream{};
    // Adding 16 makes zlib expect a gzip header and check the trailer's CRC and length, so
    // Z_STREAM_END below also means that those matched.
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK) {
        why = "zlib cannot start";
        return false;
    }
    out.clear();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char buffer[1 << 16];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        // Appended before the result is judged, because the call that returns Z_STREAM_END usually
        // delivers the last bytes too. After a failure out keeps what was inflated so far.
        out.append(buffer, sizeof(buffer) - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    // Running out of input before the trailer shows up as Z_BUF_ERROR, also for empty input, and
    // is reported as a cut file. Other codes carry zlib's own message.
    if (result != Z_STREAM_END) {
        why = result == Z_BUF_ERROR || result == Z_OK
                  ? "the compressed data is cut short"
                  : std::string("does not inflate: ") + (stream.msg ? stream.msg : "zlib error");
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool InflateGzipFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::string compressed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (!InflateGzip(compressed, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

// The handle stays open for the object's whole life, since Read goes back to the file. A failed
// Open leaves the closing to this destructor as well.
DataFile::~DataFile() {
    if (file != nullptr) std::fclose(file);
}

// Expects a fresh object. The content decides the kind, not the name: gzip data is recognised
// under any name, while the name only matters for a .dz file that lacks the gzip bytes.
bool DataFile::Open(const std::string& name, std::string& error) {
    path = name;
    file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        error = name + ": cannot open";
        return false;
    }
    if (fseeko(file, 0, SEEK_END) != 0) {
        error = name + ": cannot seek";
        return false;
    }
    const uint64_t fileSize = static_cast<uint64_t>(ftello(file));
    std::string start;
    // Ten bytes is the fixed part of a gzip header. Taking the smaller value lets a shorter file,
    // even an empty one, be read without an error and end up as plain.
    if (!ReadAt(file, 0, static_cast<size_t>(std::min<uint64_t>(fileSize, 10)), start)) {
        error = name + ": read error";
        return false;
    }
    if (start.size() < 2 || static_cast<uint8_t>(start[0]) != kGzipId1 ||
        static_cast<uint8_t>(start[1]) != kGzipId2) {
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".dz") == 0) {
            error = name + ": not a dictzip file (the gzip header's first bytes are not 1f 8b)";
            return false;
        }
        kind = Kind::Plain;
        size = fileSize;
        return true;
    }
    // A file of 2 to 9 bytes that starts like gzip is a fault, not plain data.
    if (start.size() < 10) {
        error = name + ": the gzip header is cut short";
        return false;
    }
    if (start[2] != 8) {
        error = name + ": the gzip header names compression method " +
                std::to_string(static_cast<uint8_t>(start[2])) + ", not deflate";
        return false;
    }
    return OpenDictzip(start, fileSize, error);
}

// header holds the ten fixed bytes. From there at moves over the optional parts in the order gzip
// lays them down (extra field, name, comment, header CRC) and must end on the first compressed
// byte, because the chunk positions are counted from it.
bool DataFile::OpenDictzip(const std::string& header, uint64_t fileSize, std::string& error) {
    const uint8_t flags = static_cast<uint8_t>(header[3]);
    uint64_t at = 10;
    bool randomAccess = false;
    std::string bytes;
    if (flags & kFlagExtra) {
        if (!ReadAt(file, at, 2, bytes)) {
            error = path + ": the gzip extra field is cut short";
            return false;
        }
        const uint32_t extraLength = Le16(bytes, 0);
        at += 2;
        std::string extra;
        if (at + extraLength > fileSize || !ReadAt(file, at, extraLength, extra)) {
            error = path + ": the gzip extra field (" + std::to_string(extraLength) +
                    " bytes) passes the end of the file";
            return false;
        }
        at += extraLength;
        // Each subfield is two id bytes, a two-byte length and that many data bytes. An RA
        // subfield with 2 chunks has 6 + 2 * 2 = 10 data bytes, so the next one starts 14 bytes
        // on. Other ids are skipped.
        for (size_t field = 0; field + 4 <= extra.size();) {
            const uint32_t length = Le16(extra, field + 2);
            if (field + 4 + length > extra.size()) {
                error = path + ": a subfield of the gzip extra field passes the field's end";
                return false;
            }
            if (extra[field] == 'R' && extra[field + 1] == 'A') {
                if (length < 6) {
                    error = path + ": the dictzip chunk table is cut short (" +
                            std::to_string(length) + " bytes)";
                    return false;
                }
                const uint32_t version = Le16(extra, field + 4);
                chunkLength = Le16(extra, field + 6);
                const uint32_t count = Le16(extra, field + 8);
                if (version != 1) {
                    error =
                        path + ": dictzip table version " + std::to_string(version) + " is not 1";
                    return false;
                }
                if (6 + 2 * uint64_t{count} > length) {
                    error = path +
                            ": the dictzip chunk table is cut short: " + std::to_string(count) +
                            " chunks need " + std::to_string(6 + 2 * count) +
                            " bytes, the field has " + std::to_string(length);
                    return false;
                }
                // Read divides by chunkLength. With no chunks a 0 does no harm: size becomes 0 and
                // only empty ranges pass Read's check.
                if (chunkLength == 0 && count > 0) {
                    error = path + ": the dictzip chunk length is 0";
                    return false;
                }
                chunkBytes.clear();
                for (uint32_t k = 0; k < count; ++k)
                    chunkBytes.push_back(Le16(extra, field + 10 + 2 * k));
                randomAccess = true;
            }
            field += 4 + length;
        }
    }
    // Both texts end with a zero byte and have no stated length, so they are stepped over byte by
    // byte, name before comment.
    for (uint8_t flag : {kFlagName, kFlagComment}) {
        if (!(flags & flag)) continue;
        for (;;) {
            if (at >= fileSize || !ReadAt(file, at, 1, bytes)) {
                error = path + ": the gzip header is cut short";
                return false;
            }
            ++at;
            if (bytes[0] == 0) break;
        }
    }
    // The header CRC is skipped without being compared.
    if (flags & kFlagHeaderCrc) at += 2;

    if (!randomAccess) {
        // A plain gzip file: no chunk table, so the whole text is inflated once.
        std::string compressed;
        if (!ReadAt(file, 0, static_cast<size_t>(fileSize), compressed)) {
            error = path + ": read error";
            return false;
        }
        std::string why;
        if (!InflateGzip(compressed, cache, why)) {
            error = path + ": " + why;
            return false;
        }
        kind = Kind::Gzip;
        size = cache.size();
        return true;
    }
    kind = Kind::Dictzip;
    // Start positions are running sums: with at = 40 and compressed lengths 100 and 80, the chunks
    // start at 40 and 140 and position ends at 220.
    chunkStart.clear();
    uint64_t position = at;
    for (uint32_t bytesOf : chunkBytes) {
        chunkStart.push_back(position);
        position += bytesOf;
    }
    if (position + 8 > fileSize) {
        error = path + ": the dictzip chunk table passes the end of the file: its " +
                std::to_string(chunkBytes.size()) + " chunks end at byte " +
                std::to_string(position) + ", the file (with its 8-byte trailer) has " +
                std::to_string(fileSize);
        return false;
    }
    // Only the last chunk may be short, so inflating that one gives the total: three chunks of
    // length 1000 with 400 bytes in the last make 2 * 1000 + 400 = 2400.
    size = 0;
    if (!chunkBytes.empty()) {
        const size_t last = chunkBytes.size() - 1;
        if (!InflateChunk(last, error)) return false;
        size = uint64_t{chunkLength} * last + cache.size();
    }
    std::string trailer;
    if (!ReadAt(file, fileSize - 4, 4, trailer)) {
        error = path + ": read error";
        return false;
    }
    const uint32_t stated = Le32(trailer, 0);
    // The trailer stores the length modulo 2^32, hence the cast before comparing.
    if (stated != static_cast<uint32_t>(size)) {
        error = path + ": the gzip trailer gives " + std::to_string(stated) +
                " bytes, the dictzip chunks hold " + std::to_string(size);
        return false;
    }
    return true;
}

// Leaves the chunk in cache. index must be below the number of chunks; Read's range check sees to
// that.
bool DataFile::InflateChunk(size_t index, std::string& error) {
    if (cachedChunk == index) return true;
    // Cleared before cache is overwritten, so that a failure below cannot leave the old index
    // standing for damaged content.
    cachedChunk = SIZE_MAX;
    std::string compressed;
    if (!ReadAt(file, chunkStart[index], chunkBytes[index], compressed)) {
        error = path + ": read error in dictzip chunk " + std::to_string(index);
        return false;
    }
    std::string why;
    if (!InflateRaw(compressed, chunkLength, cache, why)) {
        error =
            path + ": dictzip chunk " + std::to_string(index) + " does not inflate (" + why + ")";
        return false;
    }
    // Read finds a chunk by dividing the offset, which only works if every chunk before the last
    // is exactly full.
    const bool last = index + 1 == chunkBytes.size();
    if ((!last && cache.size() != chunkLength) || cache.empty()) {
        error = path + ": dictzip chunk " + std::to_string(index) + " inflates to " +
                std::to_string(cache.size()) + " bytes, not " + std::to_string(chunkLength);
        return false;
    }
    cachedChunk = index;
    return true;
}

bool DataFile::Read(uint64_t offset, uint64_t count, std::string& out, std::string& error) {
    out.clear();
    // Written as a subtraction because offset + count could wrap around. With size 100, offset 90
    // and count 20, 20 > 10 is refused.
    if (offset > size || count > size - offset) {
        error = path + ": bytes " + std::to_string(offset) + " to " +
                std::to_string(offset + count) + " pass the end of the data (" +
                std::to_string(size) + " bytes)";
        return false;
    }
    switch (kind) {
        case Kind::Plain:
            if (!ReadAt(file, offset, static_cast<size_t>(count), out)) {
                error = path + ": read error";
                return false;
            }
            return true;
        case Kind::Gzip:
            out.assign(cache, static_cast<size_t>(offset), static_cast<size_t>(count));
            return true;
        case Kind::Dictzip:
            break;
    }
    // Takes the range chunk by chunk. With chunkLength 1000, offset 2900 and count 300, it takes
    // 100 bytes from position 900 of chunk 2, then 200 from the start of chunk 3. If a later chunk
    // fails, out keeps the earlier part.
    while (count > 0) {
        const size_t chunk = static_cast<size_t>(offset / chunkLength);
        if (!InflateChunk(chunk, error)) return false;
        const size_t within = static_cast<size_t>(offset % chunkLength);
        const size_t take =
            within < cache.size()
                ? static_cast<size_t>(std::min<uint64_t>(count, cache.size() - within))
                : 0;
        // Without this stop a zero take would repeat the loop forever.
        if (take == 0) {
            error = path + ": dictzip chunk " + std::to_string(chunk) +
                    " is shorter than the data it should hold";
            return false;
        }
        out.append(cache, within, take);
        offset += take;
        count -= take;
    }
    return true;
}
