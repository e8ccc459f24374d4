// Runs the headless host on a device folder with a script and collects what it left: the exit
// status, standard error, and the state files and screenshots the script wrote.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/DeviceFolder.h"
#include "tests/e2e/Json.h"

extern char** environ;

namespace testing_support {

struct HostResult {
    int exitStatus = -1;  // -1: did not exit normally
    std::string errors;   // standard error
};

inline std::string HostExecutable() {
    return std::string(LEXIVANT_BIN_DIR) + "/lexivant";
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script runs with its own scratch folder; "@" in it stands for that folder's path, so
// scripts can name their state and shot files.
class HostRun {
public:
    HostResult Run(const std::string& device, const std::string& script,
                   const std::string& screen = "240x320") {
        std::string text = script;
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
            text.replace(at, 1, scratch_.path());
            at += scratch_.path().size();
        }
        scratch_.Write("script.txt", text);
        std::vector<std::string> args = {
            HostExecutable(), "--headless", "--device", device,
            "--screen",       screen,       "--script", scratch_.File("script.txt")};
        return Spawn(args, scratch_.File("stderr.txt"));
    }

    Json State(const std::string& name) const {
        return Json::Parse(ReadWholeFile(scratch_.File(name)));
    }
    std::string File(const std::string& name) const { return scratch_.File(name); }

    static HostResult Spawn(const std::vector<std::string>& args, const std::string& errorFile) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        HostResult result;
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return result;
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            result.exitStatus = WEXITSTATUS(status);
        }
        result.errors = ReadWholeFile(errorFile);
        return result;
    }

private:
    DeviceFolder scratch_;
};

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace testing_support
