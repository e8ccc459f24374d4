// Files over POSIX, read-only: data files are only ever read, so writing and creating are
// refused. The dictionary reader takes one byte per ReadFile call and seeks for every probe, so
// neither may cost a system call: each handle keeps a small buffer, refilled with pread when a
// read leaves it; a seek only moves the position.
#include "platform/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/Utf8.h"

namespace {

constexpr size_t kBufferSize = 4096;  // small: probes jump all over a dictionary

struct OpenFile {
    int fd = -1;
    uint64_t position = 0;
    std::vector<uint8_t> buffer;  // made on the first read
    uint64_t bufferStart = 0;
    size_t bufferLength = 0;

    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
};

// Never destroyed: the program's process-wide objects close their files in their destructors,
// which run at exit in an order no table of ours could be sure to outlive otherwise.
platform::HandleTable<OpenFile>& Files() {
    static auto* files = new platform::HandleTable<OpenFile>(platform::HandleKind::File);
    return *files;
}

std::u16string& ModulePath() {
    static auto* path = new std::u16string;
    return *path;
}

bool Refill(OpenFile& file) {
    if (file.buffer.empty()) file.buffer.resize(kBufferSize);
    ssize_t got =
        pread(file.fd, file.buffer.data(), file.buffer.size(), static_cast<off_t>(file.position));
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
    std::replace(linuxPath.begin(), linuxPath.end(), '\\', '/');
    auto file = std::make_unique<OpenFile>();
    file->fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file->fd < 0) return INVALID_HANDLE_VALUE;
    struct stat info {};
    if (fstat(file->fd, &info) != 0 || S_ISDIR(info.st_mode)) return INVALID_HANDLE_VALUE;
    return Files().Add<HANDLE>(std::move(file));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID /*overlapped*/) {
    if (read != nullptr) *read = 0;
    OpenFile* file = Files().Get(handle);
    if (file == nullptr || (buffer == nullptr && toRead > 0)) return FALSE;
    auto* out = static_cast<uint8_t*>(buffer);
    DWORD done;
    if (toRead == 1 && file->position >= file->bufferStart &&
        file->position < file->bufferStart + file->bufferLength) [[likely]] {
        *out = file->buffer[static_cast<size_t>(file->position++ - file->bufferStart)];
        done = 1;
    } else {
        done = ReadBuffered(*file, out, toRead);
    }
    if (read != nullptr) *read = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    OpenFile* file = Files().Get(handle);
    if (file == nullptr) return INVALID_SET_FILE_POINTER;
    int64_t move = static_cast<int64_t>(distance);
    if (distanceHigh != nullptr) {
        move = static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
            static_cast<uint32_t>(distance));
    }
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
    OpenFile* file = Files().Get(handle);
    if (file == nullptr) return INVALID_SET_FILE_POINTER;
    struct stat info {};
    uint64_t size = fstat(file->fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE handle) {
    return Files().Remove(handle) ? TRUE : FALSE;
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
    std::u16string path = Utf16FromUtf8(linuxPath);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    ModulePath() = path;
}

}  // namespace platform

void ResetFiles() {
    Files().Clear();
    ModulePath().clear();
}
