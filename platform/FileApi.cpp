// Files over POSIX. The dictionary reader takes one byte per ReadFile call and seeks for every
// probe, so neither may cost a system call: a regular file is mapped read-only at open and every
// read is a copy from the mapping; anything that cannot be mapped is read through a small
// per-handle buffer refilled with pread. Data files are only ever read, so writing and creating
// are refused.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Api.h"
#include "platform/FileApi.h"
#include "platform/Host.h"
#include "platform/Utf8.h"

namespace {

static_assert(sizeof(uintptr_t) == 8, "file handles pack a tag, a generation and a slot");

constexpr uintptr_t kFileTag = uintptr_t{0x4C} << 56;  // high byte of every file handle
constexpr uintptr_t kTagMask = uintptr_t{0xFF} << 56;
constexpr uintptr_t kSlotMask = 0xFFFFFF;
constexpr size_t kBufferSize = 4096;  // small: probes jump all over a dictionary

struct OpenFile {
    int fd = -1;
    bool mapped = false;           // a regular file, read from its mapping
    const uint8_t* map = nullptr;  // whole file; none for an empty one
    uint64_t mapSize = 0;
    uint64_t position = 0;
    std::vector<uint8_t> buffer;  // only for files that are not mapped
    uint64_t bufferStart = 0;
    size_t bufferLength = 0;
    uint32_t generation = 0;

    ~OpenFile() {
        if (map != nullptr) munmap(const_cast<uint8_t*>(map), mapSize);
        if (fd >= 0) close(fd);
    }
};

struct FileTable {
    std::vector<std::unique_ptr<OpenFile>> slots;
    uint32_t nextGeneration = 1;  // never reset, so a handle from before ResetFiles stays stale
};

// Never destroyed: the program's process-wide objects close their files in their destructors,
// which run at exit in an order no table of ours could be sure to outlive otherwise.
FileTable& gTable = *new FileTable;

uint64_t gMappingLimit = UINT64_MAX;

FileTable& Table() {
    return gTable;
}

std::u16string& ModulePath() {
    static std::u16string path;
    return path;
}

HANDLE MakeHandle(size_t slot, uint32_t generation) {
    uintptr_t value = kFileTag | (uintptr_t{generation} << 24) | (slot + 1);
    return reinterpret_cast<HANDLE>(value);
}

OpenFile* Resolve(HANDLE handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if ((value & kTagMask) != kFileTag) [[unlikely]]
        return nullptr;
    size_t slot = value & kSlotMask;
    uint32_t generation = static_cast<uint32_t>((value >> 24) & 0xFFFFFFFFu);
    FileTable& table = Table();
    if (slot == 0 || slot > table.slots.size()) return nullptr;
    OpenFile* file = table.slots[slot - 1].get();
    if (file == nullptr || file->generation != generation) return nullptr;
    return file;
}

bool Refill(OpenFile& file) {
    if (file.buffer.empty()) file.buffer.resize(kBufferSize);
    ssize_t got = pread(file.fd, file.buffer.data(), file.buffer.size(),
                        static_cast<off_t>(file.position));
    file.bufferStart = file.position;
    file.bufferLength = got > 0 ? static_cast<size_t>(got) : 0;
    return file.bufferLength > 0;
}

DWORD ReadBuffered(OpenFile& file, uint8_t* out, DWORD toRead) {
    DWORD done = 0;
    while (done < toRead) {
        bool inside = file.position >= file.bufferStart &&
                      file.position < file.bufferStart + file.bufferLength;
        if (!inside && !Refill(file)) break;
        size_t at = static_cast<size_t>(file.position - file.bufferStart);
        size_t n = std::min<size_t>(file.bufferLength - at, toRead - done);
        std::memcpy(out + done, file.buffer.data() + at, n);
        done += static_cast<DWORD>(n);
        file.position += n;
    }
    return done;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD /*share*/, LPVOID /*security*/,
                   DWORD disposition, DWORD /*attributes*/, HANDLE /*templateFile*/) {
    if (path == nullptr || (access & GENERIC_WRITE) != 0 || (access & GENERIC_READ) == 0 ||
        disposition != OPEN_EXISTING) {
        return INVALID_HANDLE_VALUE;
    }
    std::string linuxPath = platform::Utf8FromUtf16(path);
    for (char& c : linuxPath) {
        if (c == '\\') c = '/';
    }
    int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return INVALID_HANDLE_VALUE;
    if (S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<uint64_t>(info.st_size) <= gMappingLimit) {
        void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            file->mapped = true;
            file->map = static_cast<const uint8_t*>(map);
            file->mapSize = static_cast<uint64_t>(info.st_size);
        }
    } else if (S_ISREG(info.st_mode) && info.st_size == 0) {
        file->mapped = true;  // empty: every read yields nothing
    }
    FileTable& table = Table();
    file->generation = table.nextGeneration++;
    if (table.nextGeneration == 0) table.nextGeneration = 1;
    size_t slot = 0;
    while (slot < table.slots.size() && table.slots[slot] != nullptr) ++slot;
    if (slot > kSlotMask - 1) return INVALID_HANDLE_VALUE;
    if (slot == table.slots.size()) table.slots.emplace_back();
    uint32_t generation = file->generation;
    table.slots[slot] = std::move(file);
    return MakeHandle(slot, generation);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID /*overlapped*/) {
    if (read != nullptr) *read = 0;
    OpenFile* file = Resolve(handle);
    if (file == nullptr || (buffer == nullptr && toRead > 0)) return FALSE;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    DWORD done = 0;
    if (file->mapped) [[likely]] {
        if (toRead == 1 && file->position < file->mapSize) [[likely]] {
            *out = file->map[file->position++];
            if (read != nullptr) *read = 1;
            return TRUE;
        }
        if (file->position < file->mapSize) {
            uint64_t left = file->mapSize - file->position;
            done = static_cast<DWORD>(std::min<uint64_t>(left, toRead));
            if (done == 1) {
                *out = file->map[file->position];
            } else {
                std::memcpy(out, file->map + file->position, done);
            }
            file->position += done;
        }
    } else {
        done = ReadBuffered(*file, out, toRead);
    }
    if (read != nullptr) *read = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    OpenFile* file = Resolve(handle);
    if (file == nullptr) return INVALID_SET_FILE_POINTER;
    int64_t move = distanceHigh != nullptr
                       ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                              static_cast<uint32_t>(distance))
                       : static_cast<int64_t>(distance);
    int64_t base = 0;
    if (method == FILE_CURRENT) {
        base = static_cast<int64_t>(file->position);
    } else if (method == FILE_END) {
        DWORD high = 0;
        DWORD low = GetFileSize(handle, &high);
        base = static_cast<int64_t>((uint64_t{high} << 32) | low);
    } else if (method != FILE_BEGIN) {
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + move;
    if (target < 0) return INVALID_SET_FILE_POINTER;
    file->position = static_cast<uint64_t>(target);
    if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(file->position >> 32);
    return static_cast<DWORD>(file->position & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    OpenFile* file = Resolve(handle);
    if (file == nullptr) return INVALID_SET_FILE_POINTER;
    uint64_t size = file->mapSize;
    if (!file->mapped) {
        struct stat info {};
        size = fstat(file->fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    }
    if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE handle) {
    if (Resolve(handle) == nullptr) return FALSE;
    size_t slot = reinterpret_cast<uintptr_t>(handle) & kSlotMask;
    Table().slots[slot - 1].reset();
    return TRUE;
}

DWORD GetModuleFileNameW(HINSTANCE /*module*/, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    const std::u16string& path = ModulePath();
    if (path.size() < size) {
        std::memcpy(buffer, path.data(), path.size() * sizeof(WCHAR));
        buffer[path.size()] = 0;
        return static_cast<DWORD>(path.size());
    }
    // Too small: the path cut to size - 1 units and terminated, and the size returned.
    std::memcpy(buffer, path.data(), (size - 1) * sizeof(WCHAR));
    buffer[size - 1] = 0;
    return size;
}

namespace platform {

void SetModulePath(const std::string& linuxPath) {
    std::u16string path = platform::Utf16FromUtf8(linuxPath);
    for (char16_t& c : path) {
        if (c == u'/') c = u'\\';
    }
    ModulePath() = path;
}

}  // namespace platform

bool MappedFileView(HANDLE handle, const uint8_t** data, uint64_t* size) {
    OpenFile* file = Resolve(handle);
    if (file == nullptr || !file->mapped || data == nullptr || size == nullptr) return false;
    *data = file->map;
    *size = file->mapSize;
    return true;
}

void ResetFiles() {
    Table().slots.clear();
}

void SetFileMappingLimit(uint64_t bytes) {
    gMappingLimit = bytes;
}
