// The CC-CEDICT conversion's cleaning rules on a small excerpt of lines in its format.
#include <gtest/gtest.h>

#include "ToolRunner.h"

namespace {

class CedictTest : public ::testing::Test {
protected:
    // Builds the excerpt with the given source kind and returns its dump as a tab file.
    std::string BuildAndDump(const std::string& source, const std::string& signature) {
        std::string out = dir.path() + "/" + source + ".dic";
        ToolResult built = RunTool(
            dir, "build --source " + source + " --signature " + signature + " -o " + Quote(out) +
                     " " +
                     Quote(std::string(LEXIVANT_SOURCE_DIR) + "/tests/fixtures/cedict_excerpt.u8"));
        EXPECT_EQ(built.exitCode, 0) << built.err;
        EXPECT_EQ(RunTool(dir, "check " + Quote(out)).exitCode, 0);
        return RunTool(dir, "dump --tsv " + Quote(out)).out;
    }
    TempDir dir;
};

TEST_F(CedictTest, EnglishHeadwordsAreCleanedAndListTheirWords) {
    std::string dump = BuildAndDump("cedict-en", "TAVIRONEC-Lexivant");
    // "to " dropped; the one-character word of the first sense before the later sense; 吃 from
    // two lines listed once.
    EXPECT_NE(dump.find("\neat\t吃 chī\\n吃饭 chī fàn\n"), std::string::npos) << dump;
    // Bracketed notes leave the headword and stand beside their word; short words first.
    EXPECT_NE(dump.find("\nbank\t岸 àn (of a river)\\n银行 yín háng (financial institution)\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\ngreen\t绿 lǜ\n"), std::string::npos) << "u: is ü: " << dump;
    EXPECT_NE(dump.find("Beijing\t北京 Běi jīng\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\ncafé\t咖啡 kā fēi\n"), std::string::npos)
        << "CP1252 headwords keep accents: " << dump;
    EXPECT_NE(dump.find("\nhelp\t帮助 bāng zhù\n"), std::string::npos)
        << "a trailing sb is dropped: " << dump;
    EXPECT_NE(dump.find("\nhave a meal\t"), std::string::npos) << dump;
    for (const char* absent : {"surname", "variant", "CL:", "(", "to eat", "Ai\t"}) {
        for (size_t at = 0; (at = dump.find('\n', at)) != std::string::npos; ++at) {
            std::string headword = dump.substr(at + 1, dump.find('\t', at) - at - 1);
            EXPECT_EQ(headword.find(absent), std::string::npos) << headword;
        }
    }
}

TEST_F(CedictTest, ChineseHeadwordsMergeTheirReadings) {
    std::string dump = BuildAndDump("cedict-zh", "TAVIRONCE-Lexivant");
    EXPECT_NE(dump.find("银行\tyín háng\\nbank (financial institution); CL:家 jiā,个 gè\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("爱\tài\\nto love; affection; surname Ai\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("吃\tchī\\nto eat; to consume; variant of 吃 chī\n"), std::string::npos)
        << "one entry for 吃: " << dump;
    EXPECT_EQ(dump.find("𠀀"), std::string::npos) << "GBK lacks it";
    EXPECT_EQ(dump.find("喫"), std::string::npos) << "simplified headwords only";
}

}  // namespace
