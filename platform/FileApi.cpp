// Files over POSIX, read-only: data files are only ever read, so writing and creating are
// refused. The dictionary reader takes one byte per ReadFile call and seeks for every probe, so
// neither may cost a system call: each handle reads through a few page buffers of its own
// (platform/FilePages.h), and a seek only moves the position. No file is mapped: a file that
// shrinks or is replaced while it is open only makes later reads come back short.
//
// Paths: the program joins its paths with backslashes, and a Linux folder name may hold one. The
// host registers the program's folder once (SetModulePath); a path that begins with that folder
// as the program sees it gets the folder's own Linux bytes back verbatim, and only the
// backslashes the program added after it become slashes.
#include "platform/FileApi.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/FilePages.h"
#include "platform/HandleTable.h"
#include "platform/Utf8.h"

namespace {

// The memory a whole file is read into: anonymous pages, in huge pages where the system gives
// them, so that a batch reading a dictionary of several megabytes does not pay a page fault for
// every 4 KB of it.
class WholeCopy {
public:
    WholeCopy() = default;
    WholeCopy(const WholeCopy&) = delete;
    WholeCopy& operator=(const WholeCopy&) = delete;
    ~WholeCopy() { Release(); }

    bool Allocate(size_t size) {
        Release();
        if (size == 0) return true;
        // The copy starts on a huge-page boundary, so every whole 2 MB of it can be one huge
        // page; the rest, and a file under 2 MB, takes 4 KB pages, no more than it needs.
        constexpr size_t kHuge = size_t{2} << 20;
        const size_t length = (size + 4095) / 4096 * 4096;
        const size_t reserved = size >= kHuge ? length + kHuge : length;
        void* at =
            mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) return false;
        auto* start = static_cast<uint8_t*>(at);
        if (reserved > length) {
            const uintptr_t address = reinterpret_cast<uintptr_t>(start);
            auto* aligned = reinterpret_cast<uint8_t*>((address + kHuge - 1) / kHuge * kHuge);
            if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
            const size_t after = reserved - static_cast<size_t>(aligned - start) - length;
            if (after > 0) munmap(aligned + length, after);
            start = aligned;
            madvise(start, length, MADV_HUGEPAGE);  // a hint, nothing more
        }
        data_ = start;
        mapped_ = length;
        size_ = size;
        return true;
    }
    void Shrink(size_t size) { size_ = std::min(size, size_); }
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void Release() {
        if (data_ != nullptr) munmap(data_, mapped_);
        data_ = nullptr;
        mapped_ = size_ = 0;
    }
    uint8_t* data_ = nullptr;
    size_t mapped_ = 0;
    size_t size_ = 0;
};

struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor), pages(descriptor) {}
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }

    int fd;
    uint64_t position = 0;
    platform::FilePages pages;
    // A file read whole at open (platform::SetWholeFileLimit): its bytes as they were then.
    bool whole = false;
    WholeCopy bytes;
};

uint64_t gWholeFileLimit = 0;

// Reads the whole file into the handle's own copy, as much of it as can be read.
void ReadWhole(OpenFile& file, uint64_t size) {
    if (size > SIZE_MAX || !file.bytes.Allocate(static_cast<size_t>(size))) return;
    size_t done = 0;
    while (done < file.bytes.size()) {
        const ssize_t got = pread(file.fd, file.bytes.data() + done, file.bytes.size() - done,
                                  static_cast<off_t>(done));
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    file.bytes.Shrink(done);
    file.whole = true;
}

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

}  // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD /*share*/, LPVOID /*security*/,
                   DWORD disposition, DWORD /*attributes*/, HANDLE /*templateFile*/) {
    if (path == nullptr || (access & GENERIC_WRITE) != 0 || (access & GENERIC_READ) == 0 ||
        disposition != OPEN_EXISTING) {
        return INVALID_HANDLE_VALUE;
    }
    std::string linuxPath;
    if (!platform::LinuxPathOf(path, &linuxPath)) return INVALID_HANDLE_VALUE;
    // O_NONBLOCK: opening a named pipe or a device must not wait for a writer; only regular
    // files are kept, and for them the flag changes nothing.
    const int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    auto file = std::make_unique<OpenFile>(fd);
    struct stat info {};
    if (fstat(file->fd, &info) != 0 || !S_ISREG(info.st_mode)) return INVALID_HANDLE_VALUE;
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    if (size <= gWholeFileLimit) ReadWhole(*file, size);
    return Files().Add<HANDLE>(std::move(file));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID /*overlapped*/) {
    if (read != nullptr) *read = 0;
    OpenFile* file = Files().Get(handle);
    if (file == nullptr || (buffer == nullptr && toRead > 0)) return FALSE;
    auto* out = static_cast<uint8_t*>(buffer);
    DWORD done = 0;
    if (file->whole) {
        if (file->position < file->bytes.size()) {
            done =
                static_cast<DWORD>(std::min<uint64_t>(toRead, file->bytes.size() - file->position));
            std::memcpy(out, file->bytes.data() + file->position, done);
        }
    } else if (toRead == 1) [[likely]] {
        done = file->pages.ReadByte(file->position, out) ? 1 : 0;
    } else {
        done = static_cast<DWORD>(file->pages.Read(file->position, out, toRead));
    }
    file->position += done;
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
    gWholeFileLimit = 0;
}

namespace platform {

void SetWholeFileLimit(uint64_t bytes) {
    gWholeFileLimit = bytes;
}

const uint8_t* WholeFileBytes(HANDLE handle, uint64_t* size) {
    OpenFile* file = Files().Get(handle);
    if (file == nullptr || !file->whole) return nullptr;
    if (size != nullptr) *size = file->bytes.size();
    return file->bytes.data();
}

}  // namespace platform
