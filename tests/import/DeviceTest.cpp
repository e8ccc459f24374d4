// Device folders assembled from imported dictionaries, run by the headless program; and the
// folders the command refuses to make.
#include <gtest/gtest.h>

#include "ImportSupport.h"

using namespace import_test;
namespace fs = std::filesystem;

namespace {

// Imports two small dictionaries, assembles device folders from them with the device command, and
// checks both that the headless program runs the result and that unsuitable input is refused. The
// fixture builds the dictionaries anew for each test in its own temporary folder. Assemble always
// writes to the same output path, so a test can compare what stands there before and after a run.
// Leftovers looks in the parent of that path, where an interrupted assembly would show. The built
// French folder supplies the files that are not dictionaries, and without it the tests are
// skipped.
const std::string kFrench = std::string(LEXIVANT_DEVICE_ROOT) + "/french";

// Names in folder that are temporary folders of an assembly.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The mark counts wherever it stands in the name, so the search does not depend on what
        // the command puts before or after it.
        if (name.find(".tmp-") != std::string::npos) names.push_back(name);
    }
    return names;
}

class DeviceCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp, and gtest then does not run the test body, so the bodies can
        // rely on everything made below.
        if (!fs::exists(kFrench + "/French.kbd"))
            GTEST_SKIP() << "no built French device folder at " << kFrench;
        REQUIRE_PROGRAM("dictfmt");
        REQUIRE_PROGRAM(kTabfile);
        // A FreeDict-style French-Chinese database and a Chinese-French StarDict dictionary.
        dir.Write("fr.txt",
                  "French-Chinese\nfor the device test\nbonjour\n  你好\nété\n  夏天 (xià "
                  "tiān)\nÉcole\n  学校\n");
        // With -f, dictfmt takes the first two unindented lines as database information, so
        // bonjour is the first headword. The last argument, fr, names the output, which is why the
        // build below reads fr.index.
        ASSERT_EQ(
            Shell(dir, "dictfmt -f --utf8 -s 'FreeDict-style French-Chinese' -u x fr < fr.txt")
                .exitCode,
            0);
        // A tab parts word and text. The doubled backslash puts the two characters \n in the file,
        // which tabfile's format reads as a line break: 你好 gets the two lines bonjour and salut.
        dir.Write("zh.txt", "你好\tbonjour\\nsalut\n夏天\tété\n学校\técole\n");
        ASSERT_EQ(Shell(dir, Quote(kTabfile) + " zh.txt").exitCode, 0);
        main = dir.path() + "/main.dic";
        reverse = dir.path() + "/reverse.dic";
        ToolResult built = RunTool(dir, "build --source dictd --pair french -o " + Quote(main) +
                                            " " + Quote(dir.path() + "/fr.index"));
        ASSERT_EQ(built.exitCode, 0) << built.err;
        built = RunTool(dir, "build --source stardict --pair french --direction reverse -o " +
                                 Quote(reverse) + " " + Quote(dir.path() + "/zh.ifo"));
        ASSERT_EQ(built.exitCode, 0) << built.err;
        // Only the parent is made. The folder mine must come from the command, since the refusal
        // test expects it to be absent after each refused run.
        fs::create_directories(dir.path() + "/devices");
        out = dir.path() + "/devices/mine";
    }
    ToolResult Assemble(const std::string& pair, const std::string& from,
                        const std::string& mainFile, const std::string& reverseFile) {
        return RunTool(dir, "device --pair " + pair + " --from " + Quote(from) + " --main " +
                                Quote(mainFile) + " --reverse " + Quote(reverseFile) + " -o " +
                                Quote(out));
    }
    TempDir dir;
    std::string main, reverse, out;
};

TEST_F(DeviceCommand, AnImportedDictionaryRunsInTheAssembledFolder) {
    ToolResult made = Assemble("french", kFrench, main, reverse);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The two dictionaries take fixed names in the folder whatever their source files were called;
    // the layout, fonts and pinyin files are expected from the --from folder.
    for (const char* file : {"Lexivant.dic", "CnLexivant.dic", "French.kbd", "Font/CHZK16J.DOT",
                             "Font/JPZK16.DOT", "Font/CHZK16F.DOT", "Font/KOZK16.DOT",
                             "DAZevo/DAZevoIndex.htm", "pinyin.ime", "pinyin.kbd"}) {
        EXPECT_TRUE(fs::is_regular_file(out + "/" + file)) << file;
    }
    EXPECT_EQ(Slurp(out + "/Lexivant.dic"), Slurp(main));
    EXPECT_EQ(Slurp(out + "/CnLexivant.dic"), Slurp(reverse));
    EXPECT_TRUE(Leftovers(dir.path() + "/devices").empty());

    testing_support::HostRun host;
    // The steps depend on each other: the tap switches to the reverse dictionary, so what is typed
    // after it is looked up as Chinese, and Escape comes before nihao because the last state must
    // hold 你好 alone in the line.
    testing_support::HostResult ran = host.Run(
        out,
        "type été\nstate @/main.json\ntap 10 36\ntype 你好\nstate @/reverse.json\nkey escape\n"
        "type nihao\nstate @/pinyin.json\nquit\n");
    ASSERT_EQ(ran.exitStatus, 0) << ran.errors;
    testing_support::Json state = host.State("main.json");
    EXPECT_EQ(state["messages"].size(), 0u)
        << "no start-up message: the profile's files are all there";
    EXPECT_EQ(state["settings"]["sourceLanguage"].Int(), 0x1000);
    EXPECT_EQ(HexBytes(state["view"]["title"].Str()), FromUtf8("été", "CP1252"));
    // One view text mixes encodings: the headword line is CP1252 and the lines below it are GBK,
    // so each part is converted by itself before the bytes are compared.
    EXPECT_EQ(HexBytes(state["view"]["text"].Str()),
              FromUtf8("été", "CP1252") + "\n" + FromUtf8("夏天 (xià tiān)", "GBK") + "\n");
    state = host.State("reverse.json");
    // The value 1 marks the Chinese side, the same test ShownEntries uses to tell the reverse
    // direction.
    EXPECT_EQ(state["settings"]["sourceLanguage"].Int(), 1);
    EXPECT_EQ(HexBytes(state["view"]["text"].Str()),
              FromUtf8("你好", "GBK") + "\nbonjour\nsalut\n");
    // The pair's pinyin table came along: typed pinyin composes and lands on the same entry.
    state = host.State("pinyin.json");
    EXPECT_EQ(state["input"]["text"].Str(), "4f60597d") << "the line holds 你好 (UTF-16)";
    EXPECT_EQ(HexBytes(state["view"]["text"].Str()),
              FromUtf8("你好", "GBK") + "\nbonjour\nsalut\n");

    // Assembling again replaces the folder as a whole.
    made = Assemble("french", kFrench, main, kFrench + "/CnLexivant.dic");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(Slurp(out + "/CnLexivant.dic"), Slurp(kFrench + "/CnLexivant.dic"));
    EXPECT_TRUE(Leftovers(dir.path() + "/devices").empty());
}

TEST_F(DeviceCommand, RefusesMismatchedOrIncompleteFilesAndLeavesOutAlone) {
    const std::string incomplete = dir.path() + "/incomplete";
    fs::copy(kFrench, incomplete, fs::copy_options::recursive);
    // Just the layout file is taken away, so the refusal can be traced to it.
    fs::remove(incomplete + "/French.kbd");
    struct Case {
        const char* name;
        std::string pair, from, mainFile, reverseFile;
        const char* says;
    };
    // Each message names the check expected to refuse, so a case does not pass because the command
    // failed for some other reason.
    const Case cases[] = {
        {"the main dictionary of another pair", "korean", kFrench, main, reverse,
         "selects the french profile, not the korean one"},
        {"a main dictionary as the reverse one", "french", kFrench, main, main,
         "is a french main dictionary's, not a reverse one's"},
        {"a pair folder without its layout", "french", incomplete, main, reverse,
         "lacks French.kbd"},
        {"a missing dictionary", "french", kFrench, dir.path() + "/none.dic", reverse,
         "none.dic: cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolResult made = Assemble(c.pair, c.from, c.mainFile, c.reverseFile);
        EXPECT_EQ(made.exitCode, 1) << made.err;
        EXPECT_NE(made.err.find(c.says), std::string::npos) << made.err;
        // The absence of the folder also keeps the cases independent: the next one starts from the
        // same state.
        EXPECT_FALSE(fs::exists(out));
        EXPECT_TRUE(Leftovers(dir.path() + "/devices").empty());
    }
    // A folder of something else named OUT stays as it is.
    fs::create_directories(out);
    dir.Write("devices/mine/notes.txt", "mine");
    // These are the arguments that succeed in the other test, so the folder already standing at
    // the output path is the only cause of refusal.
    ToolResult made = Assemble("french", kFrench, main, reverse);
    EXPECT_EQ(made.exitCode, 1) << made.err;
    EXPECT_NE(made.err.find("exists and is not a device folder"), std::string::npos) << made.err;
    EXPECT_EQ(Slurp(out + "/notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(out + "/Lexivant.dic"));
    // Exit code 2 stands for a command line that lacks required options, here both dictionaries;
    // the refusals above, which depend on the files, give 1.
    EXPECT_EQ(RunTool(dir, "device --pair french --from " + Quote(kFrench) + " -o " + Quote(out))
                  .exitCode,
              2);
}

}  // namespace
