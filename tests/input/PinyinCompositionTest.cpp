// Pinyin typed in the Chinese direction, against a small pinyin table written here: the line
// after each letter, tone digits and apostrophes, letters that match nothing, Backspace in the
// middle of a word, Tab through the candidates, a space between words, characters typed whole,
// and the line's limit of 15 units.

#include <ostream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "tests/support/Iconv.h"

namespace input_tests {
namespace {

std::string Convert(const std::string& text, const char* to) {
    return testing_support::Iconv(text, to, "UTF-8");
}
std::string Gbk(const std::string& utf8) {
    return Convert(utf8, "GBK");
}
std::u16string Units(const std::string& utf8) {
    const std::string bytes = Convert(utf8, "UTF-16LE");
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The casts to uint8_t come first because a plain char of 0x80 or more may be negative and
        // would fill the high bits. 中 is U+4E2D, stored as 2D 4E, and comes out as 0x2D | 0x4E00.
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                       (static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return units;
}

// key -> candidates, most frequent first, as the build writes them (GBK, 0x01 between them).
std::vector<Entry> PinyinTable() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> keys = {
        {"a", {"啊"}},
        {"an", {"安", "安静", "按"}},
        {"bei", {"北"}},
        {"beijing", {"北京"}},
        {"beijingdaxue", {"北京大学"}},
        {"da", {"大"}},
        {"e", {"饿"}},
        {"guo", {"国", "过"}},
        {"ha", {"哈"}},
        {"hao", {"好", "号"}},
        {"jing", {"京"}},
        {"lv", {"绿", "率"}},
        {"ma", {"吗", "妈", "马"}},
        {"ma5", {"吗"}},
        {"ni", {"你", "尼"}},
        {"ni3hao3", {"你好"}},
        {"nihao", {"你好"}},
        {"ren", {"人"}},
        {"shi", {"是", "时", "十"}},
        {"shi2", {"时", "十"}},
        {"shi4", {"是", "事"}},
        {"xi", {"西", "洗"}},
        {"xi'an", {"西安"}},
        {"xian", {"先", "西安", "现"}},
        {"xianshi", {"显示"}},
        {"xu", {"需"}},
        {"xue", {"学"}},
        {"zhong", {"中", "种"}},
        {"zhongguo", {"中国"}},
        {"q", {}},  // a record without a candidate
    };
    std::vector<Entry> table;
    for (const auto& [key, candidates] : keys) {
        std::string value;
        for (size_t i = 0; i < candidates.size(); ++i) {
            // The separator goes in front of each candidate but the first, so 安, 安静, 按 get two of
            // them, a single candidate gets none and q keeps an empty value.
            if (i > 0) value += '\x01';
            value += Gbk(candidates[i]);
        }
        table.push_back({key, value});
    }
    return table;
}

// A unit in typed is a UTF-16 unit, not a byte: hao们 with two Backspaces is eight bytes of UTF-8
// but six units, so a full list in after has six lines for it.
struct Typing {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string prefix;              // put in the line first, as the list does
    std::string typed;               // UTF-8; \b is Backspace, \t Tab, a CJK unit comes whole
    std::vector<std::string> after;  // the line after each unit typed, or only after the last
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Typing& t, std::ostream* os) {
    *os << t.name;
}

// Fourteen units, one short of the limit. Typing nih after it puts n in the last place, turns ni
// into 你 in that same place, and leaves no room for h.
const std::string kFourteen = "中国中国中国中国中国中国中国";

class PinyinTest : public LineTest {
protected:
    // The file is written before Open reads it. A failed ASSERT_TRUE here keeps the test body from
    // running, so no case types against a dictionary that is not there.
    void SetUp() override {
        LineTest::SetUp();
        UseMode(kLanguageChinese);
        folder.Write("pinyin.ime", DictionaryBytes("pinyin test", PinyinTable()));
        ASSERT_TRUE(AppGlobals::pinyinDictionary.Open(Utf16(folder.File("pinyin.ime")).c_str()));
    }
};

class PinyinTypingTest : public PinyinTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(PinyinTypingTest, LineAfterEachUnit) {
    const Typing& t = GetParam();
    if (!t.prefix.empty()) line().SetText(Gbk(t.prefix).c_str());
    const std::u16string typed = Units(t.typed);
    // The loop indexes after by unit unless it has one entry, so any other size must stop the test
    // here before it reads past the end.
    ASSERT_TRUE(t.after.size() == 1 || t.after.size() == typed.size()) << t.name;
    for (size_t i = 0; i < typed.size(); ++i) {
        Char(typed[i]);
        // With one expected line the check waits for the last unit: shi2 has four units and is
        // compared only at i = 3. Otherwise check equals i and every unit is compared.
        const size_t check = t.after.size() == 1 ? typed.size() - 1 : i;
        if (i != check) continue;
        const std::u16string expected = Units(t.after[t.after.size() == 1 ? 0 : i]);
        EXPECT_EQ(Wide(), expected) << t.name << " after unit " << i;
        // The length is counted in units: 你h is 2, though it takes three bytes in GBK.
        EXPECT_EQ(line().length, static_cast<int>(expected.size()));
        EXPECT_EQ(line().hasText, expected.empty() ? 0 : 1);
    }
}

// The expected lines follow from the table: after the Backspace, beijingdaxu is no key, so the
// line falls back to beijing, da and xu and shows 北京大需. At fourteen characters Tab on an passes
// over 安静, which would need sixteen units, and takes 按.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinyinTypingTest,
    ::testing::Values(
        Typing{"nihao", "", "nihao", {"n", "你", "你h", "你哈", "你好"}},
        Typing{"zhongguo_unmatched_letters_wait",
               "",
               "zhongguo",
               {"z", "zh", "zho", "zhon", "中", "中g", "中gu", "中国"}},
        Typing{"beijingdaxue", "", "beijingdaxue", {"北京大学"}}, Typing{"shi", "", "shi", {"是"}},
        Typing{"shi2_chooses_the_tone", "", "shi2", {"时"}}, Typing{"shi4", "", "shi4", {"是"}},
        Typing{"tones_run_together", "", "ni3hao3", {"你好"}},
        Typing{"neutral_tone", "", "ma5", {"吗"}}, Typing{"lv", "", "lv", {"绿"}},
        Typing{"xian", "", "xian", {"先"}},
        Typing{"xi_apostrophe_an", "", "xi'an", {"x", "西", "西'", "西啊", "西安"}},
        Typing{"apostrophe_between_syllables", "", "ni'hao", {"你好"}},
        Typing{"key_matching_nothing_stays_latin", "", "qzx", {"q", "qz", "qzx"}},
        Typing{"backspace_mid_word", "", "nihao\b", {"你哈"}},
        Typing{"backspace_to_unmatched_letters", "", "zhong\b", {"zhon"}},
        Typing{"backspace_recomposes_the_rest", "", "beijingdaxue\b", {"北京大需"}},
        Typing{"backspace_empties_the_line", "", "ni\b\b", {""}},
        Typing{"tab_cycles_and_comes_round", "", "ma\t\t\t", {"m", "吗", "妈", "马", "吗"}},
        Typing{"tab_on_one_candidate", "", "nihao\t", {"你好"}},
        Typing{"tab_on_waiting_letters", "", "nih\t", {"你h"}},
        Typing{"letters_after_tab_start_a_word", "", "ma\tma", {"妈吗"}},
        Typing{"backspace_after_tab_opens_the_word", "", "ma\t\b", {"m"}},
        Typing{"space_ends_a_word", "", "xian shi", {"先是"}},
        Typing{"without_space_one_word", "", "xianshi", {"显示"}},
        Typing{"after_characters_already_there", "中国", "ren", {"中国人"}},
        Typing{"desktop_character_removed_whole",
               "",
               "你hao\b\b\b\b",
               {"你", "你h", "你哈", "你好", "你哈", "你h", "你", ""}},
        Typing{"desktop_character_settles_the_word",
               "",
               "hao们\b\b",
               {"h", "哈", "好", "好们", "好", "哈"}},
        Typing{"capital_goes_in_whole", "", "Txu", {"T需"}},
        Typing{"record_without_candidate", "", "qa", {"qa"}},
        Typing{"fills_the_line",
               kFourteen,
               "nih",
               {kFourteen + "n", kFourteen + "你", kFourteen + "你"}},
        Typing{"backspace_at_the_limit_takes_the_word", kFourteen, "zhong\b", {kFourteen}},
        Typing{"tab_skips_a_candidate_too_long", kFourteen, "an\t", {kFourteen + "按"}},
        Typing{"tab_at_the_limit_keeps_a_fitting_one",
               "中国中国中国中国中国中国中",
               "xian\t",
               {"中国中国中国中国中国中国中西安"}}),
    [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace input_tests
