// The tables the build puts into the Russian device folder.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "russian/GrammarTable.h"
#include "russian/WordRuleDict.h"
#include "tests/support/TempDir.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"

namespace {

const std::string kFolder = std::string(LEXIVANT_DEVICE_ROOT) + "/russian/";

std::u16string Wide(const std::string& path) {
    return TempDir::Wide(path);
}

bool Missing(const std::string& name) {
    return !std::filesystem::exists(kFolder + name);
}

// Asks iconv for the letter, so the expected value does not come from the program's own tables.
// The output bytes are joined low byte first: A7 A1 gives 10 04, which becomes 0x0410. A pair
// iconv cannot convert leaves the buffer zeroed and yields 0.
char16_t UnitOfGb2312(uint8_t lead, uint8_t trail) {
    iconv_t cd = iconv_open("UTF-16LE", "GB2312");
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char out[4] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 2, outLeft = sizeof out;
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return static_cast<char16_t>(static_cast<uint8_t>(out[0]) |
                                 (static_cast<uint8_t>(out[1]) << 8));
}

}  // namespace

TEST(RussianDeviceFiles, EveryGb2312LetterReachesItsUtf16Letter) {
    if (Missing("CnRussian.txt") || Missing("UniRussian.txt")) GTEST_SKIP() << "not built";
    CyrillicMap map;
    ASSERT_TRUE(map.LoadMaps(Wide(kFolder + "CnRussian.txt").c_str(),
                             Wide(kFolder + "UniRussian.txt").c_str()));
    int letters = 0;
    for (int trail = 0xA1; trail <= 0xF1; trail++) {
        // In GB2312 the capitals stand at trail bytes A1 to C1 and the small letters at D1 to F1;
        // the 15 values between them are no letters.
        if (!IsGbCyrillic(0xA7, static_cast<uint8_t>(trail))) continue;
        letters++;
        // The painter's road: GB2312 pair, CP1251 byte, loaded map.
        char pair[3] = {'\xA7', static_cast<char>(trail), 0};
        char cp1251[3] = {};
        GbTextToCp1251(pair, cp1251);
        WCHAR unit[2] = {};
        map.FromCyrillic(cp1251, unit, 1);
        EXPECT_EQ(unit[0], UnitOfGb2312(0xA7, static_cast<uint8_t>(trail))) << std::hex << trail;
    }
    // 33 capitals and 33 small letters. Without this count, a filter that turned every pair away
    // would leave nothing to compare and the test would still pass.
    EXPECT_EQ(letters, 66);
}

TEST(RussianDeviceFiles, EveryGrammarCodeDescribesToText) {
    if (Missing("Gramtabl.dic")) GTEST_SKIP() << "not built";
    GrammarTable table;
    ASSERT_TRUE(table.Load(Wide(kFolder + "Gramtabl.dic").c_str()));
    ASSERT_GT(table.count, 40);
    for (int i = 0; i < table.count; i++) {
        ASSERT_NE(table.entries[i].code, nullptr);
        std::string code = table.entries[i].code;
        // Find must give back the index the code was read from. Two entries sharing a code would
        // fail here, since one result cannot match both indexes.
        EXPECT_EQ(table.Find(code.c_str()), i) << code;
        EXPECT_GT(std::strlen(table.Describe(code.c_str())), 0u) << code;
    }
    // The codes the dictionary data leans on most.
    for (const char* codes : {"m,sg,decl2", "f,pl", "n", "impf,vt,conj1", "pf,vi", "adj", "adv"}) {
        EXPECT_GT(std::strlen(table.Describe(codes)), 0u) << codes;
        // A single code must give text without a comma and a list must give text with one, so "n"
        // and "m,sg,decl2" check both directions.
        EXPECT_EQ(std::strchr(table.Describe(codes), ',') != nullptr,
                  std::strchr(codes, ',') != nullptr)
            << codes;
    }
}

TEST(RussianDeviceFiles, TheWordRuleFileOpens) {
    if (Missing("rus_wrul.dic")) GTEST_SKIP() << "not built";
    WordRuleDict rules;
    EXPECT_TRUE(rules.Open(Wide(kFolder + "rus_wrul.dic").c_str()));
    EXPECT_TRUE(rules.dictionary.IsOpen());
    // Opening alone does not show that the file holds rules.
    EXPECT_GT(rules.dictionary.header.entryCount, 0u);
}
