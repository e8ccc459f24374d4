/*
 * Builds the text that tells one running program from another, out of the mode, the display and
 * the device folder, and turns on the platform's registry with it.
 */
#include "host/InstanceScope.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/InstanceRegistry.h"

std::string InstanceScope(const HostOptions& options) {
    std::error_code ec;
    // Links are resolved in the part of the path that exists, so different spellings of one folder
    // give the same scope.
    std::filesystem::path device = std::filesystem::weakly_canonical(options.device, ec);
    if (ec) device = std::filesystem::absolute(options.device, ec).lexically_normal();
    if (options.headless) return "headless " + device.string();
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Wayland comes first when both are set, and an empty variable counts as unset: wayland-0 with
    // :0 gives "wayland:wayland-0".
    std::string display = wayland && *wayland ? std::string("wayland:") + wayland
                          : x && *x           ? std::string("x:") + x
                                              : std::string("none");
    return "window " + display + " " + device.string();
}

void JoinInstanceRegistry(const HostOptions& options) {
    std::string error;
    if (!platform::EnableInstanceRegistry(platform::DefaultRuntimeDirectory(),
                                          InstanceScope(options), &error))
        std::fprintf(stderr, "lexivant: not looking for a running instance: %s\n", error.c_str());
}
