// Files: the Win32-style calls over POSIX (platform/FileApi.cpp), the program's location and the
// reset. Part of the base every program of the build links, the tools included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Types.h"

// Paths may use backslashes; they become slashes, except inside the program's own folder
// (LinuxPathOf). Files open for reading only, existing regular files only (a named pipe or a
// device is refused without waiting for it); each handle reads through page buffers of its own
// (platform/FilePages.h).
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, LPVOID security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL CloseHandle(HANDLE handle);
// The program's path in backslash form, as the host set it (SetModulePath).
DWORD GetModuleFileNameW(HINSTANCE module, LPWSTR buffer, DWORD size);

namespace platform {

// The module path GetModuleFileNameW answers, e.g. the device folder plus "\Lexivant.exe".
// Given as a Linux path; the program sees it in backslash form, and the folder part is
// registered as the program's folder: its bytes are kept as they are, backslashes included.
// False (and no module path) for a path that is not strict UTF-8 or holds a zero.
bool SetModulePath(const std::string& linuxPath);

// The Linux path a program path names: the program's folder, when the path begins with it as
// GetModuleFileNameW gives it, becomes the folder's Linux bytes verbatim; every other backslash
// becomes '/'. False for a path holding an unpaired surrogate or a zero unit, which names no
// file. The second form gives whatever was converted, for messages.
bool LinuxPathOf(std::u16string_view path, std::string* linuxPath);
std::string LinuxPathOf(std::u16string_view path);

// Regular files of at most this many bytes are read whole when they are opened, into a copy the
// handle keeps: a batch of look-ups reads memory, and a file changed afterwards is not seen.
// 0 (the start) reads every file through its page buffers.
void SetWholeFileLimit(uint64_t bytes);
// The bytes of a handle's file read whole at open, or null for a handle that reads through its
// page buffers (or no file). They stay valid until the handle is closed.
const uint8_t* WholeFileBytes(HANDLE file, uint64_t* size);

}  // namespace platform

// Closes every open file handle and forgets the module path, so a test can start a fresh program
// in-process. Handles given out before the reset are refused afterwards.
void ResetFiles();
