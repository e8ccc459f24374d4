// The lexivant executable run headless against a built device folder.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

const std::string kBinary = std::string(LEXIVANT_BIN_DIR) + "/lexivant";
const std::string kDevice = std::string(LEXIVANT_DEVICE_ROOT) + "/english";

class HeadlessBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDevice + "/Lexivant.dic"))
            GTEST_SKIP() << "no device folder at " << kDevice;
        dir_ = scratch_.path();
    }
    // Runs a script; returns the exit status and keeps standard error.
    int Run(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir_ + "/script.txt") << script;
        std::string command = kBinary + " --headless --device " + kDevice + " " + extra +
                              " --script " + dir_ + "/script.txt 2> " + dir_ + "/stderr.txt";
        int status = std::system(command.c_str());
        std::ifstream in(dir_ + "/stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        stderr_ = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    TempDir scratch_;
    std::string dir_;
    std::string stderr_;
};

TEST_F(HeadlessBinaryTest, MalformedLineStopsTheRunWithExitTwoNamingTheLine) {
    EXPECT_EQ(Run("# comment\ntype a\nshot " + dir_ + "/before.png\nwarp 1 2\nshot " + dir_ +
                  "/after.png\n"),
              2);
    EXPECT_NE(stderr_.find("line 4"), std::string::npos) << stderr_;
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/before.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/after.png"));
}

TEST_F(HeadlessBinaryTest, ShotAndStateAreWrittenAtTheScreenSize) {
    EXPECT_EQ(Run("shot " + dir_ + "/s.png\nstate " + dir_ + "/s.json\nquit\n", "--screen 320x240"),
              0)
        << stderr_;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir_ + "/s.png").c_str()));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 240u);
    png_image_free(&image);
    std::ifstream in(dir_ + "/s.json");
    std::stringstream s;
    s << in.rdbuf();
    const std::string json = s.str();
    for (const char* key : {"\"settings\":", "\"windows\":", "\"input\":", "\"list\":", "\"view\":",
                            "\"keyboard\":", "\"messages\":", "\"shell\":", "\"_InputWin\":",
                            "\"_ListWin\":", "\"_ViewWin\":", "\"_KBWin\":", "\"LEXIVANT\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

TEST_F(HeadlessBinaryTest, MissingDeviceFolderShowsTheMessageAndExitsZero) {
    std::ofstream(dir_ + "/script.txt") << "quit\n";
    std::string command = kBinary + " --headless --device " + dir_ + "/none --script " + dir_ +
                          "/script.txt 2> " + dir_ + "/stderr.txt";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir_ + "/stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_NE(s.str().find("Lexivant Error: Can't open Lexivant.dic"), std::string::npos)
        << s.str();
}

TEST(HostCommandLineTest, WindowModeWithoutDisplaySaysSoAndNamesTheHeadlessCommand) {
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + kBinary +
        " --device /nonexistent 2>&1 >/dev/null | head -c 2000 > /tmp/lexivant-nodisplay-" +
        std::to_string(getpid());
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in("/tmp/lexivant-nodisplay-" + std::to_string(getpid()));
    std::stringstream s;
    s << in.rdbuf();
    std::remove(("/tmp/lexivant-nodisplay-" + std::to_string(getpid())).c_str());
    const std::string out = s.str();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    int rc = std::system(
        ("env -u DISPLAY -u WAYLAND_DISPLAY " + kBinary + " --device /nonexistent 2>/dev/null")
            .c_str());
    EXPECT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    rc = std::system((kBinary + " --bogus 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2);
}

}  // namespace
