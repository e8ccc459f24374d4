// Japanese and Korean composition through a small input-method table written in the test.
#include <ostream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "keyboard/SoftKeyboard.h"

namespace input_tests {
namespace {

// Shift_JIS kana: hiragana as the first value, katakana as the second.
const std::string kSa = "\x82\xB3", kSaK = "\x83\x54", kKu = "\x82\xAD", kKuK = "\x83\x4E";
const std::string kRa = "\x82\xE7", kRaK = "\x83\x89", kKa = "\x82\xA9", kKaK = "\x83\x4A";
// This kana gets no katakana partner, so that the table has a record with one value for the
// katakana page to fall back on.
const std::string kNa = "\x82\xC8", kNaK = "\x83\x69", kN = "\x82\xF1";
const std::string kKi = "\x82\xAB", kKya = "\x82\xAB\x82\xE1", kKyaK = "\x83\x4C\x83\x83";
const std::string kA = "\x88\x9F";  // 亜, a code the table does not know

// EUC-KR hangul.
const std::string kHa = "\xC7\xCF", kHan = "\xC7\xD1", kHang = "\xC7\xD7", kGu = "\xB1\xB8",
                  kGug = "\xB1\xB9";

// The table works in both directions. Letters lead to kana, with 01 between the two values, and
// kana lead back to letters, which lets text already composed be taken apart when another letter
// arrives.
std::vector<Entry> JapaneseTable() {
    std::vector<Entry> table = {
        {"sa", kSa + '\x01' + kSaK},
        {"ku", kKu + '\x01' + kKuK},
        {"ra", kRa + '\x01' + kRaK},
        {"ka", kKa + '\x01' + kKaK},
        {"na", kNa + '\x01' + kNaK},
        {"n", kN},
        {"ki", kKi},
        {"kya", kKya + '\x01' + kKyaK},
        // Stray framing inside a value, and a record whose value is nothing but framing.
        {"zz", "\x03" + kKa + "\x05"},
        {"q", ""},
    };
    // With ん in the line, a typed "a" can become な because this list turns ん back into "n" and
    // "na" is then found.
    const std::vector<std::pair<std::string, std::string>> back = {
        {kSa, "sa"},  {kSaK, "sa"}, {kKu, "ku"},   {kKuK, "ku"},  {kRa, "ra"},
        {kRaK, "ra"}, {kKa, "ka"},  {kKaK, "ka"},  {kNa, "na"},   {kNaK, "na"},
        {kN, "n"},    {kKi, "ki"},  {kKya, "kya"}, {kKyaK, "kya"}};
    for (const auto& [kana, romaji] : back) table.push_back({kana, romaji});
    return table;
}

// The syllable kHang occurs just as a second value and has no way back to letters, so its
// appearance in the line would show that the wrong value was taken.
std::vector<Entry> KoreanTable() {
    return {{"ha", kHa + '\x01' + kHang},  // a second value Korean never uses
            {"han", kHan},
            {"gu", kGu},
            {"gug", kGug},
            {kHa, "ha"},
            {kHan, "han"},
            {kGu, "gu"},
            {kGug, "gug"}};
}

struct Word {
    const char* name;
    LanguageMode mode;
    unsigned page;                   // the soft keyboard's page while typing
    std::string letters;             // typed one WM_CHAR a byte
    std::vector<std::string> after;  // the line's text after each letter
};

void PrintTo(const Word& w, std::ostream* os) {
    *os << w.name;
}

class TypedWordTest : public LineTest, public ::testing::WithParamInterface<Word> {};

TEST_P(TypedWordTest, ComposesLetterByLetter) {
    const Word& word = GetParam();
    UseMode(word.mode);
    if (word.mode == kLanguageJapanese) OpenIme(JapaneseTable());
    if (word.mode == kLanguageKorean) OpenIme(KoreanTable());
    AppGlobals::softKeyboard.currentPage = word.page;
    // The loop indexes both lists with the same counter, so unequal lengths must stop the test
    // here.
    ASSERT_EQ(word.letters.size(), word.after.size());
    for (size_t i = 0; i < word.letters.size(); ++i) {
        // Where char is signed, a byte such as A7 would otherwise be widened to a negative number
        // and arrive as a different character code.
        Char(static_cast<uint8_t>(word.letters[i]));
        EXPECT_EQ(Bytes(), word.after[i]) << word.name << " after letter " << i;
        EXPECT_EQ(line().length, static_cast<int>(word.after[i].size()));
    }
}

// Two cases show how later letters change earlier output. In "nana" the first n is ん at once and
// becomes な when the a arrives. In "hangug" the n turns 하 into 한, the next g waits as a letter, u
// makes it 구, and the last g folds into 국. In "kya" the letters "ky" match nothing and stay
// visible until the third one completes the key.
INSTANTIATE_TEST_SUITE_P(
    Words, TypedWordTest,
    ::testing::Values(
        Word{"sakura",
             kLanguageJapanese,
             0,
             "sakura",
             {"s", kSa, kSa + "k", kSa + kKu, kSa + kKu + "r", kSa + kKu + kRa}},
        Word{"sakura_katakana_page",
             kLanguageJapanese,
             1,
             "sakura",
             {"s", kSaK, kSaK + "k", kSaK + kKuK, kSaK + kKuK + "r", kSaK + kKuK + kRaK}},
        Word{"one_value_on_katakana_page", kLanguageJapanese, 1, "nka", {kN, kN + "k", kN + kKaK}},
        Word{"kya_longest_key", kLanguageJapanese, 0, "kya", {"k", "ky", kKya}},
        Word{"nana_absorbs_the_n", kLanguageJapanese, 0, "nana", {kN, kNa, kNa + kN, kNa + kNa}},
        Word{"framing_dropped", kLanguageJapanese, 0, "zzq", {"z", kKa, kKa + "q"}},
        Word{"hangug",
             kLanguageKorean,
             0,
             "hangug",
             {"h", kHa, kHan, kHan + "g", kHan + kGu, kHan + kGug}},
        Word{"korean_ignores_second_value", kLanguageKorean, 1, "ha", {"h", kHa}},
        Word{"western_untouched", kLanguageWestern, 0, "ka", {"k", "ka"}},
        Word{"russian_untouched", kLanguageRussian, 0, "\xA7\xD1", {"\xA7", "\xA7\xD1"}}),
    [](const ::testing::TestParamInfo<Word>& info) { return std::string(info.param.name); });

TEST_F(LineTest, UnmatchedPositionEndsComposition) {
    UseMode(kLanguageJapanese);
    OpenIme(JapaneseTable());
    // The unknown code stands at the front, and composition does not skip it to reach "ka", which
    // the table does hold.
    Chars(kA + "ka");
    EXPECT_EQ(Bytes(), kA + "ka") << "ka after an unknown code stays as typed";
}

TEST_F(LineTest, NonHeadwordStopsTheUndoStep) {
    UseMode(kLanguageJapanese);
    OpenIme(JapaneseTable());
    // SetText puts in finished text, so the single typed letter starts the composing. The first か
    // has a record and comes out unchanged; 亜 has none, and the か behind it is left as it was.
    line().SetText((kKa + kA + kKa).c_str());
    Char('a');
    // Had the undo step gone past the unknown code, the last か would have become "ka" again.
    EXPECT_EQ(Bytes(), kKa + kA + kKa + "a");
}

TEST_F(LineTest, ComposedTextFillsTheLineAndTheTypedLetterWaits) {
    UseMode(kLanguageJapanese);
    OpenIme(JapaneseTable());
    std::string typed;
    for (int i = 0; i < 15; ++i) typed += "sa";
    Chars(typed);
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += kSa;
    ASSERT_EQ(Bytes(), fifteen);
    Char('k');
    EXPECT_EQ(Bytes(), fifteen + "k") << "31 bytes: the line is full";
    // The letter is refused because of the length of the composed result, and the refusal must
    // leave the waiting k in place.
    Char('a');
    EXPECT_EQ(Bytes(), fifteen + "k") << "fifteen さ and a か would be 32 bytes";
    EXPECT_EQ(line().length, 31);
    Char(8);
    EXPECT_EQ(Bytes(), fifteen) << "the waiting letter can always be taken back";
}

}  // namespace
}  // namespace input_tests
