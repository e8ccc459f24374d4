// Data files changed under the running program, as a builder or cp rewriting them would: the
// program runs headless on a copy of each device folder, and between script lines every data
// file in turn is cut to half, cut to nothing and replaced by a short file of other bytes. After
// each change the program must go on: handle the keys typed, answer its script, and in the end
// leave with 0 — never crash or hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/Json.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::Json;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One lexivant process whose script is written line by line through a pipe.
class LiveProgram {
public:
    LiveProgram(const std::string& device, const std::string& scratch) : scratch_(scratch) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        const std::string binary = std::string(LEXIVANT_BIN_DIR) + "/lexivant";
        std::vector<std::string> args = {binary, "--headless", "--device", device, "--script", "-"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addopen(&actions, 2, (scratch + "/stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        input_ = fds[1];
    }
    ~LiveProgram() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0 && input_ >= 0; }

    // Sends the lines, then asks for the state twice: once the second file is there, the first
    // is whole. Null when the program did not answer within the time.
    Json Answer(const std::string& lines) {
        const std::string state = scratch_ + "/state-" + std::to_string(++asked_) + ".json";
        const std::string done = state + ".done";
        const std::string text = lines + "state " + state + "\nstate " + done + "\n";
        if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return Json();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(done)) {
            if (std::chrono::steady_clock::now() > limit || waitpid(pid_, nullptr, WNOHANG) != 0)
                return Json();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Json::Parse(ReadAll(state));
    }

    // Quits; the exit status, or -1 when the program crashed or had to be killed.
    int Quit() {
        const std::string text = "quit\n";
        (void)!write(input_, text.data(), text.size());
        close(input_);
        input_ = -1;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string scratch_;
    pid_t pid_ = -1;
    int input_ = -1;
    int asked_ = 0;
};

// What each pair types to make the program search, compose and draw: Latin letters, or a
// Cyrillic letter as its GB2312 pair in the Russian pair.
std::string Typing(const std::string& language) {
    const std::string erase = "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n";
    if (language == "russian") return erase + "bytes a7a1\nbytes a7a2\n";
    return erase + "type ka\n";
}

// Taps a list row, pages, turns the direction round and back (the reverse dictionary and the
// other fonts are read), and shows the soft keyboard's next page.
const char kMoves[] =
    "key Down\nkey PageDown\ntap 40 80\ntap 10 36\ntap 10 36\ntap 20 250\nkey Up\n";

class ChangingData : public ::testing::TestWithParam<const char*> {};

TEST_P(ChangingData, EveryDataFileCutOrReplacedWhileTheProgramRuns) {
    const fs::path source = fs::path(LEXIVANT_DEVICE_ROOT) / GetParam();
    if (!fs::exists(source / "Lexivant.dic")) GTEST_SKIP() << source << " is not built";
    TempDir scratch;
    const fs::path device = fs::path(scratch.path()) / "device";
    fs::copy(source, device, fs::copy_options::recursive);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(device))
        if (e.is_regular_file() && e.path().extension() != ".htm") files.push_back(e.path());
    ASSERT_GE(files.size(), 5u);

    LiveProgram program(device.string(), scratch.path());
    ASSERT_TRUE(program.Started());
    const std::string typing = Typing(GetParam());
    Json first = program.Answer(kMoves + typing);
    ASSERT_FALSE(first.IsNull()) << ReadAll(scratch.File("stderr.txt"));

    const std::string other(100, '\x5a');
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, device).string();
        const uintmax_t size = fs::file_size(file);
        const struct {
            const char* what;
            std::function<void()> change;
        } changes[] = {
            {"cut to half", [&] { fs::resize_file(file, size / 2); }},
            {"cut to nothing", [&] { fs::resize_file(file, 0); }},
            {"replaced",
             [&] {  // written beside it and renamed over it, as the builders do
                 const fs::path fresh = file.string() + ".new";
                 std::ofstream(fresh, std::ios::binary) << other;
                 fs::rename(fresh, file);
             }},
        };
        for (const auto& c : changes) {
            SCOPED_TRACE(name + " " + c.what);
            c.change();
            Json state = program.Answer(kMoves + typing);
            ASSERT_FALSE(state.IsNull())
                << "no answer; standard error: " << ReadAll(scratch.File("stderr.txt"));
            EXPECT_GT(state["input"]["length"].Int(), 0) << "the typed keys were handled";
            EXPECT_TRUE(state["windows"]["LEXIVANT"]["visible"].Truth());
        }
    }
    EXPECT_EQ(program.Quit(), 0) << ReadAll(scratch.File("stderr.txt"));
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, ChangingData,
                         ::testing::Values("english", "french", "japanese", "korean", "russian"));

}  // namespace
