// dictd databases made by dictfmt and dictzip (the form of the FreeDict dictionaries), imported
// and looked up headword by headword.
#include <gtest/gtest.h>

#include "ImportSupport.h"
#include "dict/DictFile.h"

using namespace import_test;

namespace {

// Makes dictd databases, builds French dictionaries from them with lexivant-dict, and compares the
// looked-up texts with the source. Two tests produce their database with dictfmt and one writes
// the index and data by hand to control the bytes. Each passes only the .index file to the build,
// which finds the data beside it under the same stem. The expected maps hold found headwords only,
// so an entry that was left out shows as a missing key, and the build's messages are checked for
// the reason. In this source, ☺ is there because GBK has no code for it.
const char kSource[] =
    "French-Chinese test dictionary\n"
    "made by the import tests\n"
    "bonjour\n  你好\n  salut\n"
    "été\n  夏天 (xià tiān)\n"
    "École\n  学校\n"
    "Paris\n  巴黎\n"
    "œuf\n  鸡蛋\n"
    "ça va\n  你好吗\n"
    "sourire\n  微笑 ☺\n";

TEST(DictdImport, FreeDictStyleDatabasesLookUpEveryHeadwordWithItsText) {
    REQUIRE_PROGRAM("dictfmt");
    REQUIRE_PROGRAM("dictzip");
    struct Variant {
        const char* name;
        const char* dictfmtOptions;
        bool dictzip;
    };
    // dictzip replaces fr.dict with fr.dict.dz, so the first variant leaves only compressed data
    // and the second only plain data.
    const Variant variants[] = {
        {"folded index words, .dict.dz", "--utf8", true},
        {"all characters, original headwords in a fourth column, .dict",
         "--utf8 --allchars --index-keep-orig", false},
    };
    const std::map<std::string, std::string> expected = {
        {"bonjour", "你好\nsalut"},
        {"été", "夏天 (xià tiān)"},
        {"École", "学校"},
        {"Paris", "巴黎"},
        {"œuf", "鸡蛋"},
        {"ça va", "你好吗"},
    };
    std::vector<std::string> keys;
    for (const auto& [word, text] : expected) keys.push_back(word);
    // These two keys are asked for but are not in the expected map. LookUp omits keys without an
    // exact hit, so equality of the maps proves that neither became an entry.
    keys.push_back("sourire");
    keys.push_back("00-database-info");
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // A new folder for each variant keeps the first one's compressed data from being found by
        // the second.
        TempDir dir;
        dir.Write("src.txt", kSource);
        ShellResult made = Shell(
            dir, std::string("dictfmt -f ") + variant.dictfmtOptions +
                     " -s 'FreeDict-style French-Chinese' -u https://example.org fr < src.txt" +
                     (variant.dictzip ? " && dictzip fr.dict" : ""));
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string out = dir.path() + "/fr.dic";
        ToolResult built = RunTool(dir, "build --source dictd --pair french -o " + Quote(out) +
                                            " " + Quote(dir.path() + "/fr.index"));
        ASSERT_EQ(built.exitCode, 0) << built.err;
        EXPECT_EQ(LookUp(dir, out, keys), expected);
        EXPECT_NE(built.err.find("\"sourire\": the text's \"☺\" cannot be held in gbk; left out"),
                  std::string::npos)
            << built.err;
        EXPECT_NE(built.err.find("00-database entries (the database's own information) skipped"),
                  std::string::npos)
            << built.err;
        DictFile dict;
        ASSERT_TRUE(dict.Open(Wide(out).c_str()));
        // A French main dictionary is searched in the folded order, as the pair's own.
        EXPECT_STREQ(dict.Signature(),
                     "TAVIRONFC-Lexivant FreeDict-style French-Chinese fold=cp1252");
    }
}

// FreeDict's own shape: the index folds the case, the definition starts with the headword, its
// pronunciation in IPA and its part of speech. IPA has no GBK codes, so the strict import leaves
// such entries out; --drop-unholdable-lines leaves out the line instead.
TEST(DictdImport, PronunciationLinesTheEncodingsCannotHoldLeaveOutTheLineOnRequest) {
    REQUIRE_PROGRAM("dictfmt");
    TempDir dir;
    // The first two lines are database information again. With --without-headword, dictfmt does
    // not add the index word to the text, so each definition starts with its own first indented
    // line.
    dir.Write("src.txt",
              "info\nmore\namsterdam\n  Amsterdam /amstɛʀdam/ <n>\n  阿姆斯特丹\n"
              "bonjour\n  bonjour <interj>\n  你好\nmerci\n  merci /mɛʁsi/ <interj>\n");
    ShellResult made =
        Shell(dir, "dictfmt -f --utf8 --without-headword -s FreeDict -u x fd < src.txt");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string out = dir.path() + "/fd.dic";
    // Both runs share this command and output file; the second adds one option and overwrites the
    // first result.
    const std::string build = "build --source dictd --pair french -o " + Quote(out) + " " +
                              Quote(dir.path() + "/fd.index");
    ToolResult strict = RunTool(dir, build);
    ASSERT_EQ(strict.exitCode, 0) << strict.err;
    // The index word is amsterdam, but the key and the messages use Amsterdam, the spelling at the
    // start of the definition. Of the three words only bonjour has text that fits GBK entirely.
    EXPECT_EQ(LookUp(dir, out, {"Amsterdam", "bonjour", "merci"}),
              (std::map<std::string, std::string>{{"bonjour", "bonjour <interj>\n你好"}}));
    EXPECT_NE(strict.err.find("\"Amsterdam\": the text's \"ɛ\" cannot be held in gbk; left out"),
              std::string::npos)
        << strict.err;

    ToolResult dropping = RunTool(dir, build + " --drop-unholdable-lines");
    ASSERT_EQ(dropping.exitCode, 0) << dropping.err;
    // Amsterdam loses its pronunciation line and keeps 阿姆斯特丹. The only line of merci holds the
    // pronunciation, so nothing remains and the entry is still left out.
    EXPECT_EQ(LookUp(dir, out, {"Amsterdam", "bonjour", "merci"}),
              (std::map<std::string, std::string>{{"Amsterdam", "阿姆斯特丹"},
                                                  {"bonjour", "bonjour <interj>\n你好"}}));
    EXPECT_NE(dropping.err.find("\"Amsterdam\": the line \"Amsterdam /amstɛʀdam/ <n>\" left out"),
              std::string::npos)
        << dropping.err;
    EXPECT_NE(dropping.err.find("\"merci\": no line of its text can be held in gbk; left out"),
              std::string::npos)
        << dropping.err;
}

TEST(DictdImport, AnEightBitDatabaseIsReadAsLatin1) {
    TempDir dir;
    // No 00-database-utf8 entry: the bytes are Latin-1.
    const std::string data = "caf\xe9\n   coffee shop\n\xe9t\xe9\n   summer";
    dir.Write("l1.dict", data);
    // Offsets and lengths are dictd's base-64 digits: A is 0, N is 13, U is 20. The first entry
    // takes 4 + 1 + 14 + 1 = 20 bytes, so the second starts at 20 and runs 3 + 1 + 9 = 13. The
    // counts hold only with é as one byte; changing the data means recounting them.
    dir.Write("l1.index", "00-database-short\tA\tA\ncaf\xe9\tA\tU\n\xe9t\xe9\tU\tN\n");
    const std::string out = dir.path() + "/l1.dic";
    ToolResult built = RunTool(dir, "build --source dictd --pair french -o " + Quote(out) + " " +
                                        Quote(dir.path() + "/l1.index"));
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // The headword line and the three-space indent are gone from the text, and the Latin-1 words
    // are found by their UTF-8 spelling.
    EXPECT_EQ(LookUp(dir, out, {"café", "été"}),
              (std::map<std::string, std::string>{{"café", "coffee shop"}, {"été", "summer"}}));
}

}  // namespace
