// The word rules built from data/russian/wordrules.tsv: inflected words lead to their dictionary
// form in a small main dictionary, only where the form's grammar field carries the rule's code,
// and the word list and entry view show that form with the form typed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "dict/DictFile.h"
#include "russian/WordRuleDict.h"
#include "tests/support/Iconv.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kDictTool = std::string(LEXIVANT_BIN_DIR) + "/lexivant-dict";

// UTF-8 Russian to the dictionaries' GB2312 letters.
std::string Gb(const std::string& utf8) {
    return testing_support::Iconv(utf8, "GBK", "UTF-8");
}

class WordRules : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string main = dir.Write("main.tsv",
                                           "книга\t2\\4f,inanim,decl1\\3书\n"
                                           "стол\t1\\4m,inanim,decl2\\3桌子\n"
                                           "читать\t2\\4impf,vt,conj1\\3读\n"
                                           "новый\t2\\4adj\\3新的\n"
                                           "учиться\t3\\4impf,refl,conj2\\3学习\n"
                                           "дом\t1\\4adv\\3代码不符的词\n");
        const std::string rules = std::string(LEXIVANT_SOURCE_DIR) + "/data/russian/wordrules.tsv";
        for (const auto& [source, out, signature] :
             {std::tuple{main, dir.File("main.dic"), "TAVIRONRC-Lexivant"},
              std::tuple{rules, dir.File("rules.dic"), "Lexivant-Russian-WordRules"}}) {
            const std::string command =
                kDictTool + " build --source tsv --encoding gbk --signature " + signature + " -o " +
                out + " " + source + " >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        ASSERT_TRUE(mainDictionary.Open(TempDir::Wide(dir.File("main.dic")).c_str()));
        ASSERT_TRUE(wordRules.Open(TempDir::Wide(dir.File("rules.dic")).c_str()));
    }

    // The headword the word leads to, or "" for none.
    std::string FormOf(const std::string& word) {
        uint32_t index = 0;
        if (!wordRules.FindDictionaryForm(mainDictionary, Gb(word).c_str(), &index)) return "";
        return mainDictionary.ReadHeadword(index);
    }

    TempDir dir;
    DictFile mainDictionary;
    WordRuleDict wordRules;
};

TEST_F(WordRules, InflectedWordsLeadToTheirDictionaryForm) {
    struct Case {
        const char* typed;
        const char* form;
    };
    const Case cases[] = {
        {"книги", "книга"},     {"книгу", "книга"},  {"книгой", "книга"},  {"книгам", "книга"},
        {"читаю", "читать"},    {"читал", "читать"}, {"читают", "читать"}, {"столом", "стол"},
        {"столы", "стол"},      {"новой", "новый"},  {"новые", "новый"},   {"учусь", "учиться"},
        {"учишься", "учиться"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormOf(c.typed), Gb(c.form)) << c.typed;
}

TEST_F(WordRules, AFormNeedsTheRulesCodeAndAMissStaysAMiss) {
    // дом is a headword, but its grammar field lacks decl2, which the rule ы -> (nothing) asks.
    EXPECT_EQ(FormOf("домы"), "");
    EXPECT_EQ(FormOf("кни"), "") << "a word being typed leads nowhere";
    EXPECT_EQ(FormOf("книгом"), "");
    EXPECT_EQ(FormOf("xyz"), "");
    WordRuleDict closed;
    uint32_t index = 0;
    EXPECT_FALSE(closed.FindDictionaryForm(mainDictionary, Gb("книги").c_str(), &index));
}

}  // namespace
