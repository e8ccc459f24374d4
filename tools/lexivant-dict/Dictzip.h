// Random access to the data file of a StarDict or dictd dictionary: a plain file, a dictzip file
// (gzip with the "RA" extra field: a chunk table through which each chunk inflates on its own),
// or a plain gzip file, inflated whole. A name ending in .dz must be gzip. Faults are reported
// as "FILE: reason".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class DataFile {
public:
    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    bool Open(const std::string& path, std::string& error);
    const std::string& Path() const { return path; }
    // The uncompressed size.
    uint64_t Size() const { return size; }
    bool Compressed() const { return kind != Kind::Plain; }
    // size bytes from offset of the uncompressed data; a range past the end is a fault.
    bool Read(uint64_t offset, uint64_t count, std::string& out, std::string& error);

private:
    enum class Kind { Plain, Dictzip, Gzip };
    bool OpenDictzip(const std::string& header, uint64_t fileSize, std::string& error);
    bool InflateChunk(size_t index, std::string& error);

    std::string path;
    FILE* file = nullptr;
    Kind kind = Kind::Plain;
    uint64_t size = 0;
    // Dictzip: uncompressed chunk length, each chunk's compressed start and length.
    uint32_t chunkLength = 0;
    std::vector<uint64_t> chunkStart;
    std::vector<uint32_t> chunkBytes;
    size_t cachedChunk = SIZE_MAX;
    std::string cache;  // the inflated cached chunk, or the whole text of a plain gzip file
};

// A whole gzip file inflated (for .idx.gz); false with "FILE: reason".
bool InflateGzipFile(const std::string& path, std::string& out, std::string& error);
// Inflates a gzip stream held in memory (header, deflate data, trailer).
bool InflateGzip(const std::string& compressed, std::string& out, std::string& why);
