// Two lexivant processes on one device: a second start finds the running one and leaves before
// opening any file; headless, where no window can come forward, it says the folder is in use and
// exits with 1. Once the first has ended, a start runs normally.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBinary = std::string(LEXIVANT_BIN_DIR) + "/lexivant";
const std::string kDevice = std::string(LEXIVANT_DEVICE_ROOT) + "/english";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for the process to end; a hang is killed so the test fails instead of stalling.
int WaitExit(pid_t pid, int seconds = 30) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool WaitForFile(const std::string& path, int seconds = 30) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kDevice + "/Lexivant.dic"))
            GTEST_SKIP() << "no device folder at " << kDevice;
        dir_ = scratch_.path();
        runtime_ = dir_ + "/run";
        // A device of links to the built one, so its dictionaries can be taken away while a
        // first instance holds them open.
        device_ = dir_ + "/device";
        fs::create_directory(device_);
        for (const auto& e : fs::directory_iterator(kDevice))
            fs::create_symlink(e.path(), device_ + "/" + e.path().filename().string());
    }
    void TearDown() override {
        if (first_ > 0) {
            kill(first_, SIGKILL);
            waitpid(first_, nullptr, 0);
        }
        if (firstInput_ >= 0) close(firstInput_);
    }

    // Starts lexivant headless; with script "-" its standard input is a pipe kept in *input.
    pid_t Start(const std::string& device, const std::string& script, const std::string& runtime,
                const std::string& errors, int* input = nullptr) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("LEXIVANT_RUNTIME_DIR=", 0) != 0) env.push_back(*e);
        env.push_back("LEXIVANT_RUNTIME_DIR=" + runtime);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {kBinary, "--headless", "--device",
                                         device,  "--script",   script};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int fds[2] = {-1, -1};
        if (input) {
            if (pipe2(fds, O_CLOEXEC) != 0) return -1;
            posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        } else {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 1, (errors + ".out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (input) {
            close(fds[0]);
            *input = fds[1];
        }
        return pid;
    }

    // The first instance, running until its input pipe says quit; true once its window exists.
    bool StartFirst(const std::string& device) {
        first_ = Start(device, "-", runtime_, dir_ + "/first.err", &firstInput_);
        return first_ > 0 && Send("state " + dir_ + "/first.json\n") &&
               WaitForFile(dir_ + "/first.json");
    }
    bool Send(const std::string& text) {
        return write(firstInput_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    int EndFirst() {
        Send("state " + dir_ + "/first-end.json\nquit\n");
        close(firstInput_);
        firstInput_ = -1;
        int status = WaitExit(first_);
        first_ = -1;
        return status;
    }

    // A second start with a script that would leave a trace if it ran.
    int RunSecond(const std::string& device, const std::string& runtime, const std::string& tag) {
        std::ofstream(dir_ + "/" + tag + ".txt") << "shot " << dir_ << "/" << tag << ".png\nstate "
                                                 << dir_ << "/" << tag << ".json\nquit\n";
        pid_t pid = Start(device, dir_ + "/" + tag + ".txt", runtime, dir_ + "/" + tag + ".err");
        return pid > 0 ? WaitExit(pid) : -1;
    }
    bool Ran(const std::string& tag) const { return fs::exists(dir_ + "/" + tag + ".json"); }
    std::string Errors(const std::string& tag) const { return ReadAll(dir_ + "/" + tag + ".err"); }
    size_t Entries() const {
        size_t n = 0;
        if (fs::exists(runtime_))
            for (const auto& e : fs::directory_iterator(runtime_))
                n += e.path().filename().string().rfind("w-", 0) == 0;
        return n;
    }

    TempDir scratch_;
    std::string dir_, runtime_, device_;
    pid_t first_ = -1;
    int firstInput_ = -1;
};

TEST_F(SingleInstanceTest, SecondHeadlessStartSaysTheFolderIsInUseOpeningNothingAndTheFirstRunsOn) {
    ASSERT_TRUE(StartFirst(device_)) << Errors("first");
    EXPECT_EQ(Entries(), 1u);
    // The first holds its dictionaries open; a second start that opened files would now fail
    // with the missing-dictionary message.
    fs::remove(device_ + "/Lexivant.dic");
    fs::remove(device_ + "/CnLexivant.dic");

    EXPECT_EQ(RunSecond(device_, runtime_, "second"), 1);
    EXPECT_EQ(Errors("second"), "lexivant: " + device_ + " is in use by another headless run\n");
    EXPECT_FALSE(Ran("second"));
    EXPECT_FALSE(fs::exists(dir_ + "/second.png"));

    // The foreground request did not end the first, which still answers its script.
    EXPECT_EQ(waitpid(first_, nullptr, WNOHANG), 0);
    EXPECT_EQ(EndFirst(), 0) << Errors("first");
    EXPECT_TRUE(fs::exists(dir_ + "/first-end.json"));
    EXPECT_EQ(Errors("first"), "");
    EXPECT_EQ(Entries(), 0u);  // withdrawn at exit

    // With the first gone, a start runs normally: here it meets the missing dictionary.
    EXPECT_EQ(RunSecond(device_, runtime_, "after-missing"), 1);
    EXPECT_NE(Errors("after-missing").find("Can't open Lexivant.dic"), std::string::npos)
        << Errors("after-missing");
    fs::create_symlink(kDevice + "/Lexivant.dic", device_ + "/Lexivant.dic");
    fs::create_symlink(kDevice + "/CnLexivant.dic", device_ + "/CnLexivant.dic");
    EXPECT_EQ(RunSecond(device_, runtime_, "after"), 0) << Errors("after");
    EXPECT_TRUE(Ran("after"));
}

TEST_F(SingleInstanceTest, OnlyAStartOfTheSameDeviceAndRegistryCountsAsSecond) {
    ASSERT_TRUE(StartFirst(device_)) << Errors("first");
    struct Case {
        const char* tag;
        std::string device;
        std::string runtime;
        bool leaves;
    } cases[] = {
        {"same", device_, runtime_, true},
        {"same-path-spelled-otherwise", dir_ + "/./device/", runtime_, true},
        {"other-registry", device_, dir_ + "/run-other", false},
        {"other-device", kDevice, runtime_, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunSecond(c.device, c.runtime, c.tag), c.leaves ? 1 : 0)
            << c.tag << ": " << Errors(c.tag);
        EXPECT_EQ(Ran(c.tag), !c.leaves) << c.tag << ": " << Errors(c.tag);
    }
    EXPECT_EQ(EndFirst(), 0);
}

TEST_F(SingleInstanceTest, AnEntryLeftByAKilledInstanceIsIgnoredAndRemoved) {
    ASSERT_TRUE(StartFirst(device_)) << Errors("first");
    kill(first_, SIGKILL);
    waitpid(first_, nullptr, 0);
    first_ = -1;
    EXPECT_EQ(Entries(), 1u);  // it had no chance to withdraw
    EXPECT_EQ(RunSecond(device_, runtime_, "next"), 0) << Errors("next");
    EXPECT_TRUE(Ran("next"));
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(SingleInstanceTest, AnUnsafeRegistryDirectoryIsRefusedAndTheProgramStillRuns) {
    fs::create_directory(dir_ + "/open");
    fs::permissions(dir_ + "/open", fs::perms::all);
    EXPECT_EQ(RunSecond(device_, dir_ + "/open", "open"), 0);
    EXPECT_TRUE(Ran("open"));
    EXPECT_NE(Errors("open").find("not looking for a running instance"), std::string::npos)
        << Errors("open");
    EXPECT_TRUE(fs::is_empty(dir_ + "/open"));
}

}  // namespace
