// The window mode: the device screen in an SDL window, scaled, with the desktop's keys, text
// input and mouse as the device's keys and stylus.
#pragma once

#include "host/HostOptions.h"

// Returns the program's exit value, or 1 when there is no display to open a window on.
int RunWindow(const HostOptions& options);
