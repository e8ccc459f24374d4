// Hands the process to the device program: screen, module path and input source first.
#pragma once

#include <functional>

#include "host/HostOptions.h"

// The program's exit value.
int RunProgram(const HostOptions& options, std::function<bool()> input, bool headless);

// Runs the script of the options headlessly; 2 for a malformed line or an unreadable script.
int RunHeadless(const HostOptions& options);
