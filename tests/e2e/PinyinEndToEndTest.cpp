// Pinyin in the Chinese direction of every built device folder, through the headless host: typed
// letters land on the word's reverse entry, and the soft keyboard there shows the pinyin layout,
// types letters and gives the next candidate with its Tab key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dict/DictFile.h"
#include "tests/e2e/HostRun.h"
#include "tests/support/Iconv.h"

using testing_support::HostResult;
using testing_support::HostRun;
using testing_support::Json;

namespace {

std::string HexBytes(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string HexOf(const std::string& utf8, const char* charset) {
    return HexBytes(testing_support::Iconv(utf8, charset, "UTF-8"));
}
std::string Gbk(const std::string& utf8) {
    return HexOf(utf8, "GBK");
}
std::string Line(const std::string& utf8) {
    return HexOf(utf8, "UTF-16BE");  // the state writes the Chinese line as four digits a unit
}

std::string SelectedHeadword(const Json& state) {
    const long long selected = state["list"]["selected"].Int();
    if (selected < 0) return "<none>";
    return state["list"]["rows"][static_cast<size_t>(selected)]["headword"].Str();
}

// The centre of a key of the keyboard pane on a 240 x 320 screen, where the pane starts at
// (1, 240): rows of 17 pixels, first keys of 17, 21 and 29 pixels, the others 17.
std::string TapKey(int row, int column) {
    const int firstWidth[3] = {17, 21, 29};
    const int x = 1 + (column == 0 ? 0 : firstWidth[row] + 17 * (column - 1)) + 8;
    const int y = 240 + 17 * row + 8;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The candidates of a key in a pinyin table, GBK bytes in hex, most frequent first.
std::vector<std::string> CandidatesInHex(const std::string& table, const char* key) {
    DictFile dict;
    const std::u16string path(table.begin(), table.end());  // build paths are ASCII
    std::vector<std::string> candidates;
    char record[129] = {};
    uint32_t index = 0;
    if (!dict.Open(path.c_str()) || !dict.Lookup(key, record, 128, &index)) return candidates;
    std::string rest(record);
    rest = rest.substr(rest.find('\x01') + 1);
    rest = rest.substr(0, rest.find("\x02\x02"));
    for (size_t start = 0;;) {
        const size_t mark = rest.find('\x01', start);
        candidates.push_back(HexBytes(rest.substr(start, mark - start)));
        if (mark == std::string::npos) break;
        start = mark + 1;
    }
    return candidates;
}

struct Word {
    const char* pinyin;
    const char* word;
};

// Words every pair's reverse dictionary holds, typed as their toneless pinyin, and one with tones.
const Word kEveryDevice[] = {{"nihao", "你好"},   {"zhongguo", "中国"}, {"xuexiao", "学校"},
                             {"pengyou", "朋友"}, {"dianhua", "电话"},  {"shi4", "是"},
                             {"ni3hao3", "你好"}};

class PinyinDevice : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(testing_support::HostExecutable())) {
            GTEST_SKIP() << "the host executable is not built";
        }
        folder = std::string(LEXIVANT_DEVICE_ROOT) + "/" + GetParam();
        if (!std::filesystem::exists(folder + "/pinyin.ime"))
            GTEST_SKIP() << "not built: " << folder;
    }
    std::string folder;
    HostRun host;
};

TEST_P(PinyinDevice, TypedPinyinLandsOnTheWordsReverseEntry) {
    std::string script = "tap 10 37\n";  // the direction button
    for (size_t i = 0; i < std::size(kEveryDevice); ++i) {
        script += std::string("type ") + kEveryDevice[i].pinyin + "\n";
        script += "state @/word" + std::to_string(i) + ".json\nkey Escape\n";
    }
    script += "quit\n";
    HostResult result = host.Run(folder, script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    for (size_t i = 0; i < std::size(kEveryDevice); ++i) {
        SCOPED_TRACE(kEveryDevice[i].pinyin);
        Json state = host.State("word" + std::to_string(i) + ".json");
        ASSERT_EQ(state["settings"]["sourceLanguage"].Int(), 1);
        EXPECT_EQ(state["input"]["text"].Str(), Line(kEveryDevice[i].word));
        EXPECT_EQ(SelectedHeadword(state), Gbk(kEveryDevice[i].word));
        EXPECT_EQ(state["view"]["title"].Str(), Gbk(kEveryDevice[i].word));
    }
    EXPECT_EQ(host.State("word0.json")["messages"].size(), 0u);
}

TEST_P(PinyinDevice, SoftKeyboardTypesPinyinAndTabGivesTheNextCandidate) {
    // n is in row 2 (column 6), i in row 0 (column 7), Tab in row 2 (column 9).
    const std::string script = "tap 10 37\nstate @/shown.json\n" + TapKey(2, 6) + TapKey(0, 7) +
                               "state @/ni.json\n" + TapKey(2, 9) + "state @/tab.json\n" +
                               "key Backspace\nstate @/back.json\nquit\n";
    HostResult result = host.Run(folder, script);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;

    Json shown = host.State("shown.json");
    EXPECT_TRUE(shown["windows"]["_KBWin"]["visible"].Truth());
    EXPECT_EQ(shown["windows"]["_KBWin"]["y"].Int(), 240);
    EXPECT_EQ(shown["input"]["keyboardShown"].Int(), 1);
    EXPECT_EQ(shown["keyboard"]["lastPage"].Int(), 1) << "the pinyin layout's two pages";
    EXPECT_EQ(shown["windows"]["_ListWin"]["height"].Int(), 268 - 77);

    Json ni = host.State("ni.json");
    EXPECT_EQ(ni["input"]["text"].Str(), Line("你"));
    EXPECT_EQ(SelectedHeadword(ni), Gbk("你"));

    // The next candidate of ni (the first again where ni has one only), and the list follows it.
    const std::vector<std::string> candidates = CandidatesInHex(folder + "/pinyin.ime", "ni");
    ASSERT_FALSE(candidates.empty());
    ASSERT_EQ(candidates[0], Gbk("你"));
    const std::string next = candidates.size() > 1 ? candidates[1] : candidates[0];
    Json tab = host.State("tab.json");
    EXPECT_EQ(SelectedHeadword(tab), next);
    EXPECT_EQ(tab["view"]["title"].Str(), next);
    EXPECT_EQ(tab["list"]["textFromList"].Int(), 0);
    EXPECT_EQ(tab["input"]["length"].Int(), 1);

    Json back = host.State("back.json");
    EXPECT_EQ(back["input"]["text"].Str(), Line("n")) << "the chosen word back to its n";
}

INSTANTIATE_TEST_SUITE_P(Devices, PinyinDevice,
                         ::testing::Values("english", "french", "japanese", "korean", "russian"));

// Without the apostrophe xian is one syllable, with it two.
TEST(PinyinEnglishDevice, XianAgainstXiApostropheAn) {
    const std::string folder = std::string(LEXIVANT_DEVICE_ROOT) + "/english";
    if (!std::filesystem::exists(testing_support::HostExecutable()) ||
        !std::filesystem::exists(folder + "/pinyin.ime")) {
        GTEST_SKIP() << "not built";
    }
    HostRun host;
    HostResult result = host.Run(
        folder,
        "tap 10 37\ntype xian\nstate @/xian.json\nkey Escape\ntype xi'an\nstate @/xi.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    Json xian = host.State("xian.json");
    EXPECT_EQ(xian["input"]["text"].Str(), Line("先"));
    EXPECT_EQ(SelectedHeadword(xian), Gbk("先"));
    Json xiAn = host.State("xi.json");
    EXPECT_EQ(xiAn["input"]["text"].Str(), Line("西安"));
    EXPECT_EQ(SelectedHeadword(xiAn), Gbk("西安"));
}

}  // namespace
