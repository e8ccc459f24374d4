// The Japanese table through the line's composition: words typed letter by letter, the
// katakana page, and the table's own promises (every kana turns back into letters that compose
// to it again; no item carries a framing byte).
#include "ImeTestSupport.h"

namespace ime_tests {
namespace {

constexpr const char* kSjis = "SHIFT_JIS";

class JapaneseTest : public ImeTest {
protected:
    void SetUp() override {
        ImeTest::SetUp();
        if (!Open("japanese", "japanese.ime", kLanguageJapanese))
            GTEST_SKIP() << "japanese.ime not built";
    }
};

struct Word {
    const char* letters;
    const char* kana;  // UTF-8
};

TEST_F(JapaneseTest, WordsComposeOnTheFirstPageAsHiragana) {
    const Word words[] = {
        {"sakura", "さくら"},
        {"kanji", "かんじ"},
        {"kitte", "きって"},
        {"gakkou", "がっこう"},
        {"toukyou", "とうきょう"},
        {"konnnichiha", "こんにちは"},
        {"kan'i", "かんい"},
        {"kannna", "かんな"},
        {"chotto", "ちょっと"},
        {"matcha", "まっちゃ"},
        {"ryokou", "りょこう"},
        {"nihongo", "にほんご"},
        {"shinbunn", "しんぶん"},
        {"denwa", "でんわ"},
        {"arigatou", "ありがとう"},
        {"tsukue", "つくえ"},
        {"hon'ya", "ほんや"},
        {"sinbun", "しんぶn"},
        {"jisho", "じしょ"},
        {"zyuusyo", "じゅうしょ"},
        {"xtuka", "っか"},
        {"kyou", "きょう"},
        {"wo", "を"},
        {"tti", "っち"},
        // The lenient syllabic n: nn before a vowel or y is ん and the n-row syllable.
        {"konnichiwa", "こんにちわ"},
        {"konnichiha", "こんにちは"},
        {"kanna", "かんな"},
        {"onna", "おんな"},
        {"sanninn", "さんにん"},
        {"shinbun", "しんぶn"},
        {"nn", "ん"},
        {"kannya", "かんにゃ"},
        {"kanya", "かにゃ"},
        {"kan'ya", "かんや"},
        {"kann'i", "かんい"},
        {"kan'na", "かんな"},
        {"kan'ye", "かんいぇ"},
        {"gen'in", "げんいn"},
        {"gen'inn", "げんいん"},
    };
    for (const Word& w : words) {
        EXPECT_EQ(TypeWord(w.letters).back(), Encode(w.kana, kSjis)) << w.letters;
    }
}

// A lone n waits for the next letter; an apostrophe after n stays on the line until the letter
// after it says whether it keeps ん from the vowel that follows.
TEST_F(JapaneseTest, TextAfterEachLetter) {
    const struct {
        int page;
        const char* letters;
        std::vector<const char*> shown;
    } words[] = {
        {0, "sakura", {"s", "さ", "さk", "さく", "さくr", "さくら"}},
        {0, "kitte", {"k", "き", "きt", "きっt", "きって"}},
        {0, "kanji", {"k", "か", "かn", "かんj", "かんじ"}},
        {0, "kana", {"k", "か", "かn", "かな"}},
        {0, "honn", {"h", "ほ", "ほn", "ほん"}},
        {0,
         "konnichiwa",
         {"k", "こ", "こn", "こん", "こんに", "こんにc", "こんにch", "こんにち", "こんにちw",
          "こんにちわ"}},
        {0, "kanna", {"k", "か", "かn", "かん", "かんな"}},
        {0, "sannin", {"s", "さ", "さn", "さん", "さんに", "さんにn"}},
        {0, "kan'ika", {"k", "か", "かn", "かん'", "かんい", "かんいk", "かんいか"}},
        {0, "kan'ya", {"k", "か", "かn", "かん'", "かん'y", "かんや"}},
        {0, "kanya", {"k", "か", "かn", "かny", "かにゃ"}},
        {0, "kan'ka", {"k", "か", "かn", "かん'", "かんk", "かんか"}},
        {0, "n'", {"n", "ん'"}},
        {1,
         "konnichiha",
         {"k", "コ", "コn", "コン", "コンニ", "コンニc", "コンニch", "コンニチ", "コンニチh",
          "コンニチハ"}},
        {1, "kan'i", {"k", "カ", "カn", "カン'", "カンイ"}},
        {1, "onna", {"オ", "オn", "オン", "オンナ"}},
    };
    for (const auto& w : words) {
        AppGlobals::softKeyboard.currentPage = w.page;
        const std::vector<std::string> shown = TypeWord(w.letters);
        ASSERT_EQ(shown.size(), w.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], Encode(w.shown[i], kSjis)) << w.letters << " letter " << i + 1;
        }
    }
}

TEST_F(JapaneseTest, SecondPageComposesKatakana) {
    AppGlobals::softKeyboard.currentPage = 1;
    const Word words[] = {
        {"sakura", "サクラ"},         {"terebi", "テレビ"},
        {"ko-hi-", "コーヒー"},       {"konpyu-ta-", "コンピューター"},
        {"vaiorinn", "ヴァイオリン"}, {"sakka-", "サッカー"},
        {"fairu", "ファイル"},        {"kamera", "カメラ"},
        {"pa-texi-", "パーティー"},
    };
    for (const Word& w : words) {
        EXPECT_EQ(TypeWord(w.letters).back(), Encode(w.kana, kSjis)) << w.letters;
    }
}

TEST_F(JapaneseTest, EveryKanaTurnsBackIntoLettersThatComposeToIt) {
    int reverse = 0;
    for (const Record& r : ReadAll(AppGlobals::imeDictionary)) {
        if (static_cast<uint8_t>(r.headword[0]) < 0x80) continue;
        ++reverse;
        ASSERT_GE(r.items.size(), 2u);
        const std::string letters = r.items[0];
        AppGlobals::softKeyboard.currentPage = 0;
        const std::string hiragana = Composed(letters);
        AppGlobals::softKeyboard.currentPage = 1;
        const std::string katakana = Composed(letters);
        EXPECT_TRUE(hiragana == r.headword || katakana == r.headword) << letters;
    }
    EXPECT_GT(reverse, 300) << "hiragana and katakana of every listed kana";
}

TEST_F(JapaneseTest, ItemsCarryNoFramingBytes) {
    for (const Record& r : ReadAll(AppGlobals::imeDictionary)) {
        ASSERT_GE(r.items.size(), 2u) << r.headword;
        EXPECT_EQ(r.items.back(), "\x02\x02") << r.headword << ": the closing pair stands alone";
        for (size_t i = 0; i + 1 < r.items.size(); ++i) {
            EXPECT_FALSE(r.items[i].empty()) << r.headword;
            for (char c : r.items[i]) EXPECT_GE(static_cast<uint8_t>(c), 0x20) << r.headword;
        }
        // Letters give both values, so the katakana page never falls back to hiragana.
        if (static_cast<uint8_t>(r.headword[0]) < 0x80) {
            EXPECT_EQ(r.items.size(), 3u) << r.headword;
        }
    }
}

}  // namespace
}  // namespace ime_tests
