// The English device's pinyin table through the line's composition in the Chinese direction:
// words typed letter by letter, tones, ü as v, the apostrophe, letters that match nothing,
// Backspace in a word, Tab through a key's candidates and the line's 15 units.
#include <algorithm>
#include <set>
#include <string>

#include "ImeTestSupport.h"

namespace ime_tests {
namespace {

std::u16string Units(const std::string& utf8) {
    const std::string bytes = Encode(utf8, "UTF-16LE");
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                       (static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return units;
}

class PinyinTableTest : public ImeTest {
protected:
    void SetUp() override {
        ImeTest::SetUp();
        const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/english/pinyin.ime";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "pinyin.ime not built";
        AppGlobals::sourceLanguage = kLanguageChinese;
        AppGlobals::inputLanguage = kLanguageChinese;
        AppGlobals::listLanguage = kLanguageChinese;
        AppGlobals::textLanguage = kLanguageChinese;
        HWND pane = CreateWindowExW(0, u"static", u"_InputWin", WS_POPUP | WS_VISIBLE, 1, 1, 238,
                                    20, nullptr, nullptr, nullptr, nullptr);
        AppGlobals::inputLine.Attach(pane, nullptr);
        const std::u16string wide(path.begin(), path.end());
        ASSERT_TRUE(AppGlobals::pinyinDictionary.Open(wide.c_str()));
    }
    static void Press(char16_t unit) { AppGlobals::inputLine.HandleMessage(WM_CHAR, unit, 0); }
    // The line after typing `keys` on an empty line (\b Backspace, \t Tab).
    static std::u16string After(const std::string& keys) {
        AppGlobals::inputLine.SetText("");
        for (char c : keys) Press(static_cast<uint8_t>(c));
        return std::u16string(AppGlobals::inputLine.wideText);
    }
};

TEST_F(PinyinTableTest, WordsComposeFromTheirLetters) {
    const struct {
        const char* keys;
        const char* line;
    } cases[] = {
        {"nihao", "你好"},
        {"zhongguo", "中国"},
        {"beijingdaxue", "北京大学"},
        {"bei3jing1da4xue2", "北京大学"},  // 16 bytes of key
        {"zhonghuarenmingongheguo", "中华人民共和国"},
        {"shi", "是"},
        {"shi4", "是"},
        {"shi2", "时"},
        {"nv", "女"},
        {"xian", "先"},
        {"xi'an", "西安"},
        {"iu", "iu"},             // no key: the letters stay
        {"nihao\b", "你哈"},      // niha composes as far as it goes
        {"zhongguo\b\b", "中g"},  // back past a syllable
        {"tian'anmen", "天安门"},
    };
    for (const auto& c : cases) EXPECT_EQ(After(c.keys), Units(c.line)) << c.keys;
}

TEST_F(PinyinTableTest, TabWalksTheCandidatesOfTheKeyAndComesRound) {
    for (const char* key : {"ma", "lv", "shi"}) {
        SCOPED_TRACE(key);
        char record[129] = {};
        uint32_t index = 0;
        ASSERT_TRUE(AppGlobals::pinyinDictionary.Lookup(key, record, 128, &index));
        const std::string text(record);
        const size_t count = std::count(text.begin(), text.end(), '\x01');  // one before each
        ASSERT_GT(count, 4u);
        std::set<std::u16string> seen;
        std::string keys = key;
        for (size_t i = 0; i < count; ++i, keys += '\t') seen.insert(After(keys));
        EXPECT_EQ(seen.size(), count) << "every candidate once";
        EXPECT_EQ(After(keys), After(key)) << "after the last, the first again";
        if (std::string(key) == "lv") {
            EXPECT_EQ(seen.count(Units("绿")), 1u);
        }
    }
}

TEST_F(PinyinTableTest, TheLineHoldsFifteenUnits) {
    std::string keys;
    for (int i = 0; i < 7; ++i) keys += "zhongguo";
    const std::u16string fourteen = After(keys);
    ASSERT_EQ(fourteen.size(), 14u);
    EXPECT_EQ(After(keys + "ren"), fourteen + Units("人"));
    EXPECT_EQ(After(keys + "renm"), fourteen + Units("人")) << "a 16th unit is refused";
    EXPECT_EQ(After(keys + "renm\b"), After(keys + "re")) << "Backspace takes back the n";
}

}  // namespace
}  // namespace ime_tests
