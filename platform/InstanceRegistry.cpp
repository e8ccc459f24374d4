/*
 * Keeps one small text file per published window in a private directory and uses a queued SIGUSR1
 * to ask the owner of such a window to activate it. Enable opens the directory, and the entry
 * operations then reach their files through that one descriptor, which also serves as the on/off
 * state. A second process goes from FindOther, which scans the entries and yields a local handle,
 * to BringForward, which signals the owner. There the handler only stores the wanted handle, and
 * the window work waits until ServeForegroundRequests is called.
 */
#include "platform/InstanceRegistry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Utf8.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

constexpr char kMagic[] = "lexivant-window 1";
constexpr char kPrefix[] = "w-";
constexpr size_t kMaxEntryBytes = 4096;  // an entry is a few short lines; more is not ours

// The window another process asked for, written by the signal handler, taken on the main thread.
// 1 means "the main window" (a request without a handle).
std::atomic<uintptr_t> pendingForeground{0};
// A signal handler may only touch lock-free atomics; a lock held by the interrupted thread would
// deadlock it.
static_assert(std::atomic<uintptr_t>::is_always_lock_free);

// Does nothing but store a number, since window calls are not allowed inside a signal handler. A
// second request before the first is served replaces it.
void OnForegroundRequest(int, siginfo_t* info, void*) {
    uintptr_t wanted = 1;
    // Only sigqueue delivers a value; a plain kill leaves the 1. Bit 0 is set so that a request
    // never equals 0, which means none: handle 0x40 is stored as 0x41. This relies on handles
    // having bit 0 clear.
    if (info && info->si_code == SI_QUEUE)
        wanted = reinterpret_cast<uintptr_t>(info->si_value.sival_ptr) | 1;
    pendingForeground.store(wanted);
}

// Installed at most once and left in place when the registry is turned off, because a late SIGUSR1
// would otherwise end the process. A failed sigaction leaves the flag false, so the next Enable
// tries again.
void InstallForegroundHandler() {
    static bool installed = false;
    if (installed) return;
    struct sigaction action {};
    action.sa_sigaction = OnForegroundRequest;
    // SA_SIGINFO brings the queued value to the handler; SA_RESTART lets interrupted system calls
    // resume where the system supports it.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGUSR1, &action, nullptr) == 0) installed = true;
}

void WithdrawAtExit() {
    InstanceRegistry::Get().WithdrawAll();
}

// Folds only A to Z; other letters must match exactly. The loop stops at the shorter name, so the
// final test is what refuses a prefix: "Main" against "MainWnd" stops at 4, where b still holds
// 'W'.
bool SameClassName(const std::u16string& a, const char16_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
        if (x != y) return false;
    }
    return i == a.size() && b[i] == 0;
}

// Entry fields are UTF-8 on one line each; a backslash and a line break are escaped.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Takes each backslash together with the character after it, so an escaped backslash followed by n
// comes back as a backslash and n, not as a line break. A lone backslash at the end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

// Leaves *value untouched on failure. Twenty characters are enough for the largest 64-bit value,
// 18446744073709551615; larger twenty-digit numbers are caught by errno.
bool ParseUnsigned(const std::string& text, int base, uint64_t* value) {
    // Empty text needs its own test: strtoull would return 0 with end at the start, which the
    // later end check accepts.
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, base);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    *value = v;
    return true;
}

}  // namespace

std::string DefaultRuntimeDirectory() {
    // A variable that is set but empty counts as unset here and in the next step.
    if (const char* own = std::getenv("LEXIVANT_RUNTIME_DIR"); own && *own) return own;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg)
        return std::string(xdg) + "/lexivant";
    return "/tmp/lexivant-" + std::to_string(geteuid());
}

int OpenRuntimeDirectory(const std::string& path, std::string* error) {
    if (path.empty()) {
        *error = "no runtime directory";
        return -1;
    }
    // An existing path is no error at this point; whether it is acceptable is decided below on the
    // opened descriptor. Only the last path component is created, so the parent must exist.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot create " + path + ": " + std::strerror(errno);
        return -1;
    }
    // O_NOFOLLOW refuses a symlink planted in a shared /tmp; every later access goes through the
    // descriptor, so the directory cannot be swapped under us.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = path + " is not a directory of ours: " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // Being readable by others is allowed, being writable is not: mode 0755 passes, 0775 is
    // refused.
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(fd);
        *error = path + " is not a private directory of this user";
        return -1;
    }
    return fd;
}

bool EnableInstanceRegistry(const std::string& directory, const std::string& scope,
                            std::string* error) {
    return InstanceRegistry::Get().Enable(directory, scope, error);
}

void DisableInstanceRegistry() {
    InstanceRegistry::Get().Disable();
}

bool HandedOverToRunningInstance() {
    return InstanceRegistry::Get().HandedOver();
}

// Must run where window calls are allowed, not in the handler. It returns true for a request even
// when there was no window to activate.
bool ServeForegroundRequests() {
    // Reading and clearing in one step means a signal that arrives just afterwards stays pending
    // for the next call.
    uintptr_t wanted = pendingForeground.exchange(0);
    if (wanted == 0) return false;
    auto& wm = WindowManager::Get();
    // Clearing bit 0 restores the handle. A request without one becomes null, and when no
    // top-level window results, the main window is used.
    HWND top = wm.TopLevelOf(reinterpret_cast<HWND>(wanted & ~uintptr_t{1}));
    if (!top) top = wm.MainWindow();
    if (top) wm.Activate(top);
    return true;
}

uint64_t ProcessStartTime(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[1024];
    // One byte is held back for the terminator that the string searches below need.
    ssize_t n = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (n <= 0) return 0;
    buffer[n] = 0;
    // The command name in parentheses may hold spaces; the fields after it are plain. The start
    // time is field 22, the 20th after the closing parenthesis.
    char* p = std::strrchr(buffer, ')');
    if (!p) return 0;
    // The first space after the parenthesis precedes field 3, so the twentieth precedes field 22.
    // The search for the last parenthesis matters because the name itself may contain one.
    for (int field = 0; field < 20 && p; ++field) p = std::strchr(p + 1, ' ');
    if (!p) return 0;
    return std::strtoull(p + 1, nullptr, 10);
}

bool ProcessAlive(pid_t pid, uint64_t startTime) {
    // Only a start time read now that equals the one the entry holds proves the process is the
    // one that wrote it; without either, the pid may long since belong to another program.
    if (pid <= 0 || startTime == 0) return false;
    // Signal 0 only tests for existence. Other errors, such as EPERM for another user's process,
    // do not mean it is gone, so the start time decides.
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    return ProcessStartTime(pid) == startTime;
}

InstanceRegistry& InstanceRegistry::Get() {
    // Never destroyed: the exit handler withdraws the entries after static objects are gone.
    static InstanceRegistry* registry = new InstanceRegistry;
    return *registry;
}

// On failure the registry is left off, even if it was on before, because the old state is dropped
// first. A null error pointer is accepted.
bool InstanceRegistry::Enable(const std::string& directory, const std::string& scope,
                              std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    Disable();
    int fd = OpenRuntimeDirectory(directory, error);
    if (fd < 0) return false;
    // The handler is in place before the descriptor is set, so no entry can invite a signal that
    // would still end the process.
    InstallForegroundHandler();
    static bool exitHandler = false;
    if (!exitHandler) exitHandler = std::atexit(WithdrawAtExit) == 0;
    directoryFd_ = fd;
    scope_ = scope;
    return true;
}

void InstanceRegistry::Disable() {
    // Must come before the descriptor is closed and reset, since the files are removed through it.
    WithdrawAll();
    handedOver_ = false;
    remote_.Clear();
    if (directoryFd_ >= 0) close(directoryFd_);
    directoryFd_ = -1;
    scope_.clear();
}

bool InstanceRegistry::WriteEntry(const Entry& entry) const {
    std::string text = std::string(kMagic) + "\npid " + std::to_string(entry.pid) + "\nstart " +
                       std::to_string(entry.startTime) + "\nhandle " +
                       std::to_string(entry.handle) + "\nscope " + Escape(entry.scope) +
                       "\nclass " + Escape(Utf8FromUtf16(entry.className)) + "\ntitle " +
                       Escape(Utf8FromUtf16(entry.title)) + "\n";
    // Written aside and renamed into place, so a reader never sees half an entry.
    std::string temp = ".tmp-" + entry.fileName;
    int fd = openat(directoryFd_, temp.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure, and close runs first in the next expression so the
    // descriptor is released either way.
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = close(fd) == 0 && ok;
    if (ok) ok = renameat(directoryFd_, temp.c_str(), directoryFd_, entry.fileName.c_str()) == 0;
    if (!ok) unlinkat(directoryFd_, temp.c_str(), 0);
    return ok;
}

// Fills *entry only after every check has passed, so a false result leaves it as it was.
bool InstanceRegistry::ReadEntry(const std::string& fileName, Entry* entry) const {
    // O_NONBLOCK keeps the open from hanging on a FIFO; the file type is checked next.
    int fd = openat(directoryFd_, fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    char buffer[kMaxEntryBytes + 1];
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        st.st_size <= static_cast<off_t>(kMaxEntryBytes))
        n = read(fd, buffer, kMaxEntryBytes);
    close(fd);
    if (n <= 0) return false;
    std::string text(buffer, static_cast<size_t>(n));

    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;  // an entry ends with a line break
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // The marker line and six fields in fixed order make seven lines; a line break inside a title
    // is escaped and so cannot add one.
    if (lines.size() != 7 || lines[0] != kMagic) return false;
    const char* keys[] = {"pid ", "start ", "handle ", "scope ", "class ", "title "};
    std::string values[6];
    for (int i = 0; i < 6; ++i) {
        const std::string& line = lines[static_cast<size_t>(i) + 1];
        size_t keyLength = std::strlen(keys[i]);
        if (line.compare(0, keyLength, keys[i]) != 0) return false;
        values[i] = line.substr(keyLength);
    }
    uint64_t pid = 0, start = 0, handle = 0;
    // The pid must be positive and fit 31 bits, because kill gives 0 and negative numbers the
    // meaning of process groups.
    if (!ParseUnsigned(values[0], 10, &pid) || pid == 0 || pid > 0x7FFFFFFF ||
        !ParseUnsigned(values[1], 10, &start) || !ParseUnsigned(values[2], 10, &handle))
        return false;
    entry->fileName = fileName;
    entry->pid = static_cast<pid_t>(pid);
    entry->startTime = start;
    entry->handle = static_cast<uintptr_t>(handle);
    entry->scope = Unescape(values[3]);
    entry->className = Utf16FromUtf8(Unescape(values[4]));
    entry->title = Utf16FromUtf8(Unescape(values[5]));
    return true;
}

// Entries that cannot be read or parsed are skipped but left on disk; only well-formed ones whose
// process is gone are removed.
std::vector<InstanceRegistry::Entry> InstanceRegistry::LiveEntries() {
    std::vector<Entry> out;
    if (!Enabled()) return out;
    // closedir also closes the descriptor it was given, so the scan works on a duplicate.
    int fd = dup(directoryFd_);
    if (fd < 0) return out;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return out;
    }
    // A duplicate shares its read position with the original; without this, a second scan would
    // start where the previous one ended.
    rewinddir(dir);
    std::vector<std::string> names;
    while (dirent* d = readdir(dir))
        if (std::strncmp(d->d_name, kPrefix, sizeof kPrefix - 1) == 0) names.push_back(d->d_name);
    closedir(dir);
    // readdir gives no fixed order. Sorting makes FindOther's first match repeatable, in text
    // order, so "w-100-" comes before "w-99-".
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        Entry entry;
        if (!ReadEntry(name, &entry)) continue;
        if (!ProcessAlive(entry.pid, entry.startTime)) {
            // Left by a process that ended without withdrawing (killed, crashed).
            unlinkat(directoryFd_, name.c_str(), 0);
            continue;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

void InstanceRegistry::Publish(HWND window, const std::u16string& className,
                               const std::u16string& title) {
    if (!Enabled()) return;
    Entry entry;
    entry.pid = getpid();
    entry.startTime = ProcessStartTime(entry.pid);
    // An entry without a start time would count as stale everywhere: none is written.
    if (entry.startTime == 0) return;
    entry.handle = reinterpret_cast<uintptr_t>(window);
    entry.scope = scope_;
    entry.className = className;
    entry.title = title;
    char name[64];
    // Pid 1234 with handle 0x1a gives "w-1234-1a", distinct for each window of each running
    // process.
    std::snprintf(name, sizeof name, "%s%d-%llx", kPrefix, static_cast<int>(entry.pid),
                  static_cast<unsigned long long>(entry.handle));
    entry.fileName = name;
    if (WriteEntry(entry)) published_.push_back({window, entry.fileName});
}

void InstanceRegistry::Withdraw(HWND window) {
    auto it = std::find_if(published_.begin(), published_.end(),
                           [window](const Published& p) { return p.window == window; });
    if (it == published_.end()) return;
    if (Enabled()) unlinkat(directoryFd_, it->fileName.c_str(), 0);
    published_.erase(it);
}

void InstanceRegistry::WithdrawAll() {
    if (Enabled())
        for (const Published& p : published_) unlinkat(directoryFd_, p.fileName.c_str(), 0);
    published_.clear();
}

// Returns the existing handle for an entry seen before, so repeated searches do not pile up
// handles. The start time is compared too, so a reused pid gets a new one; the title is not, so
// renaming a window keeps its handle.
HWND InstanceRegistry::RemoteHandleFor(const Entry& entry) {
    for (HWND h : remote_.Handles<HWND>()) {
        RemoteWindow* r = remote_.Get(h);
        if (r->fileName == entry.fileName && r->pid == entry.pid &&
            r->startTime == entry.startTime && r->handle == entry.handle)
            return h;
    }
    auto r = std::make_unique<RemoteWindow>();
    r->fileName = entry.fileName;
    r->pid = entry.pid;
    r->startTime = entry.startTime;
    r->handle = entry.handle;
    return remote_.Add<HWND>(std::move(r));
}

HWND InstanceRegistry::FindOther(LPCWSTR className, LPCWSTR title) {
    const pid_t self = getpid();
    for (const Entry& entry : LiveEntries()) {
        if (entry.pid == self || entry.scope != scope_) continue;
        if (className && !SameClassName(entry.className, className)) continue;
        if (title && entry.title != title) continue;
        return RemoteHandleFor(entry);
    }
    return nullptr;
}

// Reads the file again on each call, so a window withdrawn since it was found is reported as gone
// even while its process runs.
bool InstanceRegistry::IsAlive(HWND window) {
    RemoteWindow* r = remote_.Get(window);
    if (!r || !Enabled()) return false;
    Entry entry;
    return ReadEntry(r->fileName, &entry) && entry.pid == r->pid &&
           entry.startTime == r->startTime && entry.handle == r->handle &&
           ProcessAlive(r->pid, r->startTime);
}

bool InstanceRegistry::BringForward(HWND window) {
    // Checked first, so a pid the system has handed to another program is never signalled.
    if (!IsAlive(window)) return false;
    // Set once the window has proved live, whatever sigqueue then returns.
    handedOver_ = true;
    RemoteWindow* r = remote_.Get(window);
    sigval value{};
    // The value is the handle as the owner knows it, not the local remote handle, which means
    // nothing in that process.
    value.sival_ptr = reinterpret_cast<void*>(r->handle);
    return sigqueue(r->pid, SIGUSR1, value) == 0;
}

}  // namespace platform
