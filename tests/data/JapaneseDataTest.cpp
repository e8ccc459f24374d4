// The Japanese pair's dictionaries: their size, the everyday words they hold, the written forms
// of the kana entries, the false friends, the long-vowel mark; and the builder's decisions on a
// small EDICT and CC-CEDICT of its own.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "DataTestSupport.h"
#include "dict/DictFile.h"
#include "tests/support/TempDir.h"

namespace {

constexpr uint32_t kLimit = 1024;

std::string Folder() {
    return std::string(LEXIVANT_DEVICE_ROOT) + "/japanese/";
}
// The build tree the dictionaries were assembled in, beside the device folders.
std::string BuildFolder() {
    return std::string(LEXIVANT_DEVICE_ROOT) + "/../data/dictionaries/japanese/";
}
std::string SourceFolder() {
    return std::string(LEXIVANT_SOURCE_DIR) + "/data/dictionaries/japanese/";
}

std::string Convert(const std::string& text, const char* to, const char* from = "UTF-8") {
    return Iconv(text, to, from);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The words of a list file: white space between them, # to the end of a line a comment.
std::vector<std::string> ReadList(const std::string& path) {
    std::vector<std::string> words;
    std::istringstream lines(ReadFile(path));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream items(line.substr(0, line.find('#')));
        for (std::string word; items >> word;) words.push_back(word);
    }
    return words;
}

// The entry of a headword (UTF-8) as UTF-8 lines, the headword first; empty when it is none.
std::vector<std::string> Entry(DictFile& dict, const std::string& word,
                               const char* headwordEncoding) {
    const std::string key = Convert(word, headwordEncoding);
    std::vector<char> buffer(kLimit + 1, '\0');
    uint32_t index = 0;
    if (key.empty() || !dict.Lookup(key.c_str(), buffer.data(), kLimit, &index)) return {};
    const char* mark = std::strchr(buffer.data(), 0x01);
    if (mark == nullptr) return {};
    std::vector<std::string> lines{word};
    std::string body(mark + 1, std::strcspn(mark + 1, "\x02"));
    std::istringstream parts(Convert(body, "UTF-8", "GBK"));
    for (std::string line; std::getline(parts, line, '\x05');) lines.push_back(line);
    return lines;
}

bool IsKanaHeadword(const std::string& sjis) {
    if (sjis.empty() || sjis.size() % 2 != 0) return false;
    for (size_t i = 0; i < sjis.size(); i += 2) {
        const unsigned lead = static_cast<unsigned char>(sjis[i]);
        const unsigned trail = static_cast<unsigned char>(sjis[i + 1]);
        const bool hiragana = lead == 0x82 && trail >= 0x9F && trail <= 0xF1;
        const bool katakana = lead == 0x83 && trail >= 0x40 && trail <= 0x96;
        const bool longVowel = lead == 0x81 && trail == 0x5B;
        if (!hiragana && !katakana && !longVowel) return false;
    }
    return true;
}

}  // namespace

// Ten thousand kana headwords, one entry each. A build that had none of EDICT, CC-CEDICT and
// OpenCC holds the core list alone and says so in the build tree; then only the order is checked.
TEST(JapaneseData, MainDictionaryHasTenThousandKanaHeadwordsOneEntryEach) {
    DictFile main;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    std::vector<char> buffer(kLimit + 1);
    uint32_t kana = 0;
    std::string previous;
    for (uint32_t i = 0; i < main.header.entryCount; i++) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        ASSERT_TRUE(main.ReadRecord(i, buffer.data(), kLimit)) << i;
        const std::string headword(buffer.data(), std::strcspn(buffer.data(), "\x01"));
        EXPECT_NE(headword, previous)
            << "two entries for " << Convert(headword, "UTF-8", "SHIFT_JIS");
        previous = headword;
        kana += IsKanaHeadword(headword);
    }
    const std::string origin = ReadFile(BuildFolder() + "origin.txt");
    if (origin.rfind("core", 0) == 0)
        GTEST_SKIP() << "built from the core list alone: " << kana << " kana headwords";
    EXPECT_GE(kana, 10000u);
}

TEST(JapaneseData, EverydayWordsAreHeadwords) {
    struct Case {
        const char* file;
        const char* list;
        const char* encoding;
        double share;
    };
    for (const Case& c : {Case{"Lexivant.dic", "common-japanese.txt", "SHIFT_JIS", 0.97},
                          Case{"CnLexivant.dic", "common-chinese.txt", "GBK", 0.90}}) {
        SCOPED_TRACE(c.list);
        DictFile dict;
        OPEN_OR_SKIP(dict, Folder() + c.file);
        const std::vector<std::string> words = ReadList(SourceFolder() + c.list);
        ASSERT_EQ(words.size(), 150u);
        std::string missing;
        for (const std::string& word : words) {
            if (Entry(dict, word, c.encoding).empty()) missing += " " + word;
        }
        const size_t found = words.size() - std::count(missing.begin(), missing.end(), ' ');
        EXPECT_GE(static_cast<double>(found), c.share * words.size()) << "missing:" << missing;
    }
}

// A kana entry gives each word in 【】 as Japanese writes it, not in simplified characters.
TEST(JapaneseData, WrittenFormsAreJapaneseSpellings) {
    DictFile main;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    struct Case {
        const char* kana;
        const char* written;
        const char* simplified;  // what a conversion to Chinese characters would give
    };
    for (const Case& c :
         {Case{"あい", "愛", "爱"}, Case{"かんじ", "漢字", "汉字"}, Case{"かんじ", "感じ", "感じ"},
          Case{"のむ", "飲む", "饮む"}, Case{"らいしゅう", "来週", "来周"},
          Case{"さくら", "桜", "樱"}, Case{"えき", "駅", "驿"}, Case{"ことば", "言葉", "言叶"},
          Case{"ともだち", "友達", "友达"}, Case{"とうきょう", "東京", "东京"}}) {
        SCOPED_TRACE(c.kana);
        const std::vector<std::string> entry = Entry(main, c.kana, "SHIFT_JIS");
        ASSERT_FALSE(entry.empty());
        std::string text;
        for (const std::string& line : entry) text += line + "\n";
        EXPECT_NE(text.find(std::string("【") + c.written + "】"), std::string::npos) << text;
        if (std::strcmp(c.written, c.simplified) != 0) {
            EXPECT_EQ(text.find(std::string("【") + c.simplified + "】"), std::string::npos)
                << text;
        }
    }
}

// Words written like a Chinese word of another meaning are translated by what they mean.
TEST(JapaneseData, FalseFriendsAreNotTranslatedByTheirLookAlikes) {
    DictFile main;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    struct Case {
        const char* kana;
        const char* written;
        const char* meaning;
        const char* lookAlike;
    };
    for (const Case& c :
         {Case{"てがみ", "手紙", "信", "手纸"}, Case{"べんきょう", "勉強", "学习", "勉强"},
          Case{"だいじょうぶ", "大丈夫", "没关系", "大丈夫"},
          Case{"るす", "留守", "不在家", "留守"}, Case{"きしゃ", "汽車", "火车", "汽车"},
          Case{"しんぶん", "新聞", "报纸", "新闻"}, Case{"ゆか", "床", "地板", "床"},
          Case{"むすめ", "娘", "女儿", "娘"}, Case{"しつもん", "質問", "提问", "质问"},
          Case{"ゆ", "湯", "热水", "汤"}}) {
        SCOPED_TRACE(c.kana);
        const std::vector<std::string> entry = Entry(main, c.kana, "SHIFT_JIS");
        const std::string form = std::string("【") + c.written + "】";
        bool seen = false;
        for (const std::string& line : entry) {
            if (line.rfind(form, 0) != 0) continue;
            seen = true;
            const std::string translation = line.substr(form.size());
            EXPECT_NE(translation.find(c.meaning), std::string::npos) << line;
            EXPECT_EQ(translation.find(c.lookAlike), std::string::npos) << line;
        }
        EXPECT_TRUE(seen) << "no sense " << form;
    }
}

// Headwords are Shift_JIS, drawn from the Japanese glyph font, with its long-vowel mark; bodies
// are GBK, whose own mark (0xA9 0x60) the entry view cannot draw, so they write the full-width
// dash (0xA1 0xAA), which it draws as the same stroke, and never the short full-width hyphen.
TEST(JapaneseData, LongVowelMarkIsOneTheViewDrawsAsOne) {
    DictFile main, reverse;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    OPEN_OR_SKIP(reverse, Folder() + "CnLexivant.dic");
    std::vector<char> buffer(kLimit + 1, '\0');
    uint32_t index = 0;
    ASSERT_TRUE(main.Lookup("\x83\x52\x81\x5B\x83\x71\x81\x5B", buffer.data(), kLimit,
                            &index));  // コーヒー
    ASSERT_TRUE(reverse.Lookup(Convert("咖啡", "GBK").c_str(), buffer.data(), kLimit, &index));
    EXPECT_NE(std::string(buffer.data()).find("\xA5\xB3\xA1\xAA\xA5\xD2\xA1\xAA"),
              std::string::npos);  // コ—ヒ—

    for (DictFile* dict : {&main, &reverse}) {
        for (uint32_t i = 0; i < dict->header.entryCount; i++) {
            std::fill(buffer.begin(), buffer.end(), '\0');
            ASSERT_TRUE(dict->ReadRecord(i, buffer.data(), kLimit));
            const unsigned char* body =
                reinterpret_cast<const unsigned char*>(std::strchr(buffer.data(), 0x01));
            ASSERT_NE(body, nullptr);
            for (const unsigned char* b = body + 1; *b != 0; ++b) {
                if (*b < 0x80) continue;
                const bool gbkMark = b[0] == 0xA9 && b[1] == 0x60;
                const bool hyphen = b[0] == 0xA3 && b[1] == 0xAD;
                EXPECT_FALSE(gbkMark || hyphen)
                    << "entry " << i << ": " << Convert(buffer.data(), "UTF-8", "GBK");
                ++b;
            }
        }
    }
}

// Every headword of both dictionaries can be explained: the build's trace names it.
TEST(JapaneseData, EveryEntryIsTraced) {
    DictFile main, reverse;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    OPEN_OR_SKIP(reverse, Folder() + "CnLexivant.dic");
    const std::string trace = ReadFile(BuildFolder() + "trace.tsv");
    if (trace.empty()) GTEST_SKIP() << "no trace in " << BuildFolder();
    std::map<std::string, bool> traced;  // "main\tかんじ" and the like
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t second = line.find('\t', line.find('\t') + 1);
        traced[line.substr(0, second)] = true;
    }
    std::vector<char> buffer(kLimit + 1);
    for (auto [dict, kind, encoding] :
         {std::tuple{&main, "main", "SHIFT_JIS"}, std::tuple{&reverse, "reverse", "GBK"}}) {
        for (uint32_t i = 0; i < dict->header.entryCount; i++) {
            std::fill(buffer.begin(), buffer.end(), '\0');
            ASSERT_TRUE(dict->ReadRecord(i, buffer.data(), kLimit));
            const std::string word = Convert(
                std::string(buffer.data(), std::strcspn(buffer.data(), "\x01")), "UTF-8", encoding);
            EXPECT_TRUE(traced.count(std::string(kind) + "\t" + word)) << kind << " " << word;
        }
    }
}

namespace {

// The builder run on sources of its own in a temporary folder.
class JapaneseBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system(
                "command -v opencc >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "python3 or opencc missing";
        }
        folder = dir.path();
        std::filesystem::create_directories(folder + "/src");
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }

    // Runs build.py with the arguments; its standard output and error, and whether it succeeded.
    bool Run(const std::string& arguments, std::string* output) {
        const std::string command = "PYTHONPATH='" + std::string(LEXIVANT_SOURCE_DIR) +
                                    "/tools' python3 '" + SourceFolder() + "build.py' " +
                                    arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return false;
        char chunk[4096];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output->append(chunk, n);
        return pclose(pipe) == 0;
    }

    // Main and reverse sources as headword -> body, the body's line marks as " / ".
    std::map<std::string, std::string> Read(const std::string& name) {
        std::map<std::string, std::string> rows;
        std::istringstream lines(ReadFile(folder + "/" + name));
        for (std::string line; std::getline(lines, line);) {
            std::string body = line.substr(line.find('\t') + 1);
            for (size_t at; (at = body.find("\\5")) != std::string::npos;)
                body.replace(at, 2, " / ");
            rows[line.substr(0, line.find('\t'))] = body;
        }
        return rows;
    }

    TempDir dir;
    std::string folder;
};

}  // namespace

TEST_F(JapaneseBuilderTest, MatchesThroughKanjiWhenTheGlossesAgreeAndReportsTheRest) {
    Write("edict", Convert("　？？？ /EDICT test file/\n"
                           "漢字 [かんじ] /(n) kanji/Chinese characters/(P)/\n"
                           "感じ [かんじ] /(n) feeling/sense/impression/(P)/\n"
                           "感じる [かんじる] /(v1,vt) to feel/to sense/(P)/\n"
                           "幹事 [かんじ] /(n) executive secretary/coordinator/\n"
                           "来週 [らいしゅう] /(n-adv,n-t) next week/(P)/\n"
                           "手紙 [てがみ] /(n) letter/missive/note/mail/(P)/\n"
                           "娘 [むすめ] /(n) (1) daughter/(n) (2) girl/(P)/\n"
                           "先生 [せんせい] /(n) teacher/master/doctor/(P)/\n"
                           "飲む [のむ] /(v5m,vt) (1) to drink/to gulp/(P)/\n"
                           "〜から [から] /(prt) from/\n"
                           "あなた /(pn) you/(P)/\n",
                           "EUC-JP"));
    Write("cedict",
          "漢字 汉字 [han4 zi4] /Chinese character/CL:個|个[ge4]/\n"
          "感覺 感觉 [gan3 jue2] /to feel/feeling/sense/\n"
          "感 感 [gan3] /to feel/to move/to touch/feeling/\n"
          "幹事 干事 [gan4 shi5] /administrative secretary/executive secretary/\n"
          "來週 来周 [lai2 zhou1] /next week/\n"
          "手紙 手纸 [shou3 zhi3] /toilet paper/\n"
          "娘 娘 [niang2] /mother/young lady/\n"
          "先生 先生 [xian1 sheng5] /teacher/husband/doctor/Mister/\n"
          "飲 饮 [yin3] /to drink/\n"
          "飲料 饮料 [yin3 liao4] /drink/beverage/\n"
          "老師 老师 [lao3 shi1] /teacher/\n"
          "信 信 [xin4] /letter/\n"
          "從 从 [cong2] /from/\n");
    Write("frequency",
          "干事\t100000\n感\t8000\n感觉\t60000\n来周\t10\n汉字\t2454\n饮\t3000\n饮料\t5000\n");
    Write("src/core.tsv", "せんせい\t【先生】 老师\nから\t【〜から】 从\n");
    Write("src/false-friends.tsv", "手紙\tてがみ\t信\t手纸\n娘\tむすめ\t-\t娘\n");
    Write("src/reverse-core.tsv", "");
    Write("src/chinese-exceptions.txt", "");
    Write("src/common-japanese.txt", "かんじ せんせい\n");
    Write("src/common-chinese.txt", "汉字 老师\n");

    std::string derived, assembled, explained;
    ASSERT_TRUE(Run("derive --edict " + folder + "/edict --cedict " + folder +
                        "/cedict --frequency " + folder + "/frequency --out " + folder,
                    &derived))
        << derived;
    ASSERT_TRUE(Run("assemble --source " + folder + "/src --derived " + folder + " --main " +
                        folder + "/main.tsv --reverse " + folder + "/reverse.tsv",
                    &assembled))
        << assembled;
    const auto main = Read("main.tsv");
    const auto reverse = Read("reverse.tsv");

    // One entry per kana spelling; common words first, the more frequent Chinese first; a verb of
    // one kanji said by a common two-character word, a noun not; the written form EDICT's own.
    EXPECT_EQ(main.at("かんじ"), "【感じ】 感 / 【漢字】 汉字 / 【幹事】 干事")
        << "干事 is frequent, 幹事 not common";
    EXPECT_EQ(main.at("かんじる"), "【感じる】 感觉；感");
    EXPECT_EQ(main.at("らいしゅう"), "【来週】 来周");
    EXPECT_EQ(main.at("のむ"), "【飲む】 饮") << "饮料 is a drink, not to drink";
    // The core list wins; the false friends are given by hand or left out.
    EXPECT_EQ(main.at("せんせい"), "【先生】 老师");
    EXPECT_EQ(main.at("てがみ"), "【手紙】 信");
    EXPECT_EQ(main.count("むすめ"), 0u);
    // A written form GBK cannot hold is left out, its translation kept.
    EXPECT_EQ(main.at("から"), "从");
    // Kanji headwords for the common words and the core list; reverse entries from all of them.
    EXPECT_EQ(main.at("漢字"), "【かんじ】 汉字");
    EXPECT_EQ(reverse.at("汉字"), "かんじ【漢字】");
    EXPECT_EQ(reverse.at("老师"), "せんせい【先生】");
    EXPECT_EQ(reverse.at("信"), "てがみ【手紙】");

    // Nothing refused in silence: the reasons are counted and the words named.
    EXPECT_NE(derived.find("glosses disagree: "), std::string::npos) << derived;
    EXPECT_NE(derived.find("手紙[てがみ]"), std::string::npos) << derived;
    EXPECT_NE(assembled.find("false friends given by hand: 1 taken, 1 rejected"), std::string::npos)
        << assembled;
    EXPECT_NE(assembled.find("1 GBK cannot hold it: left out of its sense: 〜から[から]"),
              std::string::npos)
        << assembled;
    EXPECT_NE(assembled.find("coverage main: 2 of 2"), std::string::npos) << assembled;

    ASSERT_TRUE(Run("explain --derived " + folder + " てがみ 汉字", &explained)) << explained;
    EXPECT_NE(explained.find("false-friends.tsv:1"), std::string::npos) << explained;
    EXPECT_NE(explained.find("glosses disagree (手纸 (toilet paper))"), std::string::npos)
        << explained;
    EXPECT_NE(explained.find("かんじ【漢字】"), std::string::npos) << explained;
}

TEST_F(JapaneseBuilderTest, FailsOnCuratedFormsEdictDoesNotSpellAndOnLowCoverage) {
    Write("edict", Convert("　？？？ /EDICT test file/\n愛 [あい] /(n) love/(P)/\n", "EUC-JP"));
    Write("cedict", "愛 爱 [ai4] /to love/love/\n");
    Write("frequency", "爱\t30000\n");
    Write("src/core.tsv", "あい\t【爱】 爱\n");  // the simplified form, not EDICT's spelling
    Write("src/false-friends.tsv", "");
    Write("src/reverse-core.tsv", "");
    Write("src/chinese-exceptions.txt", "");
    Write("src/common-japanese.txt", "あい あなた\n");
    Write("src/common-chinese.txt", "爱\n");
    std::string derived, assembled;
    ASSERT_TRUE(Run("derive --edict " + folder + "/edict --cedict " + folder +
                        "/cedict --frequency " + folder + "/frequency --out " + folder,
                    &derived))
        << derived;
    EXPECT_FALSE(Run("assemble --source " + folder + "/src --derived " + folder + " --main " +
                         folder + "/main.tsv --reverse " + folder + "/reverse.tsv",
                     &assembled));
    EXPECT_NE(assembled.find("あい 【爱】 is not an EDICT spelling"), std::string::npos)
        << assembled;
    EXPECT_NE(assembled.find("coverage of common-japanese.txt 50.0% is below 97%"),
              std::string::npos)
        << assembled;
}
