// Every data builder alike: its output appears whole or not at all, through a file of its own
// (a planted symlink is never written through), and its text source is read one way: a
// byte-order mark skipped, malformed UTF-8 refused with the line and byte, anything but a
// regular file refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// needs the file to exist must check that as well.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tool(const std::string& name) {
    return std::string(LEXIVANT_BIN_DIR) + "/" + name;
}

std::string Source(const std::string& relative) {
    return Slurp(std::string(LEXIVANT_SOURCE_DIR) + "/" + relative);
}

// One row per tool, so that each test can run the same checks on all of them. The function hides
// how the command lines differ: some take the output after -o, others as the last argument.
struct Builder {
    const char* name;
    std::string source;  // a text the builder accepts, whose first line may be a comment
    // The command line, given the source file and the output file.
    std::string (*command)(const std::string& source, const std::string& output);
};

std::vector<Builder> Builders() {
    return {
        {"lexivant-dict", "# a headword\tand its body\napple\tbody\n",
         [](const std::string& s, const std::string& o) {
             return Tool("lexivant-dict") +
                    " build --source tsv --signature TAVIRONEC-Lexivant -o " + o + " " + s;
         }},
        {"lexivant-font", "# one glyph\n4E00:" + std::string(64, 'F') + "\n",
         [](const std::string& s, const std::string& o) {
             return Tool("lexivant-font") + " build --grid gb2312 --hex " + s + " -o " + o;
         }},
        {"lexivant-kbd", Source("data/keyboard/english.layout"),
         [](const std::string& s, const std::string& o) {
             return Tool("lexivant-kbd") + " build " + s + " " + o;
         }},
        {"lexivant-ime", Source("data/ime/japanese-kana.tsv"),
         [](const std::string& s, const std::string& o) {
             return Tool("lexivant-ime") + " japanese " + s + " " + o;
         }},
        {"lexivant-russian", "# code description\nm \xE9\x98\xB3\xE6\x80\xA7\n",
         [](const std::string& s, const std::string& o) {
             return Tool("lexivant-russian") + " grammar " + s + " -o " + o;
         }},
    };
}

class BuilderFilesTest : public ::testing::Test {
protected:
    // Returns the exit code and leaves the error output in err_, replaced on each call. The
    // command goes to the shell unquoted, so its paths must not contain spaces.
    int Run(const std::string& command) {
        // A tool that hangs is ended after 60 seconds, and timeout then exits with 124, which
        // matches neither the 0 nor the 1 that the tests expect.
        const int status = std::system(
            ("timeout 60 " + command + " >/dev/null 2>" + dir_.File("err.txt")).c_str());
        err_ = Slurp(dir_.File("err.txt"));
        // Removed at once, so that Names() lists only what the test and the builder left in the
        // folder.
        fs::remove(dir_.File("err.txt"));
        // Death by a signal is reported as 128 plus its number, as shells do, so it cannot be
        // mistaken for an ordinary refusal with 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        // A directory is listed in no particular order; sorting allows a comparison with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir dir_;
    std::string err_;
};

TEST_F(BuilderFilesTest, OutputsReplaceTheTargetWithoutFollowingPlantedLinks) {
    for (const Builder& b : Builders()) {
        SCOPED_TRACE(b.name);
        // Each builder starts with an empty folder, since create_symlink throws if the link is
        // still there from the last round. remove_all deletes a link itself, not its target.
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove_all(e.path());
        const std::string source = dir_.Write("source.txt", b.source);
        const std::string out = dir_.File("out");
        dir_.Write("victim", "victim");
        dir_.Write("victim-part", "victim");
        // Both the output name and the easily guessed name with .part are links to other files. A
        // builder that simply opened either for writing would overwrite a victim.
        fs::create_symlink(dir_.File("victim"), out);
        fs::create_symlink(dir_.File("victim-part"), out + ".part");

        ASSERT_EQ(Run(b.command(source, out)), 0) << err_;
        EXPECT_EQ(Slurp(dir_.File("victim")), "victim");
        EXPECT_EQ(Slurp(dir_.File("victim-part")), "victim");
        // symlink_status looks at the entry itself. Plain status would follow a link that was
        // still there and report the victim as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out)));
        EXPECT_FALSE(Slurp(out).empty());
        // "out.part" is expected because the planted link must be left alone, neither used nor
        // removed.
        EXPECT_EQ(Names(), (std::vector<std::string>{"out", "out.part", "source.txt", "victim",
                                                     "victim-part"}))
            << "no temporary file is left";

        // A folder that cannot be written: one line, and nothing left behind.
        EXPECT_EQ(Run(b.command(source, dir_.File("missing/out"))), 1);
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
        EXPECT_NE(err_.find(dir_.File("missing/out")), std::string::npos) << err_;
    }
}

TEST_F(BuilderFilesTest, TextSourcesSkipAByteOrderMarkAndRefuseMalformedUtf8AndPipes) {
    // Made once before the loop, because mkfifo fails if the name already exists.
    ASSERT_EQ(mkfifo(dir_.File("pipe").c_str(), 0600), 0);
    for (const Builder& b : Builders()) {
        SCOPED_TRACE(b.name);
        const std::string out = dir_.File("out");
        const std::string plain = dir_.Write("plain.txt", b.source);
        ASSERT_EQ(Run(b.command(plain, out)), 0) << err_;
        const std::string expected = Slurp(out);
        // Removed after each good run, so that the next output, or its absence, is the work of the
        // next command alone.
        fs::remove(out);

        const std::string marked = dir_.Write("marked.txt", "\xEF\xBB\xBF" + b.source);
        EXPECT_EQ(Run(b.command(marked, out)), 0) << err_;
        EXPECT_EQ(Slurp(out), expected) << "the mark is not part of the text";
        fs::remove(out);

        // An overlong '/' on the second line, at its fourth byte.
        const std::string overlong = dir_.Write("overlong.txt", "# x\n# a\xC0\xAF\n" + b.source);
        EXPECT_EQ(Run(b.command(overlong, out)), 1);
        EXPECT_NE(err_.find(overlong + ":2: byte 4: not UTF-8 (an overlong form)"),
                  std::string::npos)
            << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
        EXPECT_FALSE(fs::exists(out));

        // Nothing writes the pipe: a builder that waited for it would be ended by the timeout.
        EXPECT_EQ(Run(b.command(dir_.File("pipe"), out)), 1);
        EXPECT_NE(err_.find("not a regular file"), std::string::npos) << err_;
    }
}

TEST_F(BuilderFilesTest, AKeyOrTokenInAMessageIsShownCut) {
    // lexivant-ime names the line of a 100 KB key once, cut; lexivant-kbd an unknown encoding.
    std::string kana = Source("data/ime/japanese-kana.tsv");
    kana += std::string(100000, 'k') + "\t\xE3\x81\x8B\n";
    // The added line ends in a line feed, so the number of line feeds is also that line's number.
    const size_t line = static_cast<size_t>(std::count(kana.begin(), kana.end(), '\n'));
    const std::string ime = dir_.Write("kana.tsv", kana);
    EXPECT_EQ(Run(Tool("lexivant-ime") + " japanese " + ime + " " + dir_.File("out")), 1);
    EXPECT_LT(err_.size(), 300u) << err_.substr(0, 300);
    EXPECT_NE(err_.find(ime + ":" + std::to_string(line) + ": key kkkk"), std::string::npos)
        << err_.substr(0, 300);
    // The first and the last occurrence are the same, so the path appears exactly once; the check
    // above has shown that it does appear.
    EXPECT_EQ(err_.find(ime), err_.rfind(ime)) << "the file is named once: " << err_;

    std::string layout = Source("data/keyboard/english.layout");
    const size_t at = layout.find("encoding ");
    ASSERT_NE(at, std::string::npos);
    // Replaces up to but not including the line feed, so the following lines keep their places.
    layout.replace(at, layout.find('\n', at) - at, "encoding NOPE");
    const std::string kbd = dir_.Write("bad.layout", layout);
    EXPECT_EQ(Run(Tool("lexivant-kbd") + " build " + kbd + " " + dir_.File("out")), 1);
    EXPECT_NE(err_.find("unknown encoding \"NOPE\""), std::string::npos) << err_;
    // The unknown name must be the only complaint, without further messages about characters that
    // have no code in it.
    EXPECT_EQ(err_.find("has no code"), std::string::npos) << err_;
}

}  // namespace
