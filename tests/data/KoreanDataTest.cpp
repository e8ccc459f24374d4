// The Korean pair's dictionaries as built into build/device/korean: the committed lists of common
// Korean and Chinese words are headwords, the main dictionary has its ten thousand words when the
// derived sources were at hand, and the reverse entries give Revised Romanization with its sound
// changes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "dict/DictFile.h"

namespace {

constexpr uint32_t kLimit = 1024;

std::string Path(const std::string& file) {
    return std::string(LEXIVANT_DEVICE_ROOT) + "/korean/" + file;
}

std::string Convert(const std::string& text, const char* to, const char* from) {
    return Iconv(text, to, from);
}

// The words of a committed list (one a line, # comments).
std::vector<std::string> ReadList(const std::string& name) {
    std::ifstream in(std::string(LEXIVANT_SOURCE_DIR) + "/data/dictionaries/korean/" + name);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') words.push_back(line);
    }
    return words;
}

class KoreanData : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Path("Lexivant.dic")))
            GTEST_SKIP() << "korean dictionaries not built";
        ASSERT_TRUE(main_.Open(Wide(Path("Lexivant.dic")).c_str()));
        ASSERT_TRUE(reverse_.Open(Wide(Path("CnLexivant.dic")).c_str()));
    }

    // The body of `word` (UTF-8) in `dict`, in UTF-8; empty when the word is no headword.
    static std::string Body(DictFile& dict, const std::string& word, const char* keyCode,
                            const char* bodyCode) {
        const std::string key = Convert(word, keyCode, "UTF-8");
        if (key.empty()) return {};
        std::vector<char> buffer(kLimit + 1, '\0');
        uint32_t index = 0;
        if (!dict.Lookup(key.c_str(), buffer.data(), kLimit, &index)) return {};
        const char* mark = std::strchr(buffer.data(), 0x01);
        if (mark == nullptr || std::string(buffer.data(), mark - buffer.data()) != key) return {};
        return Convert(std::string(mark + 1, std::strcspn(mark + 1, "\x02")), "UTF-8", bodyCode);
    }

    static double Coverage(DictFile& dict, const std::vector<std::string>& words, const char* code,
                           std::string* missing) {
        int found = 0;
        for (const std::string& w : words) {
            if (!Body(dict, w, code, code == std::string("GBK") ? "EUC-KR" : "GBK").empty()) {
                ++found;
            } else {
                *missing += w + " ";
            }
        }
        return words.empty() ? 0 : static_cast<double>(found) / words.size();
    }

    DictFile main_, reverse_;
};

TEST_F(KoreanData, CommonWordsOfBothLanguagesAreHeadwords) {
    const std::vector<std::string> korean = ReadList("common-korean.txt");
    const std::vector<std::string> chinese = ReadList("common-chinese.txt");
    ASSERT_GE(korean.size(), 150u);
    ASSERT_GE(chinese.size(), 150u);
    std::string missing;
    EXPECT_GE(Coverage(main_, korean, "EUC-KR", &missing), 0.97) << "missing: " << missing;
    missing.clear();
    EXPECT_GE(Coverage(reverse_, chinese, "GBK", &missing), 0.90) << "missing: " << missing;
}

// Ten thousand headwords need the derived Sino-Korean words; a build without their sources
// (libhangul-data, hunspell-ko or CC-CEDICT missing) has the curated list alone.
TEST_F(KoreanData, TheMainDictionaryHasTenThousandHeadwords) {
    const std::string candidates = std::string(LEXIVANT_BIN_DIR) + "/../data/korean/candidates.tsv";
    if (std::filesystem::exists(candidates) && std::filesystem::file_size(candidates) == 0) {
        GTEST_SKIP() << "built without the derived Korean sources";
    }
    EXPECT_GE(main_.header.entryCount, 10000u);
}

// Derived entries take the usual sense (사고 事故, not 思考 first; 한국 韩国) and the reviewed
// replacement of a false friend (애인 is a sweetheart, not 爱人, a spouse); curated ones win.
TEST_F(KoreanData, SensesAreTheKoreanOnes) {
    const struct {
        const char* word;
        const char* first;   // the body starts with it
        const char* absent;  // not in the body
    } cases[] = {
        {"한국", "韩国", "汗国"},
        {"사고", "事故", "史库"},
        {"애인", "恋人", "爱人"},
        {"겁", "害怕", "胆量"},
        {"기차", "火车", "汽车"},
        {"공부", "学习", "工夫"},
        {"생각하다", "想", "事故"},
        {"감사합니다", "谢谢", "感谢"},
        // derived words: the reviewed sense first, not hanja.txt's first spelling
        {"해약", "解约", "解药"},
        {"유망하다", "有望", "遗忘"},
        {"정거장", "车站", "停车场"},
    };
    for (const auto& c : cases) {
        const std::string body = Body(main_, c.word, "EUC-KR", "GBK");
        ASSERT_FALSE(body.empty()) << c.word;
        EXPECT_EQ(body.rfind(c.first, 0), 0u) << c.word << ": " << body;
        EXPECT_EQ(body.find(c.absent), std::string::npos) << c.word << ": " << body;
    }
}

// Derived words whose everyday sense the sources lack are left out rather than given a wrong one:
// a native word (슬슬), a spelling without a Chinese word (외환 外換), a later spelling read in
// Korean but never used (기판 喫飯), a form of a verb (녹다).
TEST_F(KoreanData, WordsWithoutTheirEverydaySenseAreLeftOut) {
    const std::string candidates = std::string(LEXIVANT_BIN_DIR) + "/../data/korean/candidates.tsv";
    if (!std::filesystem::exists(candidates) || std::filesystem::file_size(candidates) == 0) {
        GTEST_SKIP() << "built without the derived Korean sources";
    }
    for (const char* word : {"슬슬", "외환", "기판", "녹다", "구유"}) {
        EXPECT_EQ(Body(main_, word, "EUC-KR", "GBK"), "") << word;
    }
}

// The reverse entries spell each word by Revised Romanization, sound changes included.
TEST_F(KoreanData, ReverseEntriesRomanizeAsTheWordIsSaid) {
    const struct {
        const char* chinese;
        const char* line;
    } cases[] = {
        {"一起", "같이 (gachi)"},
        {"难吃", "맛없다 (madeopda)"},
        {"讨厌", "싫어하다 (sireohada)"},
        {"谢谢", "감사합니다 (gamsahamnida)"},
        {"韩国", "한국 (hanguk)"},
        {"学校", "학교 (hakgyo)"},
        {"你好", "안녕하세요 (annyeonghaseyo)"},
        {"总统", "대통령 (daetongnyeong)"},
        {"鸡肉", "닭고기 (dakgogi)"},
        {"喜欢", "좋아하다 (joahada)"},
    };
    for (const auto& c : cases) {
        const std::string body = Body(reverse_, c.chinese, "GBK", "EUC-KR");
        EXPECT_NE(body.find(c.line), std::string::npos) << c.chinese << ": " << body;
    }
}

}  // namespace
