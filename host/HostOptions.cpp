/*
 * Turns the command line into HostOptions and works out the paths that depend on where the
 * executable lies. ParseHostOptions walks the arguments once, writing straight into the options,
 * and checks combinations only after the walk, so the order of the options does not matter. When
 * it returns false the options may be partly filled. Both path functions start from the
 * executable's link under /proc and answer an empty string when it cannot be read.
 */
#include "host/HostOptions.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Utf8.h"

namespace {

// Takes plain decimal digits only, so signs and spaces are refused, and *out is written only on
// success. The limit of six characters keeps atoi within int: the largest value it can see is
// 999999.
bool ParseInt(const std::string& s, int low, int high, int* out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    int v = std::atoi(s.c_str());
    if (v < low || v > high) return false;
    *out = v;
    return true;
}

// Splits at the first x: "240x320x2" leaves "320x2" for the height, which ParseInt refuses. The
// width may already be stored when the height fails.
bool ParseScreen(const std::string& s, int* width, int* height) {
    size_t x = s.find_first_of("xX");
    // Without this test "300" would pass as 300x300: npos takes the whole text as the width, and
    // npos + 1 wraps to 0 and takes it again as the height.
    if (x == std::string::npos) return false;
    return ParseInt(s.substr(0, x), kMinScreenWidth, kMaxScreenSide, width) &&
           ParseInt(s.substr(x + 1), kMinScreenHeight, kMaxScreenSide, height);
}

// The executable's own path, however long.
std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t got = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (got < 0) return "";
        // readlink cuts a long path without an error and adds no terminator. A result that fills
        // the buffer may be cut, so only a shorter one is accepted; otherwise the buffer doubles,
        // from 256 to 512 and on.
        if (static_cast<size_t>(got) < buffer.size()) return std::string(buffer.data(), got);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string DefaultDeviceFolder() {
    const std::string executable = ExecutablePath();
    if (executable.empty()) return "";
    std::filesystem::path folder = std::filesystem::path(executable).parent_path();
    // Works on the text alone, so the folder need not exist: /opt/lex/bin/lexivant gives
    // /opt/lex/bin/../device/english, which becomes /opt/lex/device/english.
    return (folder / ".." / "device" / "english").lexically_normal().string();
}

std::string FaceRecordBesideExecutable() {
    const std::string executable = ExecutablePath();
    if (executable.empty()) return "";
    return (std::filesystem::path(executable).parent_path() / "lexivant.faces").string();
}

// The defaults and the smallest screen are written out here as text, so a change to HostOptions or
// to the limits must be repeated by hand.
std::string HostUsage() {
    return "usage: lexivant [--device DIR] [--screen WxH] [--scale N]\n"
           "       lexivant --headless [--device DIR] [--screen WxH] [--record-faces FILE]\n"
           "                --script FILE|-\n"
           "  --device DIR   the device folder (default: device/english beside the folder\n"
           "                 that holds lexivant, i.e. build/device/english in a build)\n"
           "  --screen WxH   the device screen in pixels (default 240x320, at least 240x240)\n"
           "  --scale N      window pixels per device pixel (default 2)\n"
           "  --headless     run without a display, driven by a script\n"
           "  --script FILE  the script, one command a line; - reads standard input\n"
           "  --record-faces FILE  choose every font's faces with fontconfig and add them to\n"
           "                 FILE, the face record a start reads beside the executable\n"
           "                 (lexivant.faces; the build writes it)\n";
}

bool ParseHostOptions(int argc, const char* const* argv, HostOptions* options, std::string* error) {
    // The scale has a default, so its value cannot show whether the option was given; the check
    // after the loop needs to know.
    bool scaleGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so "--device
        // --headless" names a folder called --headless.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--headless") {
            options->headless = true;
        } else if (arg == "--device") {
            if (!value(&options->device)) return false;
            // An empty folder stands for the default one, so an explicit empty value is refused
            // rather than taken as no option at all.
            if (options->device.empty()) {
                *error = "--device needs a folder";
                return false;
            }
        } else if (arg == "--screen") {
            if (!value(&v)) return false;
            if (!ParseScreen(v, &options->width, &options->height)) {
                *error = "--screen wants WxH, at least 240x240 and at most 4096x4096: " +
                         platform::ShownText(v);
                return false;
            }
        } else if (arg == "--scale") {
            if (!value(&v)) return false;
            if (!ParseInt(v, 1, 8, &options->scale)) {
                *error = "--scale wants a whole number from 1 to 8: " + platform::ShownText(v);
                return false;
            }
            scaleGiven = true;
        } else if (arg == "--record-faces") {
            if (!value(&options->recordFaces)) return false;
            // Empty means that the run does not record, so an empty name would silently drop the
            // request.
            if (options->recordFaces.empty()) {
                *error = "--record-faces needs a file";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(&options->script)) return false;
            if (options->script.empty()) {
                *error = "--script needs a file or -";
                return false;
            }
        } else {
            *error = "unknown argument: " + platform::ShownText(arg);
            return false;
        }
    }
    // Help wins over the combination checks below, but an unknown argument or a bad value has
    // already failed in the loop.
    if (options->help) return true;
    if (options->headless && options->script.empty()) {
        *error = "--headless needs --script FILE or --script -";
        return false;
    }
    if (!options->headless && !options->script.empty()) {
        *error = "--script runs only with --headless";
        return false;
    }
    if (options->headless && scaleGiven) {
        *error = "--scale applies to the window only";
        return false;
    }
    return true;
}
