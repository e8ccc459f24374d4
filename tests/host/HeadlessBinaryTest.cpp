// The lexivant executable run against a built device folder: the exit statuses, one line on
// standard error for each failure, the default device folder, the window mode's display checks.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Both folders are macros the build must define. The path goes unquoted into shell command lines,
// so it must hold no spaces or shell metacharacters.
const std::string kBinary = std::string(LEXIVANT_BIN_DIR) + "/lexivant";
const std::string kDevice = std::string(LEXIVANT_DEVICE_ROOT) + "/english";

// A file that cannot be opened reads as an empty string, the same as an empty file, so tests that
// care whether a file exists ask fs::exists.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts line ends, so an unfinished last line adds nothing: "a\nb" gives 1. Expecting 1 therefore
// also demands that the message ends its line.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// GoogleTest builds a new fixture for each test, so every test has its own scratch folder, while
// runs within one test share it and overwrite the same stderr.txt.
class HeadlessBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test sees an empty dir_.
        if (!fs::exists(kDevice + "/Lexivant.dic"))
            GTEST_SKIP() << "no device folder at " << kDevice;
        dir_ = scratch_.path();
    }
    // Runs a shell command line; returns the exit status and keeps standard error.
    int Shell(const std::string& command) {
        // The redirection binds to the last command of the line. After a "cd /" it still has to
        // reach the scratch folder, which needs dir_ to be absolute.
        const int status = std::system((command + " 2> " + dir_ + "/stderr.txt").c_str());
        stderr_ = ReadAll(dir_ + "/stderr.txt");
        // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked
        // by WEXITSTATUS. Death by a signal becomes 128 plus its number, as shells report it, so
        // signal 9 gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Runs a script ("@" stands for the scratch folder) on a device folder.
    int Run(std::string script, const std::string& extra = "", const std::string& device = "") {
        // The search resumes one character into the inserted path, so dir_ itself must hold no '@'
        // or the replacement would not end.
        for (size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at + 1))
            script.replace(at, 1, dir_);
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program starts.
        std::ofstream(dir_ + "/script.txt", std::ios::binary) << script;
        // The device is in single quotes to pass odd bytes unchanged, while extra is left bare so
        // that "--screen 64x64" splits into two arguments. A run that hangs is ended by timeout
        // with 124, a status no case expects.
        return Shell("timeout 120 " + kBinary + " --headless --device '" +
                     (device.empty() ? kDevice : device) + "' " + extra + " --script " + dir_ +
                     "/script.txt");
    }
    TempDir scratch_;
    std::string dir_;
    std::string stderr_;
};

TEST_F(HeadlessBinaryTest, EachOutcomeHasItsExitStatusAndAFailureOneLine) {
    fs::create_directory(dir_ + "/folder");
    fs::create_directory(dir_ + "/reverse-missing");
    // With the first dictionary linked in, the start gets past Lexivant.dic and fails on the
    // reverse one instead.
    fs::create_symlink(kDevice + "/Lexivant.dic", dir_ + "/reverse-missing/Lexivant.dic");
    // A device folder that cannot be used gives 1; a bad argument, script line or output gives 2.
    // The long line is "type " plus 1048576 letters, 1048581 bytes, just past the limit. /dev/full
    // opens normally and fails only when written, which tests the write itself.
    struct Case {
        const char* what;
        std::string script;
        std::string extra;
        std::string device;
        int status;
        std::string message;  // the start of the one line on standard error
    } cases[] = {
        {"a run that does its work", "type a\nstate @/a.json\nquit\n", "", "", 0, ""},
        {"a byte-order mark before the first line", "\xEF\xBB\xBFtype a\nquit\n", "", "", 0, ""},
        {"a missing device folder", "quit\n", "", dir_ + "/none", 1,
         "Lexivant Error: Can't open Lexivant.dic in " + dir_ + "/none/"},
        {"a missing reverse dictionary", "quit\n", "", dir_ + "/reverse-missing", 1,
         "Lexivant Error: Can't open CnLexivant.dic in " + dir_ + "/reverse-missing/"},
        {"a device folder that is not UTF-8", "quit\n", "", dir_ + "/caf\xE9", 1,
         "lexivant: the device folder's name is not UTF-8: " + dir_ + "/caf\\xe9"},
        {"a malformed line", "type a\nwarp 1 2\nshot @/never.png\n", "", "", 2,
         "lexivant: script line 2: unknown command 'warp'"},
        {"a shot that cannot be written", "shot @/no/such/folder/s.png\nstate @/never.json\n", "",
         "", 2, "lexivant: script line 1: cannot write " + dir_ + "/no/such/folder/s.png"},
        {"a state that cannot be written", "type a\nstate /dev/full\nstate @/never.json\n", "", "",
         2, "lexivant: script line 2: cannot write /dev/full: No space left on device"},
        {"a line past the limit", "type " + std::string(1 << 20, 'a') + "\n", "", "", 2,
         "lexivant: script line 1: longer than 1048576 bytes"},
        {"a screen the layout cannot hold", "quit\n", "--screen 64x64", "", 2,
         "lexivant: --screen wants WxH, at least 240x240"},
        {"an unknown option", "quit\n", "--frobnicate", "", 2,
         "lexivant: unknown argument: --frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
        EXPECT_EQ(Run(c.script, c.extra, c.device), c.status) << stderr_;
        if (c.message.empty()) {
            EXPECT_EQ(stderr_, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the rest of the line is free to vary.
            EXPECT_EQ(stderr_.rfind(c.message, 0), 0u) << stderr_;
            EXPECT_EQ(Lines(stderr_), 1u) << stderr_;
        }
    }
    // The cases share one scratch folder, so these checks after the loop cover them all: a.json
    // comes from the first case, and a never file left by any failing case would show here.
    EXPECT_TRUE(fs::exists(dir_ + "/a.json"));
    EXPECT_FALSE(fs::exists(dir_ + "/never.png")) << "nothing runs after the failing line";
    EXPECT_FALSE(fs::exists(dir_ + "/never.json"));
}

TEST_F(HeadlessBinaryTest, ScriptsThatCannotBeReadExitWithTwoInBoundedMemory) {
    fs::create_directory(dir_ + "/folder");
    const struct {
        std::string script, message;
    } cases[] = {
        {dir_ + "/folder", "lexivant: cannot read script " + dir_ + "/folder: it is a folder"},
        {dir_ + "/missing", "lexivant: cannot read script " + dir_ + "/missing: No such file"},
        // Zeros without a line end: the line limit ends it, whatever the size of the input.
        {"/dev/zero", "lexivant: script line 1: longer than 1048576 bytes"},
    };
    // The script path itself is under test, so these runs call Shell directly instead of Run,
    // which would write its own script. Reading /dev/zero to its end would never finish; timeout
    // would then return 124, not 2.
    for (const auto& c : cases) {
        EXPECT_EQ(Shell("timeout 120 " + kBinary + " --headless --device " + kDevice +
                        " --script " + c.script),
                  2)
            << c.script;
        EXPECT_EQ(stderr_.rfind(c.message, 0), 0u) << stderr_;
        EXPECT_EQ(Lines(stderr_), 1u) << stderr_;
    }
    // For children, ru_maxrss is the peak of the largest single process waited for, not a sum, and
    // Linux gives it in KiB: 200 * 1024 is 200 MiB. It also counts children of tests run earlier
    // in this process.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 200L * 1024) << "KiB at most of any run";
}

TEST_F(HeadlessBinaryTest, TheDefaultDeviceFolderIsBesideTheExecutableWhereverItStarts) {
    std::ofstream(dir_ + "/script.txt") << "state " << dir_ << "/s.json\nquit\n";
    // Normalizing is purely textual: /b/bin/../device/english becomes /b/device/english. The
    // failure message is compared with this exact spelling.
    const fs::path expected =
        (fs::path(LEXIVANT_BIN_DIR) / ".." / "device" / "english").lexically_normal();
    // Starting from / separates the working directory from the executable's folder, so a default
    // taken relative to the former would not be found.
    const int status = Shell("cd / && " + kBinary + " --headless --script " + dir_ + "/script.txt");
    if (fs::exists(expected / "Lexivant.dic")) {
        EXPECT_EQ(status, 0) << stderr_;
        EXPECT_NE(ReadAll(dir_ + "/s.json").find("\"sourceLanguage\":4096"), std::string::npos);
    } else {  // a build whose device folders live elsewhere: the message names where it looked
        EXPECT_EQ(status, 1);
        // The whole text is compared, line end included, so this also proves there is a single
        // line.
        EXPECT_EQ(stderr_,
                  "Lexivant Error: Can't open Lexivant.dic in " + expected.string() + "/\n");
    }
}

TEST_F(HeadlessBinaryTest, ShotAndStateAreWrittenAtTheScreenSize) {
    EXPECT_EQ(Run("shot @/s.png\nstate @/s.json\nquit\n", "--screen 320x240"), 0) << stderr_;
    png_image image{};
    // libpng's simplified API needs a zeroed structure with the version set before reading begins.
    // That call reads the header, enough for the size; the pixels are never decoded, and
    // png_image_free drops the unfinished read.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir_ + "/s.png").c_str()));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 240u);
    png_image_free(&image);
    const std::string json = ReadAll(dir_ + "/s.json");
    // The quotes and colon make each string match a key rather than a value; nesting and order are
    // not checked.
    for (const char* key : {"\"settings\":", "\"windows\":", "\"input\":", "\"list\":", "\"view\":",
                            "\"keyboard\":", "\"messages\":", "\"shell\":", "\"_InputWin\":",
                            "\"_ListWin\":", "\"_ViewWin\":", "\"_KBWin\":", "\"LEXIVANT\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

// Uses no fixture, so it runs without a device folder. A missing folder also exits with 1, so the
// mention of --headless is what shows that the display check spoke.
TEST(HostCommandLineTest, WindowModeWithoutDisplaySaysSoInOneLineAndNamesTheHeadlessCommand) {
    TempDir dir;
    const std::string out = dir.File("out.txt");
    const int rc = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + kBinary +
                                " --device /nonexistent 2> " + out + " >/dev/null")
                                   .c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    const std::string text = ReadAll(out);
    EXPECT_EQ(Lines(text), 1u) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

// An X server that takes the connection and never answers: the start gives up in bounded time.
TEST(HostCommandLineTest, AnXServerThatNeverAnswersEndsTheStartWithOne) {
    // Close-on-exec keeps the started program from inheriting the listening socket.
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, so the kernel picks a free one, which getsockname then reads
    // back.
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections for a listening socket by itself; as nothing calls accept
    // or writes, the client connects and then waits for a reply.
    ASSERT_EQ(listen(server, 8), 0);
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    // Display N over TCP is port 6000 + N, so port 40123 is reached as display 34123.
    if (port <= 6000) GTEST_SKIP() << "port " << port << " is no X display number";

    TempDir dir;
    const std::string out = dir.File("out.txt");
    const auto start = std::chrono::steady_clock::now();
    // The 60-second timeout lies above the 30-second limit checked below, so a hang ends the test
    // with a failure instead of blocking it.
    const int rc =
        std::system(("env -u WAYLAND_DISPLAY DISPLAY=127.0.0.1:" + std::to_string(port - 6000) +
                     " timeout 60 " + kBinary + " --device /nonexistent 2> " + out + " >/dev/null")
                        .c_str());
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    // The socket stays open until the run is over; closed earlier, the connection would be refused
    // rather than left unanswered.
    close(server);
    const std::string text = ReadAll(out);
    // Without SDL the start fails before it can try the display, so the result would say nothing
    // about the wait.
    if (text.find("cannot load the SDL library") != std::string::npos)
        GTEST_SKIP() << "no SDL library: " << text;
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1) << text;
    EXPECT_LT(seconds, 30);
    EXPECT_NE(text.find("does not answer"), std::string::npos) << text;
    EXPECT_EQ(Lines(text), 1u) << text;
}

}  // namespace
