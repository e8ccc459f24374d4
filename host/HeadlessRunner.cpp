#include "host/HeadlessRunner.h"

#include <cstdio>

#include "host/PngWriter.h"
#include "host/StateReport.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"

bool HeadlessRunner::Step() {
    if (ended_) return false;
    // Another start asked for this program; headless there is nothing to raise.
    platform::ServeForegroundRequests();
    std::string text;
    while (std::getline(script_, text)) {
        ++line_;
        ScriptCommand command;
        std::string error;
        if (!ParseScriptLine(text, &command, &error)) {
            std::fprintf(stderr, "lexivant: script line %d: %s: %s\n", line_, error.c_str(),
                         text.c_str());
            failed_ = true;
            ended_ = true;
            return false;
        }
        if (command.kind == ScriptCommand::Kind::None) continue;
        if (command.kind == ScriptCommand::Kind::Quit) break;
        Execute(command, line_);
        return true;
    }
    ended_ = true;
    return false;
}

bool HeadlessRunner::Execute(const ScriptCommand& command, int line) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Type:
            for (char16_t unit : command.text) platform::TypeChar(unit);
            return true;
        case Kind::Bytes:
            for (uint8_t b : command.bytes) platform::PostCharacter(b);
            return true;
        case Kind::Key:
            platform::PressKey(command.virtualKey, false);
            return true;
        case Kind::Ctrl:
            platform::PressKey(command.virtualKey, true);
            return true;
        case Kind::Tap:
            platform::StylusDown(command.x, command.y);
            platform::StylusUp(command.x, command.y);
            return true;
        case Kind::Down:
            platform::StylusDown(command.x, command.y);
            return true;
        case Kind::Up:
            platform::StylusUp(command.x, command.y);
            return true;
        case Kind::Shot: {
            std::string error;
            if (WritePng(platform::ComposeScreen(), command.file, &error)) return true;
            std::fprintf(stderr, "lexivant: script line %d: %s\n", line, error.c_str());
            return false;
        }
        case Kind::State:
            if (WriteTextFile(command.file, HostStateJson())) return true;
            std::fprintf(stderr, "lexivant: script line %d: cannot write %s\n", line,
                         command.file.c_str());
            return false;
        case Kind::Quit:
        case Kind::None:
            return true;
    }
    return true;
}
