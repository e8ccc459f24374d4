// The headless script: one command a line, '#' at the start of a line (or after blanks) making
// it a comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { None, Type, Bytes, Key, Ctrl, Tap, Down, Up, Shot, State, Quit };
    Kind kind = Kind::None;
    std::u16string text;         // type: UTF-16 units to deliver
    std::vector<uint8_t> bytes;  // bytes: one WM_CHAR each
    unsigned virtualKey = 0;     // key, ctrl
    int x = 0, y = 0;            // tap, down, up
    std::string file;            // shot, state
};

// Parses one line. Blank lines and comments give Kind::None. Returns false with a reason for a
// malformed line.
bool ParseScriptLine(const std::string& line, ScriptCommand* command, std::string* error);
