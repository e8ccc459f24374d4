// Files: the Win32-style calls over POSIX (platform/FileApi.cpp), the program's location and the
// reset. Part of the base every program of the build links, the tools included.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

// Paths may use backslashes; they become slashes. Files open for reading only, existing ones
// only; each handle reads through page buffers of its own (platform/FilePages.h).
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
// Given as a Linux path; the platform stores it in backslash form.
void SetModulePath(const std::string& linuxPath);

// Regular files of at most this many bytes are read whole when they are opened, into a copy the
// handle keeps: a batch of look-ups reads memory, and a file changed afterwards is not seen.
// 0 (the start) reads every file through its page buffers.
void SetWholeFileLimit(uint64_t bytes);

}  // namespace platform

// Closes every open file handle and forgets the module path, so a test can start a fresh program
// in-process. Handles given out before the reset are refused afterwards.
void ResetFiles();
