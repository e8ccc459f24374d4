// lexivant: the dictionary in a desktop window, or headless under a script.
#include <cstdio>

#include "host/HostOptions.h"
#include "host/HostRun.h"
#include "host/InstanceScope.h"
#include "host/SdlWindow.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "lexivant: %s\n%s", error.c_str(), HostUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HostUsage().c_str(), stdout);
        return 0;
    }
    // Only the real executable joins the registry of running programs: tests that build windows
    // in-process never make a lexivant started beside them leave.
    JoinInstanceRegistry(options);
    return options.headless ? RunHeadless(options) : RunWindow(options);
}
