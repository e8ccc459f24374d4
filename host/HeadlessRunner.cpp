/*
 * Feeds the program one piece of scripted input per call of Step, which answers true when
 * something was delivered or carried out and false once the run is over. A pending type or bytes
 * line is drained first, one unit a call; only when it is used up are further lines read, parsed
 * and either kept for delivery or executed at once. Quit, the end of the script and a failure all
 * set ended_, after which Step returns false without reading again.
 */
#include "host/HeadlessRunner.h"

#include <cstdio>

#include "host/PngWriter.h"
#include "host/StateReport.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"
#include "platform/Utf8.h"

// Returns false so that Step can report and stop in one statement. line_ must already be up to
// date, which is why Step stores it right after each read.
bool HeadlessRunner::Fail(const std::string& message) {
    std::fprintf(stderr, "lexivant: script line %d: %s\n", line_, message.c_str());
    failed_ = true;
    ended_ = true;
    return false;
}

bool HeadlessRunner::DeliverNextUnit() {
    using Kind = ScriptCommand::Kind;
    // typed_ moves on before the platform call is entered, so the position is already right while
    // the unit is being handled.
    if (typing_.kind == Kind::Type && typed_ < typing_.text.size()) {
        platform::TypeChar(typing_.text[typed_++]);
        return true;
    }
    if (typing_.kind == Kind::Bytes && typed_ < typing_.bytes.size()) {
        platform::PostCharacter(typing_.bytes[typed_++]);
        return true;
    }
    // Reached with nothing left to deliver. Clearing the kind and the count leaves no stale line
    // behind for the next call.
    typing_ = ScriptCommand{};
    typed_ = 0;
    return false;
}

bool HeadlessRunner::Step() {
    if (ended_) return false;
    // Another start asked for this program; headless there is nothing to raise.
    platform::ServeForegroundRequests();
    if (DeliverNextUnit()) return true;
    std::string text;
    for (;;) {
        const ScriptReader::Result read = script_.Next(&text);
        line_ = script_.LineNumber();
        if (read == ScriptReader::Result::End) break;
        if (read == ScriptReader::Result::TooLong)
            return Fail("longer than " + std::to_string(ScriptReader::kLineLimit) + " bytes");
        if (read == ScriptReader::Result::Error)
            return Fail("cannot read the script: " + script_.ErrorText());
        ScriptCommand command;
        std::string error;
        if (!ParseScriptLine(text, &command, &error))
            return Fail(error + ": " + platform::ShownText(text));
        using Kind = ScriptCommand::Kind;
        if (command.kind == Kind::None) continue;
        // Leaves by the same way as the end of the script: ended_ is set and failed_ stays false.
        if (command.kind == Kind::Quit) break;
        if (command.kind == Kind::Type || command.kind == Kind::Bytes) {
            typing_ = std::move(command);
            typed_ = 0;
            // A line with no units delivers nothing, so the loop reads on instead of reporting a
            // step that did nothing.
            if (DeliverNextUnit()) return true;
            continue;
        }
        if (!Execute(command, &error)) return Fail(error);
        return true;
    }
    ended_ = true;
    return false;
}

bool HeadlessRunner::Execute(const ScriptCommand& command, std::string* error) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Key:
            platform::PressKey(command.virtualKey, false);
            return true;
        case Kind::Ctrl:
            platform::PressKey(command.virtualKey, true);
            return true;
        case Kind::Tap:
            // Both halves go out within one step; separate down and up lines let the program
            // handle its messages in between.
            platform::StylusDown(command.x, command.y);
            platform::StylusUp(command.x, command.y);
            return true;
        case Kind::Down:
            platform::StylusDown(command.x, command.y);
            return true;
        case Kind::Up:
            platform::StylusUp(command.x, command.y);
            return true;
        case Kind::Shot:
            return WritePng(platform::ComposeScreen(), command.file, error);
        case Kind::State:
            return WriteTextFile(command.file, HostStateJson(), error);
        case Kind::Type:  // delivered a unit at a time by Step
        case Kind::Bytes:
        case Kind::Quit:
        case Kind::None:
            return true;
    }
    return true;
}
