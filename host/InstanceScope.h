// Which running programs a start of lexivant counts as "already running".
#pragma once

#include <string>

#include "host/HostOptions.h"

// A device folder is one device: its program runs once. The window mode and the headless runner
// are separate screens, and so is each display, so a scripted run never ends because a desktop
// window of the same device is open.
std::string InstanceScope(const HostOptions& options);

// Turns on the platform's registry of running programs in DefaultRuntimeDirectory(). Without a
// safe directory the program still runs, only without finding other instances; says so once.
void JoinInstanceRegistry(const HostOptions& options);
