// A Russian reverse entry lists main entries by number; the words it shows carry the stress of
// their own entries, as the main entries' titles do.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dict/DictFile.h"
#include "russian/StressMark.h"
#include "russian/WordRuleDict.h"
#include "tests/dict/RawDict.h"
#include "tests/support/TempDir.h"

namespace {

std::string Number(uint32_t n) {
    return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 24)};
}

// GB2312 Cyrillic: к н и г а, д о м.
const std::string kKniga = "\xa7\xdc\xa7\xdf\xa7\xda\xa7\xd4\xa7\xd1";
const std::string kDom = "\xa7\xd5\xa7\xe0\xa7\xde";

TEST(StressedReferencesTest, EachListedWordCarriesItsEntrysStress) {
    TempDir dir;
    RawDict main;
    main.records = {
        Rec("a"),  // no stress field
        Rec(kDom,
            "1\x04nm1\x03"
            "\xb7\xbf\xd7\xd3"),  // the mark where the entry puts it
        Rec(kKniga,
            "3\x04nf1a\x03"
            "\xca\xe9"),  // кн'ига
        Rec("zz",
            "99\x04"
            "x"),  // stress past the word: unmarked
    };
    const std::string path = dir.Write("main.dic", main.Bytes());
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(path).c_str()));
    WordRuleDict rules;

    const std::string reverse = std::string("\xca\xe9\x01") + Number(2) + Number(1) + Number(0) +
                                Number(3) + Number(9) + "\x02\x02";
    std::vector<char> output(1281, 0);
    ASSERT_TRUE(ExpandStressedReferences(dict, rules, reverse.c_str(), output.data(), 1280));
    EXPECT_EQ(std::string(output.data()), std::string("\xca\xe9\x01") + "\xa7\xdc\xa7\xdf'" +
                                              "\xa7\xda\xa7\xd4\xa7\xd1\n'" + kDom + "\na\nzz\n\n");

    // The same limits as the plain expansion: cut where the room ends, refused when unframed.
    std::vector<char> small(28, 0);
    ASSERT_TRUE(ExpandStressedReferences(dict, rules, reverse.c_str(), small.data(), 27));
    EXPECT_EQ(std::string(small.data()), std::string("\xca\xe9\x01") + "\xa7\xdc\xa7\xdf'" +
                                             "\xa7\xda\xa7\xd4\xa7\xd1\n'" + kDom + "\na\nz");
    // The record in a buffer of the limit's size, as ReadRecord leaves it.
    std::vector<char> unframed(1280, 0);
    std::memcpy(unframed.data(), "\xca\xe9\x01\x02", 4);
    EXPECT_FALSE(ExpandStressedReferences(dict, rules, unframed.data(), output.data(), 1280));
}

TEST(StressedReferencesTest, MarkStressCountsCharactersNotBytes) {
    struct Case {
        std::string headword, stress, expected;
    } cases[] = {
        {kKniga, "3", "\xa7\xdc\xa7\xdf'\xa7\xda\xa7\xd4\xa7\xd1"},
        {kKniga, "1", "'" + kKniga},
        {kKniga, "6", kKniga + "'"},  // one past the last character
        {kKniga, "7", kKniga},        // further out
        {kKniga, "0", kKniga},
        {kKniga, "", kKniga},
        {"do svida", "8", "do svid'a"},
    };
    for (const Case& c : cases) {
        char buffer[40] = {};
        c.headword.copy(buffer, sizeof buffer - 1);
        MarkStress(buffer, sizeof buffer, c.stress.c_str());
        EXPECT_EQ(std::string(buffer), c.expected) << c.stress;
    }
    char tight[11] = {};
    kKniga.copy(tight, 10);
    MarkStress(tight, sizeof tight, "3");  // no room for the mark: left as it is
    EXPECT_EQ(std::string(tight), kKniga);
}

}  // namespace
