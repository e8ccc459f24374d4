// Runs a script as the program's input: each time the program has handled every pending message
// the platform asks for input, and the runner carries out the next command.
#pragma once

#include <istream>
#include <string>

#include "host/Script.h"

class HeadlessRunner {
public:
    explicit HeadlessRunner(std::istream& script) : script_(script) {}

    // The input source: false when the script has ended, quit, or hit a malformed line.
    bool Step();

    bool Failed() const { return failed_; }
    int LineNumber() const { return line_; }

    // Carries out one parsed command; exposed for tests.
    static bool Execute(const ScriptCommand& command, int line);

private:
    std::istream& script_;
    int line_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};
