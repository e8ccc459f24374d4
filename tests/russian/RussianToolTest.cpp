// The lexivant-russian builder: what it refuses, and the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "russian/GrammarTable.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kTool = std::string(LEXIVANT_BIN_DIR) + "/lexivant-russian";

// std::system returns a wait status, so the exit code has to be unpacked; anything but a normal
// exit gives -1, which matches no code expected below. The arguments reach the shell unquoted, so
// paths in them must not contain spaces.
int RunTool(const std::string& arguments) {
    int status = std::system((kTool + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class RussianTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "lexivant-russian not built";
    }
    int Grammar(const std::string& source) {
        dir.Write("grammar.txt", source);
        return RunTool("grammar " + dir.File("grammar.txt") + " -o " + dir.File("out.dic"));
    }
    TempDir dir;
};

}  // namespace

TEST_F(RussianTool, RefusesCodesAndDescriptionsThatDoNotFit) {
    struct Case {
        const char* name;
        std::string source;
    };
    // Sizes count GB2312 bytes, two for each Chinese character. "abcdefghij" with nine characters
    // takes 10 + 1 + 18 = 29 bytes, one too many; fourteen characters take 28, over the 26 left
    // beside a one-letter code and its space.
    const Case cases[] = {
        {"description with a space", "m 阳 性\n"},
        {"no description", "m\n"},
        {"code too long", std::string(28, 'x') + " 阳\n"},
        {"code and description over 28 bytes", "abcdefghij 一二三四五六七八九\n"},
        {"description over 26 bytes", "a 一二三四五六七八九十一二三四\n"},
        {"comma in the code", "m,f 阳性\n"},
        {"code given twice", "m 阳性\nm 阴性\n"},
        {"description not in GB2312", "m \xF0\x9F\x98\x80\n"},
        {"code not ASCII", "\xD0\xBC 阳性\n"},
    };
    for (const Case& c : cases) {
        // The cases share one output name, so a file left by an earlier case would be blamed on
        // this one.
        std::filesystem::remove(dir.File("out.dic"));
        EXPECT_EQ(Grammar(c.source), 1) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.dic"))) << c.name;
    }
    EXPECT_EQ(RunTool("grammar"), 2);
}

TEST_F(RussianTool, WritesTheRecordsTheTableReads) {
    // The longest pair that fits: 9 bytes of code, a space, 18 bytes of description.
    ASSERT_EQ(Grammar("# comment\n\nm   阳性   # gender\nabcdefghi 一二三四五六七八九\n"), 0);
    std::string bytes = ReadAll(dir.File("out.dic"));
    // One header record and one for each of the two codes; the comment and the blank line produce
    // none.
    ASSERT_EQ(bytes.size(), 3u * 28);
    EXPECT_EQ(bytes.substr(0, 16), "[GRAMMAR-NUMS] 2");
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(bytes.substr(28, 6), std::string("m \xD1\xF4\xD0\xD4"));
    GrammarTable table;
    ASSERT_TRUE(table.Load(dir.WidePath("out.dic").c_str()));
    EXPECT_EQ(table.count, 2);
    // The answer follows the order asked, not the file's. The "abcdefghi" record is full, 9 + 1 +
    // 18 = 28 bytes with no terminating zero, so the description must end at the record's edge.
    EXPECT_EQ(std::string(table.Describe("abcdefghi,m")),
              "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5,"
              "\xD1\xF4\xD0\xD4");
}

TEST_F(RussianTool, LetterMapsAreCheckedLetterByLetter) {
    std::string cn = dir.File("CnRussian.txt"), uni = dir.File("UniRussian.txt");
    ASSERT_EQ(RunTool("letters --cn " + cn + " --uni " + uni), 0);
    EXPECT_EQ(ReadAll(cn).size(), 132u);
    EXPECT_EQ(ReadAll(uni).size(), 134u);
    EXPECT_EQ(RunTool("check-letters " + cn + " " + uni), 0);
    // Two letters swapped in one file only: the check names the disagreement.
    std::string swapped = ReadAll(cn);
    // GB2312 Cyrillic letters share the lead byte 0xA7, so exchanging the trail bytes of the first
    // two pairs exchanges the letters themselves.
    std::swap(swapped[1], swapped[3]);
    dir.Write("Swapped.txt", swapped);
    EXPECT_EQ(RunTool("check-letters " + dir.File("Swapped.txt") + " " + uni), 1);
    // 130 bytes are 65 whole pairs: the last letter is gone, but no pair is cut in half.
    dir.Write("Short.txt", ReadAll(cn).substr(0, 130));
    EXPECT_EQ(RunTool("check-letters " + dir.File("Short.txt") + " " + uni), 1);
}
