// The command line of the lexivant executable.
#pragma once

#include <string>

struct HostOptions {
    bool headless = false;
    bool help = false;
    std::string device;  // empty: DefaultDeviceFolder()
    int width = 240;
    int height = 320;
    int scale = 2;
    std::string script;       // a file, or "-" for standard input
    std::string recordFaces;  // a run that writes the faces its fonts use into this file
};

// The smallest screen the panes fit on: the keyboard's grid and the input line's buttons take
// the device's 240 pixels across; 240 down leave the list and the entry view room for their
// buttons and a few lines above the keyboard.
constexpr int kMinScreenWidth = 240;
constexpr int kMinScreenHeight = 240;
constexpr int kMaxScreenSide = 4096;

// Returns false with a one-line reason for a command line that cannot run.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions* options, std::string* error);

// <the executable's folder>/../device/english, wherever the program is started from; empty when
// the executable cannot be found.
std::string DefaultDeviceFolder();

// <the executable's folder>/lexivant.faces: the faces the build recorded (platform/FaceRecord.h);
// empty when the executable cannot be found.
std::string FaceRecordBesideExecutable();

// The usage text, one option a line.
std::string HostUsage();
