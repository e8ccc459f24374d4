// The Korean table through the line's composition: words typed letter by letter with the text
// after each letter, the apostrophe that keeps a final, the page of the soft keyboard ignored,
// and the table's own promises.
#include "ImeTestSupport.h"

namespace ime_tests {
namespace {

constexpr const char* kEucKr = "EUC-KR";

class KoreanTest : public ImeTest {
protected:
    void SetUp() override {
        ImeTest::SetUp();
        if (!Open("korean", "korean.ime", kLanguageKorean)) GTEST_SKIP() << "korean.ime not built";
    }
};

struct Word {
    const char* letters;
    const char* hangul;  // UTF-8
};

const Word kWords[] = {
    {"hangug", "한국"},
    {"saram", "사람"},
    {"eomeoni", "어머니"},
    {"namu", "나무"},
    {"hana", "하나"},
    {"annyeonghaseyo", "안녕하세요"},
    {"gamsahabnida", "감사합니다"},
    {"sarang", "사랑"},
    {"seoul", "서울"},
    {"chingu", "친구"},
    {"gimchi", "김치"},
    {"haggyo", "학교"},
    {"mulgogi", "물고기"},
    {"gwail", "과일"},
    {"jeonhwa", "전화"},
    {"ppalli", "빨리"},
    {"hangug'eo", "한국어"},
    {"iss'eo", "있어"},
    {"dalg", "닭"},
    {"dalg'i", "닭이"},
    {"kkoch", "꽃"},
    {"kkoc", "꽃"},
    {"uyu", "우유"},
    {"hoesa", "회사"},
};

TEST_F(KoreanTest, WordsCompose) {
    for (const Word& w : kWords) {
        EXPECT_EQ(TypeWord(w.letters).back(), Encode(w.hangul, kEucKr)) << w.letters;
    }
}

// A headword's Revised Romanization (and a common spelling the word list gives) composes into
// it, though the letters alone would give other syllables (hanguk 한구k, gachi-like sound changes).
TEST_F(KoreanTest, RomanizedWordsComposeIntoTheirHeadwords) {
    const Word words[] = {
        {"hanguk", "한국"},
        {"saranghae", "사랑해"},
        {"gimchi", "김치"},
        {"kimchi", "김치"},
        {"hakgyo", "학교"},
        {"bap", "밥"},
        {"gamsahamnida", "감사합니다"},
        {"madeopda", "맛없다"},
        {"sireohada", "싫어하다"},
        {"chingu", "친구"},
        {"joahada", "좋아하다"},
        {"hangugeo", "한국어"},
        {"kkot", "꽃"},
        // Keys of up to 24 bytes: the line composes them whole.
        {"gomapseumnida", "고맙습니다"},
        {"joesonghamnida", "죄송합니다"},
        {"bangapseumnida", "반갑습니다"},
    };
    for (const Word& w : words) {
        EXPECT_EQ(TypeWord(w.letters).back(), Encode(w.hangul, kEucKr)) << w.letters;
    }
}

TEST_F(KoreanTest, TheKeyboardPageChangesNothing) {
    AppGlobals::softKeyboard.currentPage = 1;
    for (const Word& w : kWords) {
        EXPECT_EQ(TypeWord(w.letters).back(), Encode(w.hangul, kEucKr)) << w.letters;
    }
}

// A consonant followed by a vowel starts the next syllable; a letter that makes a longer
// syllable joins the last one.
TEST_F(KoreanTest, TextAfterEachLetter) {
    const struct {
        const char* letters;
        std::vector<const char*> shown;
    } words[] = {
        {"hangug", {"h", "하", "한", "항", "한구", "한국"}},
        {"saram", {"s", "사", "살", "사라", "사람"}},
        {"dalgi", {"d", "다", "달", "닭", "달기"}},
        {"hang'u", {"h", "하", "한", "항", "항'", "항우"}},
        {"kkochi", {"k", "kk", "꼬", "꽃", "꽃", "꼬치"}},
        {"goe", {"g", "고", "괴"}},
        // A final typed at the end of a word is placed at once.
        {"bap", {"b", "바", "밥"}},
        {"hanguk", {"h", "하", "한", "항", "한구", "한국"}},
    };
    for (const auto& w : words) {
        const std::vector<std::string> shown = TypeWord(w.letters);
        ASSERT_EQ(shown.size(), w.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], Encode(w.shown[i], kEucKr)) << w.letters << " letter " << i + 1;
        }
    }
}

// Backspace takes back the last letter typed, not the whole syllable.
TEST_F(KoreanTest, BackspaceRemovesTheLastLetter) {
    const struct {
        const char* letters;
        std::vector<const char*> afterEachBackspace;
    } words[] = {
        {"hangug", {"한구", "한g", "한", "하", "h", ""}},
        {"dalg", {"달", "다", "d", ""}},
        {"gwail", {"과이", "과", "gw", "g", ""}},  // as typing "gw" shows
    };
    for (const auto& w : words) {
        TypeWord(w.letters);
        for (const char* expected : w.afterEachBackspace) {
            Type('\b');
            EXPECT_EQ(Text(), Encode(expected, kEucKr)) << w.letters;
        }
    }
}

TEST_F(KoreanTest, EverySyllableTurnsBackIntoLettersThatComposeToIt) {
    int syllables = 0;
    for (const Record& r : ReadAll(AppGlobals::imeDictionary)) {
        if (r.headword.size() != 2 || static_cast<uint8_t>(r.headword[0]) < 0x80) continue;
        ++syllables;
        ASSERT_EQ(r.items.size(), 2u);
        EXPECT_EQ(Composed(r.items[0]), r.headword) << r.items[0];
    }
    EXPECT_EQ(syllables, 2350);
}

TEST_F(KoreanTest, ItemsCarryNoFramingBytes) {
    for (const Record& r : ReadAll(AppGlobals::imeDictionary)) {
        ASSERT_EQ(r.items.size(), 2u) << r.headword;
        EXPECT_EQ(r.items[1], "\x02\x02") << r.headword << ": the closing pair stands alone";
        EXPECT_FALSE(r.items[0].empty()) << r.headword;
        for (char c : r.items[0]) EXPECT_GE(static_cast<uint8_t>(c), 0x20) << r.headword;
    }
}

}  // namespace
}  // namespace ime_tests
