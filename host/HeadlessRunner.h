// Runs a script as the program's input: each time the program has handled every pending message
// the platform asks for input, and the runner carries out the next step: one typed character of
// a type or bytes line (so the program handles each key as it comes, as a keyboard gives them),
// or the next command.
#pragma once

#include <cstddef>
#include <string>

#include "host/Script.h"
#include "host/ScriptReader.h"

class HeadlessRunner {
public:
    explicit HeadlessRunner(ScriptReader& script) : script_(script) {}

    // The input source: false when the script has ended, quit, or failed.
    bool Step();

    // A malformed, overlong or unreadable line, or an output that could not be written; its
    // one-line message is on standard error.
    bool Failed() const { return failed_; }
    int LineNumber() const { return line_; }

private:
    // Carries out a command that is not typed text; false with a one-line reason when its
    // output could not be written.
    static bool Execute(const ScriptCommand& command, std::string* error);
    bool DeliverNextUnit();
    bool Fail(const std::string& message);

    ScriptReader& script_;
    int line_ = 0;
    bool failed_ = false;
    bool ended_ = false;
    ScriptCommand typing_;  // the type or bytes line being delivered
    size_t typed_ = 0;      // units of it delivered
};
