// Files over POSIX, read-only: data files are only ever read, so writing and creating are
// refused. The dictionary reader takes one byte per ReadFile call and seeks for every probe, so
// neither may cost a system call: each handle keeps a small buffer, refilled with pread when a
// read leaves it; a seek only moves the position. Nothing is mapped: a file that shrinks or is
// replaced while it is open only makes later reads come back short.
//
// Paths: the program joins its paths with backslashes, and a Linux folder name may hold one. The
// host registers the program's folder once (SetModulePath); a path that begins with that folder
// as the program sees it gets the folder's own Linux bytes back verbatim, and only the
// backslashes the program added after it become slashes.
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

// The module path as the program sees it, and its folder both ways: as the program sees it (the
// module path up to its last backslash, kept) and as Linux has it (ending in '/').
struct ModuleLocation {
    std::u16string path;
    std::u16string folder;
    std::string linuxFolder;
};

ModuleLocation& Module() {
    static auto* module = new ModuleLocation;
    return *module;
}

// Strict UTF-16 to UTF-8, the program's backslashes as slashes; false for an unpaired surrogate.
bool AppendLinuxPart(std::u16string_view wide, std::string* out) {
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        } else if (c == 0) {
            return false;
        } else if (c == u'\\') {
            c = u'/';
        }
        platform::AppendUtf8(*out, c);
    }
    return true;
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
    std::string linuxPath;
    if (!platform::LinuxPathOf(path, &linuxPath)) return INVALID_HANDLE_VALUE;
    auto file = std::make_unique<OpenFile>();
    // O_NONBLOCK: opening a named pipe or a device must not wait for a writer; only regular
    // files are kept, and for them the flag changes nothing.
    file->fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file->fd < 0) return INVALID_HANDLE_VALUE;
    struct stat info {};
    if (fstat(file->fd, &info) != 0 || !S_ISREG(info.st_mode)) return INVALID_HANDLE_VALUE;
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
    const std::u16string& path = Module().path;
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

bool SetModulePath(const std::string& linuxPath) {
    ModuleLocation& module = Module();
    module = ModuleLocation{};
    std::u16string wide;
    if (!Utf16FromStrictUtf8(linuxPath, &wide) || wide.find(u'\0') != std::u16string::npos)
        return false;
    const size_t slash = linuxPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : linuxPath.substr(0, slash + 1);
    const std::string name = linuxPath.substr(folder.size());
    std::u16string programFolder = Utf16FromUtf8(folder);
    std::replace(programFolder.begin(), programFolder.end(), u'/', u'\\');
    module.path = programFolder + Utf16FromUtf8(name);
    if (!folder.empty()) {
        module.folder = programFolder;
        module.linuxFolder = folder;
    }
    return true;
}

bool LinuxPathOf(std::u16string_view path, std::string* linuxPath) {
    linuxPath->clear();
    const ModuleLocation& module = Module();
    if (!module.folder.empty() && path.substr(0, module.folder.size()) == module.folder) {
        *linuxPath = module.linuxFolder;
        path.remove_prefix(module.folder.size());
    }
    return AppendLinuxPart(path, linuxPath);
}

std::string LinuxPathOf(std::u16string_view path) {
    std::string linuxPath;
    LinuxPathOf(path, &linuxPath);
    return linuxPath;
}

}  // namespace platform

void ResetFiles() {
    Files().Clear();
    Module() = ModuleLocation{};
}
