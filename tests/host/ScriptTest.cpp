#include <gtest/gtest.h>

#include <sstream>

#include "host/HeadlessRunner.h"
#include "host/HostOptions.h"
#include "host/Script.h"
#include "platform/Host.h"

namespace {

using Kind = ScriptCommand::Kind;

struct Good {
    const char* line;
    Kind kind;
    unsigned virtualKey;
    int x, y;
    const char* file;
};

TEST(ScriptTest, ParsesEveryCommand) {
    const Good cases[] = {
        {"", Kind::None, 0, 0, 0, ""},
        {"   # a comment", Kind::None, 0, 0, 0, ""},
        {"key Up", Kind::Key, VK_UP, 0, 0, ""},
        {"key pagedown", Kind::Key, VK_NEXT, 0, 0, ""},
        {"key Backspace\r", Kind::Key, VK_BACK, 0, 0, ""},
        {"key 0x2e", Kind::Key, VK_DELETE, 0, 0, ""},
        {"key 41", Kind::Key, 0x41, 0, 0, ""},
        {"ctrl q", Kind::Ctrl, 'Q', 0, 0, ""},
        {"tap 120 300", Kind::Tap, 0, 120, 300, ""},
        {"down 0 0", Kind::Down, 0, 0, 0, ""},
        {"up 5 6", Kind::Up, 0, 5, 6, ""},
        {"shot out/first screen.png", Kind::Shot, 0, 0, 0, "out/first screen.png"},
        {"state s.json  ", Kind::State, 0, 0, 0, "s.json"},
        {"quit", Kind::Quit, 0, 0, 0, ""},
    };
    for (const Good& c : cases) {
        ScriptCommand cmd;
        std::string error;
        ASSERT_TRUE(ParseScriptLine(c.line, &cmd, &error)) << c.line << ": " << error;
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.virtualKey, c.virtualKey) << c.line;
        EXPECT_EQ(cmd.x, c.x) << c.line;
        EXPECT_EQ(cmd.y, c.y) << c.line;
        EXPECT_EQ(cmd.file, c.file) << c.line;
    }
}

TEST(ScriptTest, TypeKeepsItsTextVerbatimAsUtf16AndBytesAreHex) {
    ScriptCommand cmd;
    std::string error;
    ASSERT_TRUE(ParseScriptLine("type C# \xe4\xb8\xad\xf0\x9f\x98\x80", &cmd, &error));
    EXPECT_EQ(cmd.kind, Kind::Type);
    EXPECT_EQ(cmd.text, u"C# \u4e2d\U0001F600");  // '#' inside the text is not a comment
    // Malformed UTF-8 (here an overlong '/') is refused with the column it starts at.
    EXPECT_FALSE(ParseScriptLine("  type ab\xC0\xAF", &cmd, &error));
    EXPECT_EQ(error, "type text is not UTF-8 at column 10");
    ASSERT_TRUE(ParseScriptLine("bytes a7a1 41", &cmd, &error));
    EXPECT_EQ(cmd.bytes, (std::vector<uint8_t>{0xA7, 0xA1, 0x41}));
}

TEST(ScriptTest, RefusesMalformedLines) {
    const char* bad[] = {"type",      "type \xff", "bytes",     "bytes abc", "bytes zz", "key",
                         "key Hyper", "key 100",   "key 0",     "ctrl",      "ctrl ab",  "ctrl 1",
                         "tap 1",     "tap 1 2 3", "tap -1 2",  "tap x 2",   "shot",     "state   ",
                         "quit now",  "jump 1 2",  "Type hello"};
    for (const char* line : bad) {
        ScriptCommand cmd;
        std::string error;
        EXPECT_FALSE(ParseScriptLine(line, &cmd, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(ScriptTest, RunnerStopsAtTheMalformedLineAndNamesIt) {
    platform::ResetPlatform();
    std::istringstream script("# start\n\nkey Up\nfly away\nkey Down\n");
    HeadlessRunner runner(script);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(runner.Step());   // key Up
    EXPECT_FALSE(runner.Step());  // line 4
    EXPECT_FALSE(runner.Step());  // stays stopped
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(runner.LineNumber(), 4);
    EXPECT_NE(err.find("line 4"), std::string::npos) << err;
    EXPECT_NE(err.find("fly away"), std::string::npos) << err;
}

TEST(ScriptTest, RunnerEndsCleanlyAtQuitAndAtTheEnd) {
    std::istringstream quit("key Up\nquit\nfly away\n");
    HeadlessRunner a(quit);
    EXPECT_TRUE(a.Step());
    EXPECT_FALSE(a.Step());
    EXPECT_FALSE(a.Failed());  // nothing after quit is read
    std::istringstream end("key Up\n");
    HeadlessRunner b(end);
    EXPECT_TRUE(b.Step());
    EXPECT_FALSE(b.Step());
    EXPECT_FALSE(b.Failed());
}

TEST(HostOptionsTest, ParsesBothModesAndRefusesTheRest) {
    HostOptions o;
    std::string error;
    const char* window[] = {"lexivant", "--device", "d", "--screen", "320x240", "--scale", "3"};
    ASSERT_TRUE(ParseHostOptions(7, window, &o, &error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.device, "d");
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 240);
    EXPECT_EQ(o.scale, 3);
    HostOptions h;
    const char* headless[] = {"lexivant", "--headless", "--script", "-"};
    ASSERT_TRUE(ParseHostOptions(4, headless, &h, &error)) << error;
    EXPECT_TRUE(h.headless);
    EXPECT_EQ(h.script, "-");
    EXPECT_EQ(h.device, "build/device/english");
    EXPECT_EQ(h.width, 240);

    const std::vector<std::vector<const char*>> bad = {
        {"lexivant", "--headless"},      {"lexivant", "--script", "s.txt"},
        {"lexivant", "--screen", "240"}, {"lexivant", "--screen", "10x10"},
        {"lexivant", "--scale", "0"},    {"lexivant", "--device"},
        {"lexivant", "--frobnicate"},
    };
    for (const auto& args : bad) {
        HostOptions x;
        EXPECT_FALSE(ParseHostOptions(static_cast<int>(args.size()), args.data(), &x, &error))
            << args.back();
    }
}

}  // namespace
