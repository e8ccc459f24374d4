// The platform's file layer beyond the Win32-style calls of platform/Api.h: the program's
// location and the reset. Part of the base every program of the build links, the tools included.
#pragma once

#include <string>

namespace platform {

// The module path GetModuleFileNameW answers, e.g. the device folder plus "\Lexivant.exe".
// Given as a Linux path; the platform stores it in backslash form.
void SetModulePath(const std::string& linuxPath);

}  // namespace platform

// Closes every open file handle and forgets the module path, so a test can start a fresh program
// in-process. Handles given out before the reset are refused afterwards.
void ResetFiles();
