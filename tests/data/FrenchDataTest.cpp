// The French device dictionaries as built: the everyday words of both coverage lists are
// headwords, forms point at a word that exists, and the entries carry gender, verb group and
// their most common translation first.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "dict/DictFile.h"
#include "tests/support/MarkedText.h"

namespace {

constexpr uint32_t kLimit = 2048;

std::string Folder() {
    return std::string(LEXIVANT_DEVICE_ROOT) + "/french/";
}

// Text from one encoding to another; empty when a character does not convert.
std::string Convert(const std::string& text, const char* to, const char* from) {
    // Bodies are GBK with marked CP1252 runs.
    if (std::string(from) == "GBK" && std::string(to) == "UTF-8") return MarkedGbkToUtf8(text);
    return Iconv(text, to, from);
}

// A committed list: one word a line, '#' lines and blank lines skipped.
std::vector<std::string> ReadList(const std::string& name) {
    std::ifstream in(std::string(LEXIVANT_SOURCE_DIR) + "/data/dictionaries/french/" + name);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') words.push_back(line);
    }
    return words;
}

// The record of an exact headword, or empty when the dictionary has no such headword.
std::string Exact(DictFile& dict, const std::string& key) {
    std::vector<char> buffer(kLimit + 1, '\0');
    uint32_t index = 0;
    if (!dict.Lookup(key.c_str(), buffer.data(), kLimit, &index)) return {};
    std::string record(buffer.data());
    return record.compare(0, key.size() + 1, key + '\x01') == 0 ? record : std::string();
}

// A record's body lines in UTF-8 (the line mark 0x05 splits them).
std::vector<std::string> BodyLines(const std::string& record, const char* encoding) {
    size_t mark = record.find('\x01');
    std::string body = mark == std::string::npos ? std::string() : record.substr(mark + 1);
    body = body.substr(0, body.find('\x02'));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = body.find('\x05', start)) != std::string::npos; start = end + 1) {
        lines.push_back(Convert(body.substr(start, end - start), "UTF-8", encoding));
    }
    lines.push_back(Convert(body.substr(start), "UTF-8", encoding));
    return lines;
}

double Share(DictFile& dict, const std::vector<std::string>& words, const char* encoding,
             std::vector<std::string>* missing) {
    size_t found = 0;
    for (const std::string& word : words) {
        std::string key = Convert(word, encoding, "UTF-8");
        if (!key.empty() && !Exact(dict, key).empty()) {
            found++;
        } else {
            missing->push_back(word);
        }
    }
    return words.empty() ? 0.0 : static_cast<double>(found) / words.size();
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

}  // namespace

TEST(FrenchData, EverydayWordsOfBothListsAreHeadwords) {
    DictFile main, reverse;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    OPEN_OR_SKIP(reverse, Folder() + "CnLexivant.dic");
    std::vector<std::string> french = ReadList("coverage-french.txt");
    std::vector<std::string> chinese = ReadList("coverage-chinese.txt");
    ASSERT_EQ(french.size(), 150u);
    ASSERT_EQ(chinese.size(), 150u);

    std::vector<std::string> missing;
    EXPECT_GE(Share(main, french, "CP1252", &missing), 0.97) << "missing: " << Join(missing);
    missing.clear();
    EXPECT_GE(Share(reverse, chinese, "GBK", &missing), 0.90) << "missing: " << Join(missing);

    // words of their own, not counting the forms that only point at one
    size_t words = 0;
    std::vector<char> buffer(kLimit + 1);
    for (uint32_t i = 0; i < main.header.entryCount; i++) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        ASSERT_TRUE(main.ReadRecord(i, buffer.data(), kLimit)) << i;
        words += BodyLines(buffer.data(), "GBK")[0].rfind("→ ", 0) != 0;
    }
    EXPECT_GE(words, 3000u);
}

// Each form's body opens with "→ word" and that word's first translations (a noun's plural ahead of
// a verb form spelt the same, unless the verb form is of the present tense); a form that is a word
// of its own keeps its entry and gains the pointer after it.
TEST(FrenchData, FormsPointAtTheirWord) {
    DictFile main;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    struct Case {
        const char* form;
        std::vector<std::string> lines;  // expected lines, each a prefix of the body's line
    };
    const std::vector<Case> cases = {
        {"allons", {"→ aller", "v.i. (3e gr.) 去"}},
        {"finissaient", {"→ finir", "v.t. (2e gr.) 完成"}},
        {"mangeons", {"→ manger", "v.t. (1er gr.) 吃"}},
        {"fîmes", {"→ faire", "v.t. (3e gr.) 做"}},
        {"chevaux", {"→ cheval", "n.m. 马"}},
        {"belle", {"→ beau", "adj. 美丽的"}},
        {"vins", {"→ vin", "n.m. 葡萄酒", "→ venir", "v.i. (3e gr.) 来"}},
        {"sommes", {"→ être", "v.i. (3e gr.) 是", "→ somme", "n.f. 总数"}},
        {"été", {"n.m. 夏天", "→ être", "v.i. (3e gr.) 是"}},
        {"suis", {"→ être", "v.i. (3e gr.) 是", "→ suivre", "v.t. (3e gr.) 跟随"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.form);
        std::string record = Exact(main, Convert(test.form, "CP1252", "UTF-8"));
        ASSERT_FALSE(record.empty());
        std::vector<std::string> lines = BodyLines(record, "GBK");
        ASSERT_EQ(lines.size(), test.lines.size()) << Join(lines);
        for (size_t i = 0; i < lines.size(); i++)
            EXPECT_EQ(lines[i].rfind(test.lines[i], 0), 0u) << lines[i];
    }
}

// Every "→ word" line of the dictionary names a headword (spelt, until the bodies carry Latin
// runs, without the accents GBK lacks: oeil for œil).
TEST(FrenchData, EveryPointerNamesAHeadword) {
    DictFile main;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    std::set<std::string> headwords;
    std::vector<std::pair<std::string, std::string>> pointers;  // form, target
    std::vector<char> buffer(kLimit + 1);
    for (uint32_t i = 0; i < main.header.entryCount; i++) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        ASSERT_TRUE(main.ReadRecord(i, buffer.data(), kLimit)) << i;
        std::string record(buffer.data());
        std::string headword = Convert(record.substr(0, record.find('\x01')), "UTF-8", "CP1252");
        headwords.insert(headword);
        for (const std::string& line : BodyLines(record, "GBK")) {
            if (line.rfind("→ ", 0) == 0)
                pointers.emplace_back(headword, line.substr(std::strlen("→ ")));
        }
    }
    const std::map<std::string, std::string> folds = {{"œ", "oe"}, {"ç", "c"}, {"â", "a"},
                                                      {"î", "i"},  {"ô", "o"}, {"û", "u"},
                                                      {"ë", "e"},  {"ï", "i"}};
    std::set<std::string> folded;
    for (std::string word : headwords) {
        for (const auto& [from, to] : folds) {
            for (size_t at; (at = word.find(from)) != std::string::npos;)
                word.replace(at, from.size(), to);
        }
        folded.insert(word);
    }
    EXPECT_GT(pointers.size(), 5000u);
    for (const auto& [form, target] : pointers) {
        EXPECT_TRUE(headwords.count(target) || folded.count(target)) << form << " → " << target;
    }
}

// Nouns carry their gender, verbs their group, and a word's everyday sense comes first.
TEST(FrenchData, EntriesGiveGenderGroupAndTheCommonSenseFirst) {
    DictFile main, reverse;
    OPEN_OR_SKIP(main, Folder() + "Lexivant.dic");
    OPEN_OR_SKIP(reverse, Folder() + "CnLexivant.dic");
    struct Case {
        const char* word;
        const char* firstLine;  // prefix of the body's first line
    };
    for (const Case& test :
         {Case{"chat", "n.m. 猫"}, Case{"maison", "n.f. 房子"}, Case{"amie", "n.f. 朋友"},
          Case{"aimer", "v.t. (1er gr.) 爱"}, Case{"choisir", "v.t. (2e gr.) 选择"},
          Case{"partir", "v.i. (3e gr.) 出发"}, Case{"aller", "v.i. (3e gr.) 去"},
          Case{"falloir", "v.impers. (3e gr.) 必须"}}) {
        SCOPED_TRACE(test.word);
        std::string record = Exact(main, Convert(test.word, "CP1252", "UTF-8"));
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(BodyLines(record, "GBK")[0].rfind(test.firstLine, 0), 0u)
            << BodyLines(record, "GBK")[0];
    }
    for (const Case& test :
         {Case{"的", "de prép."}, Case{"吗", "est-ce que"}, Case{"怎么", "comment"},
          Case{"几", "combien"}, Case{"反对", "opposer"}, Case{"马", "cheval"}}) {
        SCOPED_TRACE(test.word);
        std::string record = Exact(reverse, Convert(test.word, "GBK", "UTF-8"));
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(BodyLines(record, "GBK")[0].rfind(test.firstLine, 0), 0u)
            << BodyLines(record, "GBK")[0];
    }
    // que as a conjunction is no 那么 (so, then)
    std::string que = Exact(main, "que");
    ASSERT_FALSE(que.empty());
    for (const std::string& line : BodyLines(que, "GBK"))
        EXPECT_EQ(line.find("那么"), std::string::npos) << line;
}
