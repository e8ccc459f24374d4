// The per-user registry of the top-level windows of running programs, so that a second start
// finds the window of the first (FindWindowW) and asks it to come forward (SetForegroundWindow).
// One small file per window in a private directory; entries of processes that are gone are
// ignored and removed by whoever meets them. The host turns it on; until then a process only
// sees its own windows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/Types.h"

namespace platform {

// $LEXIVANT_RUNTIME_DIR, else $XDG_RUNTIME_DIR/lexivant, else /tmp/lexivant-<uid>.
std::string DefaultRuntimeDirectory();

// Creates the directory (mode 0700) when missing, then opens it, refusing a symlink, anything
// but a directory, a directory of another user, and one that others may write to. Returns the
// open directory descriptor, or -1 with a one-line reason.
int OpenRuntimeDirectory(const std::string& path, std::string* error);

// Turns the registry on: this process's top-level program windows are published from now on,
// and only entries of the same scope (the host's device and display) are found. Also makes the
// process answer a foreground request instead of being ended by it.
bool EnableInstanceRegistry(const std::string& directory, const std::string& scope,
                            std::string* error);
// Withdraws this process's entries and turns the registry off.
void DisableInstanceRegistry();

// Whether this process asked a running program of its scope to come forward (a second start):
// the host tells a hand-over from a run that did its work.
bool HandedOverToRunningInstance();

// Activates the window another process asked for since the last call (SetForegroundWindow on
// our entry); true when there was a request, so the host can raise its desktop window.
bool ServeForegroundRequests();

class InstanceRegistry {
public:
    static InstanceRegistry& Get();

    bool Enable(const std::string& directory, const std::string& scope, std::string* error);
    void Disable();
    bool Enabled() const { return directoryFd_ >= 0; }

    void Publish(HWND window, const std::u16string& className, const std::u16string& title);
    void Withdraw(HWND window);
    void WithdrawAll();

    // A live window of another process of this scope; class names compare without case, a null
    // class or title matches any. Returns a remote handle, null when none.
    HWND FindOther(LPCWSTR className, LPCWSTR title);
    bool IsRemote(HWND window) const { return remote_.Get(window) != nullptr; }
    // The remote window's entry still exists and its process still lives.
    bool IsAlive(HWND window);
    // Sends the owning process a foreground request for the window.
    bool BringForward(HWND window);
    bool HandedOver() const { return handedOver_; }

private:
    InstanceRegistry() = default;

    struct Entry {
        std::string fileName;
        pid_t pid = 0;
        uint64_t startTime = 0;  // never 0 in an entry that counts
        uintptr_t handle = 0;    // the window's handle in its own process
        std::string scope;
        std::u16string className;
        std::u16string title;
    };
    struct RemoteWindow {
        std::string fileName;
        pid_t pid = 0;
        uint64_t startTime = 0;
        uintptr_t handle = 0;
    };
    struct Published {
        HWND window;
        std::string fileName;
    };

    std::vector<Entry> LiveEntries();
    bool ReadEntry(const std::string& fileName, Entry* entry) const;
    bool WriteEntry(const Entry& entry) const;
    HWND RemoteHandleFor(const Entry& entry);

    int directoryFd_ = -1;
    bool handedOver_ = false;
    std::string scope_;
    std::vector<Published> published_;
    HandleTable<RemoteWindow> remote_{HandleKind::RemoteWindow};
};

// Whether the process pid still runs and is the same process that wrote the entry (pids are
// reused): its start time, read now, equals startTime. An unknown start time (0, or a /proc that
// cannot be read) proves nothing, so the answer is false.
bool ProcessAlive(pid_t pid, uint64_t startTime);
// The process's start time in clock ticks since boot, 0 when it cannot be read.
uint64_t ProcessStartTime(pid_t pid);

}  // namespace platform
