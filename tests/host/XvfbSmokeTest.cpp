// The window mode under a private X server: the device screen appears in a real window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

const std::string kBinary = std::string(LEXIVANT_BIN_DIR) + "/lexivant";
const std::string kDevice = std::string(LEXIVANT_DEVICE_ROOT) + "/english";

// The shell's `command -v` exits with 0 only when it finds the name. The name goes into the
// command unquoted, so it must be a plain word.
bool OnPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns the child's pid to the parent, or -1 when fork fails; the child never returns from here.
// An empty display leaves DISPLAY as inherited.
pid_t Spawn(const std::vector<std::string>& args, const std::string& display) {
    pid_t pid = fork();
    if (pid == 0) {
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        // The pointers borrow from the strings in `args`, which live in the child's copy of memory
        // until the exec; execvp needs the closing null.
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execvp(argv[0], argv.data());
        // Reached only when the exec fails. `_exit` keeps the child from running on as a second
        // test runner or flushing its copy of the stdio buffers; WaitFor then reports 127.
        _exit(127);
    }
    return pid;
}

// Waits for a child to end; its exit status, or -1 after the timeout.
int WaitFor(pid_t pid, int milliseconds) {
    // The first poll comes before any sleep, so a timeout of 0 is a single check; 40 polls at 0,
    // 20 and 40 ms. A successful poll reaps the child, so its status can be had only once. Death
    // by a signal gives 128 plus its number: 143 for SIGTERM.
    for (int waited = 0;; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (waited >= milliseconds) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Each char passes through uint8_t so that bytes from 0x80 up are not sign-extended over the
// others. The caller makes sure that `at + 3` is inside the string.
uint32_t Big32(const std::string& d, size_t at) {
    return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
           (uint32_t(uint8_t(d[at + 2])) << 8) | uint8_t(d[at + 3]);
}

// Distinct pixel values in a ZPixmap dump of xwd (24 or 32 bits a pixel); 0 when the dump is
// not one.
size_t DistinctColours(const std::string& xwd) {
    // The fixed part of an xwd header is 100 bytes, which covers each field read below; an empty
    // capture ends here too.
    if (xwd.size() < 100) return 0;
    const uint32_t headerSize = Big32(xwd, 0), format = Big32(xwd, 8), width = Big32(xwd, 16),
                   height = Big32(xwd, 20), bytesPerLine = Big32(xwd, 48), colours = Big32(xwd, 76);
    // Format 2 is ZPixmap. The width is tested before it divides.
    if (format != 2 || width == 0 || bytesPerLine / width < 3) return 0;
    const size_t step = bytesPerLine / width;
    // The pixels follow the header and the colour table, 12 bytes an entry. The sums are made in
    // size_t so that large header values do not wrap at 32 bits.
    const size_t data = size_t{headerSize} + size_t{colours} * 12;
    if (data + size_t{bytesPerLine} * height > xwd.size()) return 0;
    std::set<uint32_t> seen;
    // Every second row and column is enough to tell a drawn screen from a blank one. The shift
    // keeps a pixel's first three bytes: at 3 bytes a pixel the fourth one read belongs to its
    // neighbour and would split one colour into several.
    for (uint32_t y = 0; y < height; y += 2)
        for (uint32_t x = 0; x < width; x += 2)
            seen.insert(Big32(xwd, data + size_t{y} * bytesPerLine + x * step) >> 8);
    return seen.size();
}

// Gives the whole dump as bytes, or an empty string when xwd fails, which DistinctColours counts
// as 0. Each call writes over the same file, so callers compare the returned strings.
std::string Capture(const std::string& display, const std::string& file) {
    std::string command = "xwd -root -silent -display " + display + " -out " + file;
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(XvfbSmokeTest, WindowModeShowsTheDeviceScreenAndEndsWhenClosed) {
    if (!OnPath("Xvfb") || !OnPath("xwd") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb, xwd or xdotool not installed";
    if (!std::filesystem::exists(kDevice + "/Lexivant.dic"))
        GTEST_SKIP() << "no device folder at " << kDevice;
    // Starting from the pid keeps parallel runs apart: pid 1234 starts at 90 + 34 = 124. Numbers
    // with a lock file or a socket are passed over.
    int number = 90 + getpid() % 400;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    const std::string display = ":" + std::to_string(number);
    pid_t server = Spawn({"Xvfb", display, "-screen", "0", "640x800x24", "-nolisten", "tcp"}, "");
    ASSERT_GT(server, 0);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // Waits up to 5 seconds (250 times 20 ms), since clients can connect only once the socket is
    // there.
    for (int i = 0; i < 250 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    TempDir scratch;
    const std::string dump = scratch.File("root.xwd");
    // Taken before the program starts, as the measure of an empty screen.
    const size_t blank = DistinctColours(Capture(display, dump));
    pid_t program = Spawn({kBinary, "--device", kDevice, "--scale", "2"}, display);
    size_t colours = 0, bytes = 0;
    int exited = -1;
    // The colour count is tested before WaitFor, so polling stops as soon as the screen is drawn,
    // and `exited` stays -1 while the program runs.
    for (int i = 0; i < 100 && colours < 4 && (exited = WaitFor(program, 0)) < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string shot = Capture(display, dump);
        bytes = shot.size();
        colours = DistinctColours(shot);
    }
    EXPECT_LE(blank, 1u);  // the empty server's root is one colour
    EXPECT_EQ(exited, -1) << "the window mode ended by itself";
    EXPECT_GE(colours, 4u) << bytes << " bytes captured";  // bars, panes and text
    if (exited >= 0) GTEST_FAIL() << "exit status " << exited;

    // Keys and clicks reach the program: typing changes the screen (the line, the list, the
    // entry), and a click on the direction button changes it again.
    const std::string before = Capture(display, dump);
    const std::string xdo = "DISPLAY=" + display + " xdotool ";
    // This is shell text, not a window id: the search runs anew in each command that holds it.
    const std::string window = "$(" + xdo + "search --name Lexivant | head -n 1)";
    // The focus comes first because xdotool types into whichever window has it.
    ASSERT_EQ(std::system((xdo + "windowfocus --sync " + window + " >/dev/null 2>&1 && " + xdo +
                           "type --delay 30 hello")
                              .c_str()),
              0);
    std::string typed;
    for (int i = 0; i < 50 && (typed = Capture(display, dump)) == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(typed, before) << "typing changed nothing on the screen";
    // The direction button is the input line's first 32 pixels: device (16, 37), at scale 2.
    ASSERT_EQ(std::system((xdo + "mousemove --window " + window + " 32 74 click 1").c_str()), 0);
    std::string clicked;
    for (int i = 0; i < 50 && (clicked = Capture(display, dump)) == typed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(clicked, typed) << "the click changed nothing on the screen";

    // A terminated window closes the way the shell closes the program.
    kill(program, SIGTERM);
    int status = WaitFor(program, 10000);
    // A program that ignores SIGTERM is killed and reaped, but `status` stays -1, so the check
    // below still fails.
    if (status < 0) kill(program, SIGKILL), WaitFor(program, 2000);
    EXPECT_EQ(status, 0);
    // The server goes last, so that the program has its display while it closes.
    kill(server, SIGTERM);
    WaitFor(server, 5000);
}

}  // namespace
