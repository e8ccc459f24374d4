/*
 * Runs the device program once, for either mode, and turns the outcome into an exit status.
 * RunHeadless opens the script, puts a reader and a runner on it and hands the runner's Step to
 * RunProgram as the input source. RunProgram sets the message sink, the mode, the screen, the
 * module path and the input source before it enters LexivantMain.
 */
#include "host/HostRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/Startup.h"
#include "host/HeadlessRunner.h"
#include "host/ScriptReader.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"
#include "platform/Utf8.h"

namespace {

// The device folder as an absolute path, its bytes otherwise as given.
std::string DeviceFolder(const HostOptions& options) {
    std::error_code ec;
    std::filesystem::path device = std::filesystem::absolute(options.device, ec);
    // The error code form does not throw for a failed lookup; the folder is then used as given,
    // relative or not.
    if (ec) device = options.device;
    return device.lexically_normal().string();
}

}  // namespace

int RunProgram(const HostOptions& options, std::function<bool()> input, bool headless) {
    // Trailing slashes are dropped before the file name is appended: /data/english/ leads to
    // /data/english/Lexivant.exe.
    std::string device = DeviceFolder(options);
    while (device.size() > 1 && device.back() == '/') device.pop_back();
    platform::SetMessageSink(platform::ShowMessageBox);
    platform::SetHeadless(headless);
    platform::SetScreenSize(options.width, options.height);
    // The folder becomes the program's own (platform/FileApi.h): its bytes are never re-parsed,
    // so only a name the program's UTF-16 can hold exactly is taken.
    if (!platform::SetModulePath(device + "/Lexivant.exe")) {
        std::fprintf(stderr, "lexivant: the device folder's name is not UTF-8: %s\n",
                     platform::ShownText(device, 200).c_str());
        return kExitStartFailure;
    }
    platform::SetInputSource(std::move(input));
    const int result = LexivantMain(platform::ProgramInstance(), SW_SHOW);
    if (result != 0) return kExitStartFailure;
    if (headless && platform::HandedOverToRunningInstance()) {
        // A window would come forward; a scripted run has done nothing of what it was asked.
        std::fprintf(stderr, "lexivant: %s is in use by another headless run\n",
                     platform::ShownText(device, 200).c_str());
        return kExitStartFailure;
    }
    return kExitDone;
}

int RunHeadless(const HostOptions& options) {
    int fd = STDIN_FILENO;
    if (options.script != "-") {
        // O_NOCTTY keeps a terminal named as the script from becoming the controlling terminal,
        // and O_CLOEXEC keeps the descriptor out of programs started by this one.
        fd = ::open(options.script.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        struct stat info {};
        // A folder opens for reading without an error and would fail only at the first read, so it
        // is told apart here. A null why means that the script can be used.
        const char* why = fd < 0                                           ? std::strerror(errno)
                          : fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? "it is a folder"
                                                                           : nullptr;
        if (why != nullptr) {
            std::fprintf(stderr, "lexivant: cannot read script %s: %s\n",
                         platform::ShownText(options.script, 200).c_str(), why);
            if (fd >= 0) ::close(fd);
            return kExitUsage;
        }
    }
    ScriptReader reader(fd);
    // The runner keeps a reference to the reader, and the lambda one to the runner, so both must
    // outlive every call of the input source.
    HeadlessRunner runner(reader);
    const int result = RunProgram(
        options, [&runner] { return runner.Step(); }, true);
    // Standard input was not opened here and stays open.
    if (fd != STDIN_FILENO) ::close(fd);
    // A script failure merely ends the input, and the program may still finish normally, so the
    // runner's verdict comes before the result.
    return runner.Failed() ? kExitUsage : result;
}
