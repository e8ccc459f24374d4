// The CC-CEDICT conversions' rules on a small excerpt of lines in its format, with word weights
// and English forms of their own.
#include <gtest/gtest.h>

#include "ToolRunner.h"

namespace {

std::string Fixture(const char* name) {
    return std::string(LEXIVANT_SOURCE_DIR) + "/tests/fixtures/" + name;
}

class CedictTest : public ::testing::Test {
protected:
    // Builds the excerpt with the given source kind and options; returns its dump as a tab
    // file, with a line break before the first entry so that every entry follows a "\n", and
    // the line marks of the bodies as "\n" escapes.
    std::string BuildAndDump(const std::string& source, const std::string& options = "") {
        std::string out = dir.path() + "/" + source + ".dic";
        std::string signature = source == "cedict-en" ? "TAVIRONEC-Lexivant" : "TAVIRONCE-Lexivant";
        built =
            RunTool(dir, "build --source " + source + " --signature " + signature + " " + options +
                             " -o " + Quote(out) + " " + Quote(Fixture("cedict_excerpt.u8")));
        EXPECT_EQ(built.exitCode, 0) << built.err;
        EXPECT_EQ(RunTool(dir, "check " + Quote(out)).exitCode, 0);
        // The dump's TSV holds each line mark as \5; the entries below read them as line breaks.
        std::string dump = "\n" + RunTool(dir, "dump --tsv " + Quote(out)).out;
        for (size_t at = dump.find("\\5"); at != std::string::npos; at = dump.find("\\5", at))
            dump.replace(at, 2, "\\n");
        return dump;
    }
    std::string Weights() { return "--frequency " + Quote(Fixture("cedict_weights.tsv")); }
    std::string Forms() { return "--forms " + Quote(Fixture("english_forms.tsv")); }

    // The body of one headword in a dump, or "(none)".
    static std::string Entry(const std::string& dump, const std::string& headword) {
        size_t at = dump.find("\n" + headword + "\t");
        if (at == std::string::npos) return "(none)";
        at += headword.size() + 2;
        return dump.substr(at, dump.find('\n', at) - at);
    }

    TempDir dir;
    ToolResult built;
};

TEST_F(CedictTest, EnglishHeadwordsAreCleanedNamedAndGiveTheirClassifier) {
    std::string dump = BuildAndDump("cedict-en", Weights());
    struct Case {
        const char* headword;
        const char* body;
    };
    for (const Case& test : {
             // Notes leave the headword and stand beside the word; a classifier after the pinyin.
             Case{"bank", "银行 yín háng (家) (financial institution)\\n岸 àn (of a river)"},
             Case{"book", "书 shū (本)"},
             Case{"green", "绿 lǜ"},
             // "NAME, description": the name is the headword, the description its note.
             Case{"London", "伦敦 Lún dūn (capital of United Kingdom)"},
             // A place type leaves the name; the commoner word first.
             Case{"Beijing",
                  "北京 Běi jīng (capital of the People's Republic of China)\\n"
                  "北京市 Běi jīng Shì (capital of the People's Republic of China)"},
             // A list of names is no name: 中日韩 gives no "China".
             Case{"China", "中国 Zhōng guó"},
             // GBK has the marked vowels in small letters only: the capital is written small.
             Case{"Europe", "欧洲 ōu zhōu"},
             // "to be sorry" gives "be sorry" and "sorry".
             Case{"sorry", "抱歉 bào qiàn"},
             Case{"be sorry", "抱歉 bào qiàn"},
             Case{"café", "咖啡 kā fēi"},
             Case{"help", "帮助 bāng zhù"},  // a trailing sb is dropped
             // An exclamation is written small; a kinship word without its "older".
             Case{"good night", "晚安 wǎn ān"},
             Case{"brother", "哥哥 gē ge"},
         }) {
        EXPECT_EQ(Entry(dump, test.headword), test.body) << test.headword;
    }
    for (const char* absent :
         {"surname", "variant", "CL:", "(", "to eat", "Ai\t", "Japan and Korea", "China, Japan"}) {
        for (size_t at = 0; (at = dump.find('\n', at)) != std::string::npos; ++at) {
            std::string headword = dump.substr(at + 1, dump.find('\t', at) - at - 1);
            EXPECT_EQ(headword.find(absent), std::string::npos) << headword;
        }
    }
}

// The ranking: with weights the common word comes first even when a rarer one matches a little
// better, and a commoner word that has the meaning second (吃饭) comes before a rarer one; a
// word that is the meaning beats a commoner one that has it among others; a reading's share of
// the weight counts, not the whole word's (那么 is nà). Without weights, the place of the
// meaning leads (吃饭 has it second), then the word of commoner characters.
TEST_F(CedictTest, EnglishWordsAreRankedByUseAndMatch) {
    std::string ranked = BuildAndDump("cedict-en", Weights());
    EXPECT_EQ(Entry(ranked, "eat"), "吃 chī\\n吃饭 chī fàn\\n食 shí");
    EXPECT_EQ(Entry(ranked, "time"), "时间 shí jiān (concept of)\\n时候 shí hou");
    EXPECT_EQ(Entry(ranked, "beautiful"), "美丽 měi lì\\n那 nuó");
    // 卡 is weighed by 卡片 "card": a meaning none of its words carry comes after 停 and 停止.
    EXPECT_EQ(Entry(ranked, "stop"), "停 tíng\\n停止 tíng zhǐ\\n卡 kǎ (张)");
    // 教育 is jiào, whose first meaning is a bound form: 教 alone is jiāo, which keeps its weight.
    EXPECT_EQ(Entry(ranked, "teach"), "教 jiāo\\n教育 jiào yù\\n讲授 jiǎng shòu");
    std::string unranked = BuildAndDump("cedict-en");
    EXPECT_EQ(Entry(unranked, "eat"), "吃 chī\\n食 shí\\n吃饭 chī fàn");
}

TEST_F(CedictTest, EnglishFormsLeadToTheirWord) {
    std::string dump = BuildAndDump("cedict-en", Weights() + " " + Forms());
    EXPECT_EQ(Entry(dump, "ate"), "→ eat\\n吃 chī\\n吃饭 chī fàn\\n食 shí");
    // A form that is a word of its own keeps its words first.
    EXPECT_EQ(Entry(dump, "left"), "左 zuǒ\\n→ leave\\n离开 lí kāi");
    EXPECT_EQ(Entry(dump, "mice"), "(none)") << "no mouse in the excerpt";
    EXPECT_EQ(Entry(dump, "better"), "(none)");
    EXPECT_NE(built.err.find("forms: 1 added as headwords, 1 joined to a headword of their own, 2 "
                             "without their word"),
              std::string::npos)
        << built.err;

    TempDir other;
    std::string bad = other.Write("forms.tsv", "went\tgo\nwent\n");
    ToolResult refused =
        RunTool(other, "build --source cedict-en --signature TAVIRONEC-Lexivant --forms " +
                           Quote(bad) + " -o " + Quote(other.path() + "/x.dic") + " " +
                           Quote(Fixture("cedict_excerpt.u8")));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("forms.tsv:2:"), std::string::npos) << refused.err;
}

// A reviewed first word leads its headword: moved to the front when the entry has it, added when
// CC-CEDICT does not gloss it so (a headword of its own when there was none); a line that names
// no CC-CEDICT word fails the build.
TEST_F(CedictTest, ReviewedFirstWordsLeadTheirHeadword) {
    std::string list = dir.Write("first.tsv", "# reviewed\neat\t食\nmeal\t吃饭\nleave\t左\n");
    std::string dump = BuildAndDump("cedict-en", Weights() + " --first-words " + Quote(list));
    EXPECT_EQ(Entry(dump, "eat"), "食 shí\\n吃 chī\\n吃饭 chī fàn");
    EXPECT_EQ(Entry(dump, "meal"), "吃饭 chī fàn");
    EXPECT_EQ(Entry(dump, "leave"), "左 zuǒ\\n离开 lí kāi");
    EXPECT_NE(built.err.find("first words: 3 lead their headword, 2 of them added to it"),
              std::string::npos)
        << built.err;

    for (const char* bad : {"eat\t飠\n", "eat 食\n"}) {
        std::string file = dir.Write("bad.tsv", std::string("# reviewed\n") + bad);
        ToolResult refused =
            RunTool(dir, "build --source cedict-en --signature TAVIRONEC-Lexivant --first-words " +
                             Quote(file) + " -o " + Quote(dir.path() + "/bad.dic") + " " +
                             Quote(Fixture("cedict_excerpt.u8")));
        EXPECT_EQ(refused.exitCode, 1) << bad;
        EXPECT_NE(refused.err.find("bad.tsv:2:"), std::string::npos) << refused.err;
    }
}

TEST_F(CedictTest, ChineseEntriesOrderReadingsAndLeaveOutSelfReferences) {
    std::string dump = BuildAndDump("cedict-zh", Weights());
    struct Case {
        const char* headword;
        const char* body;
    };
    for (const Case& test : {
             // 喫 merges into 吃: its form stands beside the reading, its "variant of 吃" is gone.
             Case{"吃", "chī [喫]\\nto eat; to consume; to absorb"},
             Case{"喫", "→ 吃\\nchī\\nto eat; to consume; to absorb"},
             // Readings by use: 重要 makes zhòng the commoner; the surname last.
             Case{"重", "zhòng\\nheavy; serious\\nchóng\\nto repeat; again"},
             Case{"和",
                  "hé\\nand (Taiwan pr. hàn); harmonious\\nhè\\nto join in the "
                  "singing\\nHé\\nsurname He"},
             // The erhua suffix after the word's meaning; the name reading after the common one.
             Case{"儿", "ér [兒]\\nchild; son\\nr [兒]\\nnon-syllabic diminutive suffix"},
             Case{"书",
                  "shū [書]\\nbook; letter; CL:本 běn,册 cè\\nShū [書]\\nabbr. for 书经 Shū jīng"},
             // "variant of 暖[nuan3], warm" adds nothing to 暖's own "warm".
             Case{"暖", "nuǎn [煖]\\nwarm"},
             // An entry that only points at itself is not written.
             Case{"仝", "(none)"},
             // Pinyin written together is pinyin too.
             Case{"冲压", "chòng yā [衝壓]\\nto stamp; Taiwan pr. chōng yā"},
             // 乾 is a word of its own, and the traditional form of 干 too.
             Case{"乾", "qián\\nheaven\\n→ 干 gān"},
             Case{"干", "gān [乾]\\ndry\\ngàn [幹]\\nto do"},
             Case{"幹", "→ 干\\ngàn\\nto do"},
             Case{"欧洲", "ōu zhōu [歐洲]\\nEurope"},
             // GBK writes Ai4 and ai4 alike, "ài"; they stay two readings, the surname last.
             Case{"艾", "ài\\nmugwort\\nÀi\\nsurname Ai"},  // À in a CP1252 run
             // Two traditional forms saying the same thing say it once.
             Case{"佛", "fú [彿]\\nused in 仿佛 fǎng fú"},
         }) {
        EXPECT_EQ(Entry(dump, test.headword), test.body) << test.headword;
    }
    EXPECT_EQ(dump.find("𠀀"), std::string::npos) << "GBK lacks it";
    EXPECT_EQ(dump.find("variant of 吃"), std::string::npos);
}

}  // namespace
