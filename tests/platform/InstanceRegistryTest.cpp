// The registry of running programs: entries written and withdrawn with the windows, windows of
// other processes found and refused by every other call, stale entries cleaned up, foreground
// requests carried by a signal, and the checks on the registry's directory.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/InstanceRegistry.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Windows are found only among entries with this same scope, so the tests' own entries repeat it.
constexpr char kScope[] = "headless /device/english";

// Writes an entry as the registry expects it: a fixed first line, then one field a line in this
// order, each ended by a line break. The tests damage or alter this text to make entries that must
// be passed over.
std::string Entry(pid_t pid, uint64_t start, uintptr_t handle, const std::string& scope,
                  const std::string& cls, const std::string& title) {
    std::ostringstream s;
    s << "lexivant-window 1\npid " << pid << "\nstart " << start << "\nhandle " << handle
      << "\nscope " << scope << "\nclass " << cls << "\ntitle " << title << "\n";
    return s.str();
}

// A process that lives until killed, to stand for another running program.
pid_t StartSleeper() {
    pid_t pid = fork();
    if (pid == 0) {
        // The sleep ends by itself after a minute, so a test that fails before Stop leaves no
        // lasting process.
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        // _exit keeps the child from running the test program's exit handlers and from flushing
        // its copied buffers.
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    // Without this wait the killed child would remain as a zombie, its pid still taken, and would
    // not count as gone.
    waitpid(pid, nullptr, 0);
}

class InstanceRegistryTest : public PlatformTest {
protected:
    void SetUp() override {
        // The platform is set up first; the registry is then switched on in a directory of the
        // test's own.
        PlatformTest::SetUp();
        dir_ = scratch_.path();
        std::string error;
        ASSERT_TRUE(platform::EnableInstanceRegistry(dir_, kScope, &error)) << error;
    }
    void Put(const std::string& name, const std::string& text) {
        // The stream is closed at the end of this statement, so the entry is complete before the
        // next call looks for it.
        std::ofstream(dir_ + "/" + name) << text;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
        // A directory is listed in no particular order, so names are sorted to compare.
        std::sort(out.begin(), out.end());
        return out;
    }
    TempDir scratch_;
    std::string dir_;
};

TEST_F(InstanceRegistryTest, TopLevelProgramWindowsArePublishedUntilDestroyedOrReset) {
    HWND hidden = TopLevel(u"松涛 title", 0);  // published shown or not
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(Child(hidden, 0, 0, 10, 10), nullptr);  // children are not
    auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(dir_ + "/" + files[0]);
    std::stringstream text;
    text << in.rdbuf();
    // The line breaks on both sides keep a pid such as 12 from matching 123.
    EXPECT_NE(text.str().find("\npid " + std::to_string(getpid()) + "\n"), std::string::npos);
    EXPECT_NE(text.str().find("\nclass Recording\ntitle 松涛 title\n"), std::string::npos)
        << text.str();
    DestroyWindow(hidden);
    EXPECT_TRUE(Files().empty());

    ASSERT_NE(TopLevel(), nullptr);
    EXPECT_EQ(Files().size(), 1u);
    // The window is not destroyed by the test here: the reset has to withdraw its entry.
    platform::ResetPlatform();
    EXPECT_TRUE(Files().empty());
}

TEST_F(InstanceRegistryTest, AnotherProcessWindowIsFoundButRefusedByEveryOtherCall) {
    pid_t other = StartSleeper();
    ASSERT_GT(other, 0);
    // The pid and the start time together identify a process, so both must be those of the live
    // one.
    Put("w-other", Entry(other, platform::ProcessStartTime(other), 0x110001000000010, kScope,
                         "LEXIVANT", "Title"));
    Put("w-elsewhere", Entry(other, 0, 0x20, "window x::0 /device/english", "LEXIVANT", "Else"));

    // The class is matched without regard to case, and a null class, as below, matches any.
    HWND remote = FindWindowW(u"lexivant", u"Title");
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"Title"), remote);
    EXPECT_EQ(FindWindowW(u"LEXIVANT", u"Other"), nullptr);
    EXPECT_EQ(FindWindowW(u"LEXIVANT", u"Else"), nullptr);  // another scope
    EXPECT_TRUE(IsWindow(remote));
    RECT r{};
    WCHAR text[8] = {};
    EXPECT_FALSE(GetWindowRect(remote, &r));
    EXPECT_FALSE(ShowWindow(remote, SW_SHOW));
    EXPECT_FALSE(MoveWindow(remote, 0, 0, 5, 5, TRUE));
    EXPECT_EQ(GetWindowTextW(remote, text, 8), 0);
    EXPECT_FALSE(PostMessageW(remote, WM_CLOSE, 0, 0));
    EXPECT_FALSE(DestroyWindow(remote));
    // The refused DestroyWindow has left the other program's window in place.
    EXPECT_TRUE(IsWindow(remote));

    // A window of this process of that class and title wins over the other process's.
    WNDCLASSW wc{};
    wc.lpfnWndProc = CALLBACK_Recording;
    wc.lpszClassName = u"LEXIVANT";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND own = CreateWindowExW(0, u"LEXIVANT", u"Title", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    EXPECT_EQ(FindWindowW(u"LEXIVANT", u"Title"), own);
    // With its own window gone, the last search can only be answered by the other process's entry.
    DestroyWindow(own);

    Stop(other);
    // The process is checked again at each call; a handle found earlier does not stay valid.
    EXPECT_FALSE(IsWindow(remote));
    EXPECT_EQ(FindWindowW(u"LEXIVANT", u"Title"), nullptr);
    EXPECT_FALSE(SetForegroundWindow(remote));
}

TEST_F(InstanceRegistryTest, StaleEntriesAreIgnoredAndOnlyThoseOfEndedProcessesRemoved) {
    pid_t ended = StartSleeper();
    Stop(ended);
    pid_t alive = StartSleeper();
    const uint64_t aliveStart = platform::ProcessStartTime(alive);
    ASSERT_NE(aliveStart, 0u);
    const std::string self =
        Entry(getpid(), platform::ProcessStartTime(getpid()), 0x10, kScope, "LEXIVANT", "T");
    // The start time is of no matter here, since no process has this pid any longer.
    Put("w-ended", Entry(ended, aliveStart, 0x10, kScope, "LEXIVANT", "T"));
    // The pid is alive but started at another time, so it now belongs to a different program.
    Put("w-reused", Entry(alive, aliveStart + 1, 0x10, kScope, "LEXIVANT", "T"));  // pid reused
    // Written where /proc could not be read: nothing proves the pid is still that program's.
    Put("w-unproven", Entry(alive, 0, 0x10, kScope, "LEXIVANT", "T"));
    Put("w-half", self.substr(0, self.size() - 1));  // no final line break
    Put("w-bad", Entry(alive, aliveStart, 0x10, kScope, "LEXIVANT", "T") + "extra\n");
    Put("w-self", self);  // this process's windows are found in-process only
    fs::create_symlink(dir_ + "/w-self", dir_ + "/w-link");
    EXPECT_EQ(FindWindowW(u"LEXIVANT", u"T"), nullptr);
    // The three entries that no live process can be shown to own are removed. Malformed ones, the
    // link and this process's own are passed over but left.
    EXPECT_EQ(Files(), (std::vector<std::string>{"w-bad", "w-half", "w-link", "w-self"}));
    Stop(alive);
}

TEST_F(InstanceRegistryTest, ForegroundRequestCarriesTheWindowToTheOwningProcess) {
    // The other process: waits for the request and hands back the value it carried.
    sigset_t usr1, old;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    // Blocked before the fork, so the child inherits it: a signal that comes before the child
    // waits stays pending instead of ending it.
    sigprocmask(SIG_BLOCK, &usr1, &old);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t other = fork();
    if (other == 0) {
        // The wait is bounded; when it runs out the child sends 0, and the comparison below fails
        // instead of the test hanging.
        timespec limit{20, 0};
        siginfo_t info{};
        uintptr_t got = sigtimedwait(&usr1, &info, &limit) == SIGUSR1
                            ? reinterpret_cast<uintptr_t>(info.si_value.sival_ptr)
                            : 0;
        (void)!write(fds[1], &got, sizeof got);
        _exit(0);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    // With the parent's writing end closed, a child that dies early makes the read below return 0
    // instead of blocking for ever.
    close(fds[1]);
    Put("w-other", Entry(other, platform::ProcessStartTime(other), 0x110001000000010, kScope,
                         "LEXIVANT", "T"));
    HWND remote = FindWindowW(u"LEXIVANT", u"T");
    ASSERT_NE(remote, nullptr);
    // The low bit does not change which window is meant: what arrives is the handle from the
    // entry, with that bit clear.
    EXPECT_TRUE(
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(remote) | 1)));
    uintptr_t got = 0;
    EXPECT_EQ(read(fds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
    EXPECT_EQ(got, uintptr_t{0x110001000000010});
    close(fds[0]);
    waitpid(other, nullptr, 0);
}

TEST_F(InstanceRegistryTest, AnsweringARequestActivatesTheAskedWindowAndLeavesTheProcessRunning) {
    HWND first = TopLevel(u"first");
    HWND second = TopLevel(u"second");
    ASSERT_NE(second, nullptr);
    // With nothing asked for, the call returns false at once.
    EXPECT_FALSE(platform::ServeForegroundRequests());
    // Drops the messages from creating the windows, so that only those caused by the request are
    // counted.
    Log().clear();
    sigval value{};
    value.sival_ptr = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(first) | 1);
    ASSERT_EQ(sigqueue(getpid(), SIGUSR1, value), 0);  // would end the process unanswered
    EXPECT_TRUE(platform::ServeForegroundRequests());
    std::vector<UINT> got = MessagesTo(first);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], static_cast<UINT>(WM_ACTIVATE));
    // A request is served once and then used up.
    EXPECT_FALSE(platform::ServeForegroundRequests());
}

TEST(RuntimeDirectoryTest, OnlyAPrivateDirectoryOfThisUserIsUsed) {
    TempDir scratch;
    const std::string base = scratch.path();
    fs::create_directory(base + "/open");
    // The mode is set separately because the umask can take bits away when a directory is made.
    chmod((base + "/open").c_str(), 0777);
    fs::create_directory(base + "/target");
    chmod((base + "/target").c_str(), 0700);
    fs::create_symlink(base + "/target", base + "/link");
    std::ofstream(base + "/file") << "x";
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {{"fresh", true}, {"target", true}, {"open", false},
                 {"link", false}, {"file", false},  {"missing/deeper", false}};
    for (const Case& c : cases) {
        std::string error;
        int fd = platform::OpenRuntimeDirectory(base + "/" + c.name, &error);
        EXPECT_EQ(fd >= 0, c.accepted) << c.name << ": " << error;
        if (fd >= 0) close(fd);
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
    struct stat st {};
    ASSERT_EQ(stat((base + "/fresh").c_str(), &st), 0);
    // A directory made by the call is open to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Only root can give a directory away. Its mode of 0700 is in order, so the owner is the sole
    // ground for refusal.
    if (geteuid() == 0) {  // a directory another user owns, as one planted in a shared /tmp
        fs::create_directory(base + "/theirs");
        chmod((base + "/theirs").c_str(), 0700);
        ASSERT_EQ(chown((base + "/theirs").c_str(), 65534, 65534), 0);
        std::string error;
        EXPECT_LT(platform::OpenRuntimeDirectory(base + "/theirs", &error), 0);
    }
}

TEST(RuntimeDirectoryTest, DefaultFollowsTheEnvironment) {
    const char* saved = std::getenv("LEXIVANT_RUNTIME_DIR");
    // The values are copied because changing the environment may invalidate the pointers; after
    // that, the pointers only tell whether a variable was set.
    const std::string keep = saved ? saved : "";
    const char* savedXdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string keepXdg = savedXdg ? savedXdg : "";
    setenv("LEXIVANT_RUNTIME_DIR", "/somewhere/own", 1);
    EXPECT_EQ(platform::DefaultRuntimeDirectory(), "/somewhere/own");
    // Each source is removed to reach the next: the program's own variable is used as it stands,
    // the XDG one gets a subfolder, and the last resort carries the user id.
    unsetenv("LEXIVANT_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
    EXPECT_EQ(platform::DefaultRuntimeDirectory(), "/run/user/7/lexivant");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::DefaultRuntimeDirectory(), "/tmp/lexivant-" + std::to_string(geteuid()));
    // The checks above are EXPECTs, so this point is reached even when one fails. A variable that
    // was unset stays unset.
    if (saved) setenv("LEXIVANT_RUNTIME_DIR", keep.c_str(), 1);
    if (savedXdg) setenv("XDG_RUNTIME_DIR", keepXdg.c_str(), 1);
}

}  // namespace
