/*
 * Follows a headless script from bytes to steps. ScriptReader cuts its input into lines,
 * ParseScriptLine turns one line into a ScriptCommand or an error text, and HeadlessRunner carries
 * the commands out one Step at a time. Step returns false once the run is over, and Failed then
 * tells an error from a normal end. The last test covers the command-line options that choose
 * between window and headless mode.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/HeadlessRunner.h"
#include "host/HostOptions.h"
#include "host/Script.h"
#include "host/ScriptReader.h"
#include "platform/Host.h"
#include "tests/support/TempDir.h"

namespace {

using Kind = ScriptCommand::Kind;

// One script line and the command it must parse to. Fields the command does not use are expected
// to be zero or empty, so filling in a stray one fails too.
struct Good {
    const char* line;
    Kind kind;
    unsigned virtualKey;
    int x, y;
    const char* file;
};

TEST(ScriptTest, ParsesEveryCommand) {
    // A key given by number is hexadecimal with or without 0x, so 41 means 0x41. A trailing
    // carriage return or trailing spaces are dropped, but the space inside a file name is kept.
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
    // Columns count from 1 and include the indentation: two spaces, "type", a space and "ab" fill
    // columns 1 to 9, so the bad byte is at 10.
    EXPECT_EQ(error, "type text is not UTF-8 at column 10");
    // Digits pair up inside a group, and groups may be split by spaces: a7a1 gives two bytes and
    // 41 the third.
    ASSERT_TRUE(ParseScriptLine("bytes a7a1 41", &cmd, &error));
    EXPECT_EQ(cmd.bytes, (std::vector<uint8_t>{0xA7, 0xA1, 0x41}));
}

TEST(ScriptTest, RefusesMalformedLines) {
    // Some of these only just miss: "key 100" is 0x100, too big for one byte, and "bytes abc"
    // leaves half a byte over. "Type hello" fails because the command word must be in lower case.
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
    ScriptReader script("# start\n\nkey Up\nfly away " + std::string(5000, 'x') + "\nkey Down\n");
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
    EXPECT_LT(err.size(), 200u) << "the long line is shown cut";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(ScriptTest, RunnerEndsCleanlyAtQuitAndAtTheEnd) {
    ScriptReader quit("key Up\nquit\nfly away\n");
    HeadlessRunner a(quit);
    EXPECT_TRUE(a.Step());
    // The quit command itself makes Step return false, so it does not count as a step done.
    EXPECT_FALSE(a.Step());
    EXPECT_FALSE(a.Failed());  // nothing after quit is read
    // The last command has no newline after it and must still run.
    ScriptReader end("key Up");
    HeadlessRunner b(end);
    EXPECT_TRUE(b.Step());
    EXPECT_FALSE(b.Step());
    EXPECT_FALSE(b.Failed());
}

TEST(ScriptTest, RunnerDeliversTypedTextOneUnitAStep) {
    platform::ResetPlatform();
    ScriptReader script("type a\xE4\xB8\xAD\xF0\x9F\x98\x80\nbytes a7a1\nkey Up\n");
    HeadlessRunner runner(script);
    // Counts only the calls that delivered something; the final false at the end of the script is
    // left out.
    int steps = 0;
    while (runner.Step()) ++steps;
    // a, 中 and the two units of the emoji; the two bytes; the key.
    EXPECT_EQ(steps, 4 + 2 + 1);
    EXPECT_FALSE(runner.Failed());
    platform::ResetPlatform();
}

TEST(ScriptReaderTest, LinesUpToTheLimitAByteOrderMarkAtTheStartAndTheEnd) {
    std::string line;
    ScriptReader reader("\xEF\xBB\xBFtype a\r\n\xEF\xBB\xBFkey Up\n\nquit");
    // The mark is removed only at the very start of the input. The reader keeps the carriage
    // return, which is left for the parser to drop, and returns the blank line so that line
    // numbers stay right.
    const std::vector<std::string> expected = {"type a\r", "\xEF\xBB\xBFkey Up", "", "quit"};
    for (const std::string& want : expected) {
        ASSERT_EQ(reader.Next(&line), ScriptReader::Result::Line);
        EXPECT_EQ(line, want);
    }
    EXPECT_EQ(reader.Next(&line), ScriptReader::Result::End);
    EXPECT_EQ(reader.LineNumber(), 4);

    // The limit counts the bytes before the newline: exactly kLineLimit fits, and one more is too
    // long.
    const std::string longest(ScriptReader::kLineLimit, 'k');
    ScriptReader fits(longest + "\n" + longest + "k\nquit\n");
    ASSERT_EQ(fits.Next(&line), ScriptReader::Result::Line);
    EXPECT_EQ(line.size(), ScriptReader::kLineLimit);
    EXPECT_EQ(fits.Next(&line), ScriptReader::Result::TooLong);
    EXPECT_EQ(fits.LineNumber(), 2);
    EXPECT_EQ(fits.Next(&line), ScriptReader::Result::End) << "nothing is read after it";
}

TEST(ScriptReaderTest, AReadErrorIsAnErrorNotTheEnd) {
    TempDir dir;
    // A directory can be opened for reading, but read on it fails with EISDIR, which gives a read
    // error before any byte arrives.
    const int folder = open(dir.path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ScriptReader reader(folder);
    std::string line;
    EXPECT_EQ(reader.Next(&line), ScriptReader::Result::Error);
    EXPECT_FALSE(reader.ErrorText().empty());
    EXPECT_EQ(reader.Next(&line), ScriptReader::Result::Error) << "stays failed";
    close(folder);

    // The runner names the line and fails the run.
    ScriptReader again(open(dir.path().c_str(), O_RDONLY | O_CLOEXEC));
    HeadlessRunner runner(again);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(runner.Step());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(runner.Failed());
    EXPECT_NE(err.find("script line 1: cannot read the script"), std::string::npos) << err;
}

TEST(HostOptionsTest, ParsesBothModesAndRefusesTheRest) {
    HostOptions o;
    std::string error;
    // The program name comes first, as in argv, and is included in the count passed.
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
    EXPECT_EQ(h.device, "") << "the default folder is found from the executable";
    // No --screen was given, so this is the default width.
    EXPECT_EQ(h.width, 240);
    HostOptions small;
    const char* smallest[] = {"lexivant", "--screen", "240x240"};
    ASSERT_TRUE(ParseHostOptions(3, smallest, &small, &error)) << error;
    HostOptions tooSmall;
    // One pixel under the minimum on a single side is enough to be refused.
    const char* narrow[] = {"lexivant", "--screen", "239x320"};
    EXPECT_FALSE(ParseHostOptions(3, narrow, &tooSmall, &error));
    EXPECT_NE(error.find("at least 240x240"), std::string::npos) << error;

    // Headless mode and a script need each other, a screen needs both sides and each within range,
    // the scale cannot be 0, and an option must be known and carry its value.
    const std::vector<std::vector<const char*>> bad = {
        {"lexivant", "--headless"},          {"lexivant", "--script", "s.txt"},
        {"lexivant", "--screen", "240"},     {"lexivant", "--screen", "64x64"},
        {"lexivant", "--screen", "240x239"}, {"lexivant", "--screen", "4097x320"},
        {"lexivant", "--scale", "0"},        {"lexivant", "--device"},
        {"lexivant", "--frobnicate"},
    };
    for (const auto& args : bad) {
        HostOptions x;
        EXPECT_FALSE(ParseHostOptions(static_cast<int>(args.size()), args.data(), &x, &error))
            << args.back();
    }
}

}  // namespace
