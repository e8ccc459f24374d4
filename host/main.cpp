// lexivant: the dictionary in a desktop window, or headless under a script.
#include <cstdio>

#include "host/FaceSetup.h"
#include "host/HostOptions.h"
#include "host/HostRun.h"
#include "host/InstanceScope.h"
#include "host/SdlWindow.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "lexivant: %s (lexivant --help lists the options)\n", error.c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(HostUsage().c_str(), stdout);
        return kExitDone;
    }
    if (options.device.empty()) options.device = DefaultDeviceFolder();
    if (options.device.empty()) {
        std::fputs("lexivant: cannot find the executable's folder; name one with --device\n",
                   stderr);
        return kExitStartFailure;
    }
    // Only the real executable joins the registry of running programs: tests that build windows
    // in-process never make a lexivant started beside them leave.
    JoinInstanceRegistry(options);
    PrepareFaces(options);
    const int status = options.headless ? RunHeadless(options) : RunWindow(options);
    if (!FinishFaces(options, &error)) {
        std::fprintf(stderr, "lexivant: %s\n", error.c_str());
        return status == kExitDone ? kExitStartFailure : status;
    }
    return status;
}
