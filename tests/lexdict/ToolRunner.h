// Runs lexivant-dict as a process and collects its exit code and output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/dict/RawDict.h"

struct ToolResult {
    int exitCode = -1;  // 128 + signal when it died of one
    std::string out;
    std::string err;
};

inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// args are quoted one by one; stdinText, when given, is fed on standard input.
inline ToolResult RunTool(const TempDir& dir, const std::string& args,
                          const std::string& stdinText = "") {
    std::string in = dir.Write("stdin.txt", stdinText);
    std::string command = "timeout 20 " + Quote(std::string(LEXIVANT_BIN_DIR) + "/lexivant-dict") +
                          " " + args + " <" + Quote(in) + " >" + Quote(dir.path() + "/out.txt") +
                          " 2>" + Quote(dir.path() + "/err.txt");
    int status = std::system(command.c_str());
    ToolResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(dir.path() + "/out.txt");
    result.err = Slurp(dir.path() + "/err.txt");
    return result;
}
