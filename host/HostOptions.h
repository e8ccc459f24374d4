// The command line of the lexivant executable.
#pragma once

#include <string>

struct HostOptions {
    bool headless = false;
    bool help = false;
    std::string device = "build/device/english";
    int width = 240;
    int height = 320;
    int scale = 2;
    std::string script;  // a file, or "-" for standard input
};

// Returns false with a one-line reason for a command line that cannot run.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions* options, std::string* error);

// The usage text, one option a line.
std::string HostUsage();
