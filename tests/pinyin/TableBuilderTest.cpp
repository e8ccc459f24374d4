// The table builder on a hand-written mini reverse dictionary, CC-CEDICT and word-frequency list:
// the keys it makes (tones, v for ü, apostrophes, erhua, the neutral tone without its digit),
// the candidates' order, the 24-byte and 20-candidate limits, the syllables' stand-ins, what it
// reports, and a check that refuses a broken table.
#include <sys/wait.h>

#include <cstdlib>

#include "PinyinSupport.h"
#include "tests/support/TempDir.h"

namespace pinyin_tests {
namespace {

const std::string kSource = LEXIVANT_SOURCE_DIR;
const std::string kTool = std::string(LEXIVANT_BIN_DIR) + "/lexivant-dict";

// 22 characters read yi4, given falling weights: the last two do not fit in 20 candidates.
const std::vector<std::string> kYi = {"亿", "义", "艺", "忆", "议", "亦", "异", "役",
                                      "译", "易", "疫", "益", "谊", "意", "毅", "翼",
                                      "逸", "肄", "裔", "溢", "抑", "屹"};

const char* const kCedict =
    "# a few lines in CC-CEDICT's format\n"
    "媽 妈 [ma1] /mother/\n"
    "馬 马 [ma3] /horse/\n"
    "嗎 吗 [ma5] /(question particle)/\n"
    "麻 麻 [ma2] /hemp/\n"
    "罵 骂 [ma4] /to scold/\n"
    "綠 绿 [lu:4] /green/\n"
    "略 略 [lu:e4] /brief/\n"
    "女 女 [nu:3] /woman/\n"
    "先 先 [xian1] /first/\n"
    "西安 西安 [Xi1 an1] /Xi'an/\n"
    "東西 东西 [dong1 xi1] /east and west/\n"
    "東西 东西 [dong1 xi5] /thing/\n"
    "哪兒 哪儿 [na3 r5] /where?/\n"
    "兒 儿 [er2] /child/\n"
    "兒 儿 [r5] /retroflex final/\n"
    "中華人民共和國 中华人民共和国 [Zhong1 hua2 Ren2 min2 Gong4 he2 guo2] /PRC/\n"
    "中華人民共和國國歌 中华人民共和国国歌 [Zhong1 hua2 Ren2 min2 Gong4 he2 guo2 Guo2 ge1] "
    "/anthem/\n"
    "T恤 T恤 [T xu4] /T-shirt/\n"
    "好吃 好吃 [hao3 chi1] /tasty/\n"
    "的 的 [de5] /of/\n"
    "西 西 [xi1] /west/\n"
    "人民代表大會 人民代表大会 [ren2 min2 dai4 biao3 da4 hui4] /people's congress/\n"
    "說 说 [shui4] /to persuade/\n"
    "說 说 [shuo1] /to speak/\n"
    "水 水 [shui3] /water/\n"
    "還 还 [hai2] /still/\n"
    "還 还 [huan2] /to give back/\n"
    "換 换 [huan4] /to exchange/\n"
    "還是 还是 [hai2 shi4] /or/\n"
    "歸還 归还 [gui1 huan2] /to return/\n";

const char* const kFrequencies =
    "吗\t300\n妈\t200\n马\t100\n先\t500\n西安\t50\n的\t1000\n"
    "说\t1000\n水\t100\n还\t1000\n换\t100\n还是\t5000\n归还\t10\n";

// The corpus counts of readings: 说 only; 还's shares come from the words it is part of.
const char* const kUnihan = "U+8BF4\tkHanyuPinlu\tshu\xC5\x8D(10245)\n";

// Headwords of the mini reverse dictionary; 儿 and 的 are not among them.
const std::vector<std::string> kHeadwords = {"妈",
                                             "马",
                                             "吗",
                                             "麻",
                                             "骂",
                                             "绿",
                                             "略",
                                             "女",
                                             "先",
                                             "西安",
                                             "东西",
                                             "哪儿",
                                             "中华人民共和国",
                                             "中华人民共和国国歌",
                                             "人民代表大会",
                                             "T恤",
                                             "说",
                                             "水",
                                             "还",
                                             "换",
                                             "好吃的",
                                             "没有的词"};

struct Built {
    int exitCode = -1;
    std::string output;
};

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TableBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "no python3";
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "lexivant-dict not built";
        std::string cedict = kCedict;
        std::string frequencies = kFrequencies;
        std::string reverse;
        for (size_t i = 0; i < kYi.size(); ++i) {
            cedict += kYi[i] + " " + kYi[i] + " [yi4] /a yi/\n";
            frequencies += kYi[i] + "\t" + std::to_string(100 - i) + "\n";
            reverse += kYi[i] + "\tx\n";
        }
        for (const std::string& head : kHeadwords) reverse += head + "\tx\n";
        dir.Write("cedict.u8", cedict);
        dir.Write("frequency.tsv", frequencies);
        dir.Write("unihan.txt", kUnihan);
        dir.Write("reverse.tsv", reverse);
        ASSERT_EQ(Shell(kTool + " build --source tsv --encoding gbk --signature test -o " +
                        dir.File("rev.dic") + " " + dir.File("reverse.tsv") + " >/dev/null"),
                  0);
    }

    std::string Script(const std::string& arguments) const {
        return "PYTHONPATH=" + kSource + "/tools python3 " + kSource +
               "/data/pinyin/pinyin_table.py " + arguments + " --syllables " + kSource +
               "/data/pinyin/syllables.txt";
    }

    Built Build() {
        Built built;
        const std::string log = dir.File("log.txt");
        built.exitCode =
            Shell(Script("readings --cedict " + dir.File("cedict.u8") + " --frequency " +
                         dir.File("frequency.tsv") + " -o " + dir.File("readings.tsv")) +
                  " >" + log + " 2>&1");
        if (built.exitCode != 0) {
            built.output = Slurp(log);
            return built;
        }
        built.exitCode =
            Shell(Script("table --readings " + dir.File("readings.tsv") + " --frequency " +
                         dir.File("frequency.tsv") + " --unihan " + dir.File("unihan.txt") +
                         " --tool " + kTool + " --reverse " + dir.File("rev.dic") +
                         " --name mini --work " + dir.path() + " -o " + dir.File("pinyin.ime")) +
                  " >>" + log + " 2>&1");
        built.output = Slurp(log);
        return built;
    }

    TempDir dir;
};

TEST_F(TableBuilderTest, KeysCandidatesAndLimitsFollowTheRules) {
    const Built built = Build();
    ASSERT_EQ(built.exitCode, 0) << built.output;
    DictFile table;
    ASSERT_TRUE(table.Open(Wide(dir.File("pinyin.ime")).c_str()));

    const std::vector<std::string> yi20(kYi.begin(), kYi.begin() + 20);
    const struct {
        const char* key;
        std::vector<std::string> candidates;  // exactly, in order; empty: no such key
    } cases[] = {
        // Weighted words heaviest first, then the words without a weight in CC-CEDICT order.
        {"ma", {"吗", "妈", "马", "麻", "骂"}},
        {"ma1", {"妈"}},
        {"ma4", {"骂"}},
        {"ma5", {"吗"}},
        // ü is v.
        {"lv", {"绿"}},
        {"lv4", {"绿"}},
        {"lve", {"略"}},
        {"nv3", {"女"}},
        // An apostrophe parts a syllable that begins with a vowel; without it both words.
        {"xian", {"先", "西安"}},
        {"xi'an", {"西安"}},
        {"xi1an1", {"西安"}},
        {"xi1'an1", {}},
        // Two readings give one candidate under a shared key; the neutral tone with 5 or none.
        {"dongxi", {"东西"}},
        {"dong1xi1", {"东西"}},
        {"dong1xi5", {"东西"}},
        {"dong1xi", {"东西"}},
        // Erhua as CC-CEDICT writes it.
        {"nar", {"哪儿"}},
        {"na3r5", {"哪儿"}},
        {"na3r", {"哪儿"}},
        // Syllables that no headword has alone get CC-CEDICT's character of that reading.
        {"r", {"儿"}},
        {"er", {"儿"}},
        {"er2", {"儿"}},
        {"de", {"的"}},
        {"xi", {"西"}},
        {"xi1", {"西"}},
        // ... and the syllables with no character of their own there have no key.
        {"an", {}},
        {"hao3", {}},
        // 23 and 24 bytes are kept; the 30-byte toned key and every key of the anthem are not.
        {"zhonghuarenmingongheguo", {"中华人民共和国"}},
        {"ren2min2dai4biao3da4hui4", {"人民代表大会"}},
        {"zhong1hua2ren2min2gong4he2guo2", {}},
        {"zhonghuarenmingongheguogu", {}},
        // A word CC-CEDICT lacks is read through the words it is made of.
        {"haochide", {"好吃的"}},
        {"hao3chi1de5", {"好吃的"}},
        // A headword with Latin letters has no keys.
        {"txu", {}},
        {"xu4", {}},
        // A character's weight counts under a key by the share of its readings that spell it: by
        // the corpus counts (说 is shuō), else by the weighted words it is part of (还是, 归还).
        {"shui", {"水", "说"}},
        {"shuo", {"说"}},
        {"shui4", {"说"}},
        {"huan", {"换", "还"}},
        {"hai", {"还"}},
        // At most 20 candidates, the lightest cut.
        {"yi4", yi20},
        {"yi", yi20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Candidates(table, c.key), c.candidates);
    }

    for (const char* reported :
         {"T恤", "中华人民共和国国歌", "没有的词", "keys longer than 24 bytes left out",
          "(4 candidates dropped)", "r 儿", "an1", "1 by Unihan's corpus counts, 1 by the words"}) {
        EXPECT_NE(built.output.find(reported), std::string::npos) << reported << "\n"
                                                                  << built.output;
    }
}

// The checked step reads a table back and refuses it when a key, a candidate or a syllable's own
// key is wrong.
TEST_F(TableBuilderTest, TheCheckRefusesABrokenTable) {
    dir.Write("fallbacks.tsv", "");
    const struct {
        const char* source;  // TSV source of the table
        int exitCode;
        const char* what;
    } cases[] = {
        {"ma\t妈\\1马\nma1\t妈\nma3\t马\n", 0, "a sound table"},
        {"Ma\t妈\nma\t妈\nma1\t妈\n", 1, "a capital in a key"},
        {"ma\t妈\\1狗\nma1\t妈\n", 1, "a candidate that is no headword"},
        {"ma\t妈\\1妈\nma1\t妈\n", 1, "a candidate twice"},
        {"ma1\t妈\n", 1, "a syllable without a key of its own"},
        {"ma\t妈\nma1\t妈\nxi'an\t西安\n", 1, "xi and an lack keys of their own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("bad.tsv", c.source);
        ASSERT_EQ(
            Shell(kTool +
                  " build --source tsv --encoding gbk --body-encoding gbk --signature test -o " +
                  dir.File("bad.ime") + " " + dir.File("bad.tsv") + " >/dev/null"),
            0);
        EXPECT_EQ(
            Shell(Script("check --tool " + kTool + " --reverse " + dir.File("rev.dic") +
                         " --fallbacks " + dir.File("fallbacks.tsv") + " " + dir.File("bad.ime")) +
                  " >/dev/null 2>&1"),
            c.exitCode);
    }
}

}  // namespace
}  // namespace pinyin_tests
