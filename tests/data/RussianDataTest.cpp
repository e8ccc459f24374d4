// The Russian pair's dictionaries as a learner meets them: the most common words of both lists
// are there, common words carry the stress a reader expects, verbs name their aspect partner,
// and every reference the data build asked for survives into the reverse dictionary.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "dict/DictFile.h"
#include "russian/WordRuleDict.h"

namespace {

constexpr uint32_t kLimit = 2048;
const std::string kFolder = std::string(LEXIVANT_DEVICE_ROOT) + "/russian/";
const std::string kLists = std::string(LEXIVANT_SOURCE_DIR) + "/data/dictionaries/russian/";
// The sources the data build wrote beside the device folders.
const std::string kBuilt = std::string(LEXIVANT_DEVICE_ROOT) + "/../data/dictionaries/russian/";

std::string Convert(const std::string& text, const char* to, const char* from) {
    return Iconv(text, to, from);
}

std::string Gbk(const std::string& utf8) {
    return Convert(utf8, "GBK", "UTF-8");
}
std::string Utf8(const std::string& gbk) {
    return Convert(gbk, "UTF-8", "GBK");
}

// One item a line, `#` comments and blank lines skipped.
std::vector<std::string> ReadList(const std::string& path) {
    std::vector<std::string> items;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) items.push_back(line);
    }
    return items;
}

class RussianData : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Lexivant.dic", "CnLexivant.dic"}) {
            if (!std::filesystem::exists(kFolder + file))
                GTEST_SKIP() << kFolder << file << " not built";
        }
        ASSERT_TRUE(main.Open(Wide(kFolder + "Lexivant.dic").c_str()));
        ASSERT_TRUE(reverse.Open(Wide(kFolder + "CnLexivant.dic").c_str()));
    }

    // The main record of a UTF-8 word, split into headword, stress, codes and definition (UTF-8).
    struct Entry {
        std::string headword, stress, codes, definition;
    };
    bool Find(const std::string& word, Entry& entry) {
        std::string key = Gbk(word);
        std::vector<char> record(kLimit + 1, '\0');
        uint32_t index = 0;
        if (key.empty() || !main.Lookup(key.c_str(), record.data(), kLimit, &index)) return false;
        char headword[64] = {}, codes[50] = {}, stress[10] = {};
        std::vector<char> definition(kLimit + 1, '\0');
        WordRuleDict splitter;
        if (splitter.SplitEntryRecord(record.data(), headword, codes, definition.data(), stress) !=
            1)
            return false;
        entry = {headword, stress, codes, Utf8(definition.data())};
        return true;
    }

    // The Russian words a Chinese headword lists, in their order (GBK headwords as stored).
    bool References(const std::string& chinese, std::vector<std::string>& words) {
        std::string key = Gbk(chinese);
        std::vector<char> record(kLimit + 1, '\0'), text(kLimit + 1, '\0');
        uint32_t index = 0;
        if (key.empty() || !reverse.Lookup(key.c_str(), record.data(), kLimit, &index))
            return false;
        if (!main.ExpandReferences(record.data(), text.data(), kLimit)) return false;
        words.clear();
        std::string lines = std::strchr(text.data(), 0x01) + 1;
        for (size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos;
             start = end + 1) {
            words.push_back(lines.substr(start, end - start));
        }
        return true;
    }

    DictFile main, reverse;
};

// The title the entry view makes: an apostrophe before the stressed two-byte letter.
std::string Marked(const std::string& headword, const std::string& stress) {
    int e = std::atoi(stress.c_str());
    if (e <= 0 || static_cast<size_t>(2 * e - 2) > headword.size()) return Utf8(headword);
    return Utf8(headword.substr(0, 2 * e - 2) + "'" + headword.substr(2 * e - 2));
}

TEST_F(RussianData, CommonWordsOfBothListsAreHeadwords) {
    struct Case {
        const char* list;
        DictFile* dict;
        double share;
    };
    for (const Case& test :
         {Case{"common-russian.txt", &main, 0.97}, Case{"common-chinese.txt", &reverse, 0.90}}) {
        SCOPED_TRACE(test.list);
        std::vector<std::string> words = ReadList(kLists + test.list);
        ASSERT_GE(words.size(), 150u);
        std::string missing;
        size_t found = 0;
        std::vector<char> record(kLimit + 1);
        for (const std::string& word : words) {
            uint32_t index = 0;
            std::string key = Gbk(word);
            if (!key.empty() && test.dict->Lookup(key.c_str(), record.data(), kLimit, &index)) {
                found++;
            } else {
                missing += " " + word;
            }
        }
        EXPECT_GE(found, test.share * words.size())
            << found << " of " << words.size() << "; missing:" << missing;
    }
}

// Stress as a reader marks it, for everyday words and for the ones that were once marked wrong.
TEST_F(RussianData, CommonWordsCarryTheirStress) {
    for (const char* marked :
         {"вт'орник",   "д'есять",       "ж'арко",    "зим'ой",       "к'урица",      "морк'овь",
          "нач'ало",    "'облако",       "п'ерец",    "п'ятница",     "спас'ибо",     "вод'а",
          "молок'о",    "г'ород",        "говор'ить", "хорош'о",      "сег'одня",     "кон'ечно",
          "д'евушка",   "здр'авствуйте", "магаз'ин",  "университ'ет", "телеф'он",     "больш'ой",
          "м'аленький", "Росс'ия",       "чт'о-то",   "ребёнок",      "понед'ельник", "библиот'ека",
          "фам'илия",   "пож'алуйста",   "по'этому",  "об'ычно",      "карт'офель",   "состо'яние",
          "дор'ога",    "дорог'ой"}) {
        SCOPED_TRACE(marked);
        std::string word = marked;
        word.erase(std::remove(word.begin(), word.end(), '\''), word.end());
        Entry entry;
        ASSERT_TRUE(Find(word, entry));
        std::string expected =
            word.find("ё") != std::string::npos
                ? word.substr(0, word.find("ё")) + "'" + word.substr(word.find("ё"))
                : std::string(marked);
        EXPECT_EQ(Marked(Gbk(word), entry.stress), expected);
    }
    // One syllable: no mark.
    for (const char* word : {"дом", "стол", "взять", "всё", "в"}) {
        Entry entry;
        ASSERT_TRUE(Find(word, entry)) << word;
        EXPECT_EQ(entry.stress, "") << word;
    }
}

TEST_F(RussianData, VerbsNameTheirAspectPartner) {
    struct Pair {
        const char* perfective;
        const char* imperfective;
    };
    for (const Pair& pair :
         {Pair{"взять", "брать"}, Pair{"увидеть", "видеть"}, Pair{"прочитать", "читать"},
          Pair{"написать", "писать"}, Pair{"сказать", "говорить"}, Pair{"пойти", "идти"}}) {
        SCOPED_TRACE(pair.perfective);
        Entry pf, impf;
        ASSERT_TRUE(Find(pair.perfective, pf));
        ASSERT_TRUE(Find(pair.imperfective, impf));
        EXPECT_EQ(pf.codes.rfind("pf,", 0), 0u) << pf.codes;
        EXPECT_EQ(impf.codes.rfind("impf,", 0), 0u) << impf.codes;
        EXPECT_NE(pf.definition.find(std::string("未完成体：") + pair.imperfective),
                  std::string::npos)
            << pf.definition;
        EXPECT_NE(impf.definition.find(std::string("完成体：") + pair.perfective),
                  std::string::npos)
            << impf.definition;
    }
}

TEST_F(RussianData, LongWordsKeepTheWholeWordInTheirDefinition) {
    Entry entry;
    ASSERT_TRUE(Find("сельскохозяйств", entry));
    EXPECT_EQ(entry.headword.size(), 30u);
    EXPECT_EQ(entry.definition.rfind("сельскохозяйственный", 0), 0u) << entry.definition;
}

// Words a learner looks up from Chinese, first in the list where a reader expects them.
TEST_F(RussianData, ReverseListsPutTheWordOfUseFirst) {
    struct Probe {
        const char* chinese;
        const char* first;
    };
    for (const Probe& probe :
         {Probe{"马", "лошадь"}, Probe{"在", "в"}, Probe{"吗", "ли"}, Probe{"的", "-ый"},
          Probe{"怎么", "как"}, Probe{"几", "сколько"}, Probe{"了", "-л"}, Probe{"水", "вода"},
          Probe{"去", "идти"}, Probe{"猫", "кошка"}}) {
        SCOPED_TRACE(probe.chinese);
        std::vector<std::string> words;
        ASSERT_TRUE(References(probe.chinese, words));
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(Utf8(words.front()), probe.first);
    }
    std::vector<std::string> words;
    ASSERT_TRUE(References("在", words));
    for (const std::string& word : words) EXPECT_NE(Utf8(word), "быть");
}

// Every reference the data build wrote is in the file, in order: none was dropped for an entry
// number the record cannot hold, and none resolved to another headword.
TEST_F(RussianData, EveryReferenceOfTheSourceSurvives) {
    std::ifstream source(kBuilt + "reverse.tsv");
    if (!source) GTEST_SKIP() << kBuilt << "reverse.tsv not built";
    size_t lines = 0;
    for (std::string line; std::getline(source, line); lines++) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::vector<std::string> expected, words;
        for (size_t start = tab + 1, end;; start = end + 1) {
            end = line.find('|', start);
            expected.push_back(Gbk(
                line.substr(start, end == std::string::npos ? std::string::npos : end - start)));
            if (end == std::string::npos) break;
        }
        ASSERT_TRUE(References(line.substr(0, tab), words)) << line;
        ASSERT_EQ(words, expected) << line;
    }
    EXPECT_GT(lines, 1000u);
}

}  // namespace
