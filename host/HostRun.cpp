#include "host/HostRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Startup.h"
#include "host/HeadlessRunner.h"
#include "platform/Host.h"

int RunProgram(const HostOptions& options, std::function<bool()> input, bool headless) {
    std::error_code ec;
    std::filesystem::path device = std::filesystem::absolute(options.device, ec);
    if (ec) device = options.device;
    platform::SetMessageSink(platform::ShowMessageBox);
    platform::SetHeadless(headless);
    platform::SetScreenSize(options.width, options.height);
    platform::SetModulePath((device.lexically_normal() / "Lexivant.exe").string());
    platform::SetInputSource(std::move(input));
    return LexivantMain(platform::ProgramInstance(), SW_SHOW);
}

int RunHeadless(const HostOptions& options) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "lexivant: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        script = &file;
    }
    HeadlessRunner runner(*script);
    int result = RunProgram(
        options, [&runner] { return runner.Step(); }, true);
    return runner.Failed() ? 2 : result;
}
