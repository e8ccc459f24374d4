// Hands the process to the device program: screen, module path and input source first.
#pragma once

#include <functional>

#include "host/HostOptions.h"

// The exit statuses of lexivant, one table for both modes (README, "Exit statuses").
constexpr int kExitDone = 0;          // the run did what it was asked, a hand-over included
constexpr int kExitStartFailure = 1;  // start-up or data: a file, the display, the folder in use
constexpr int kExitUsage = 2;         // usage, script or output: the line is named

// Runs the program on the options' device folder; kExitDone or kExitStartFailure.
int RunProgram(const HostOptions& options, std::function<bool()> input, bool headless);

// Runs the script of the options headlessly; kExitUsage for a script that cannot be read, a
// malformed line or an output that cannot be written.
int RunHeadless(const HostOptions& options);
