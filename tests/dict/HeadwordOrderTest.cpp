// The folded headword order: what folds together, where signs and digits stand, and the search
// over a folded file (against a plain scan of the same order), fold-equal runs included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "RawDict.h"
#include "dict/DictFile.h"
#include "dict/HeadwordOrder.h"

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(HeadwordOrder, FoldsCaseAccentsLigaturesAndYo) {
    struct Case {
        HeadwordOrder order;
        const char* a;
        const char* b;
        int sign;  // of CompareInOrder(a, b)
    };
    const auto W = HeadwordOrder::kFoldedWestern;
    const auto C = HeadwordOrder::kFoldedCyrillic;
    const Case cases[] = {
        {W, "Monday", "monday", 0},
        {W,
         "\xE9"
         "cole",
         "ecole", 0},                        // école
        {W, "TH\xC9\xC2TRE", "theatre", 0},  // THÉÂTRE
        {W,
         "\x9C"
         "uf",
         "oeuf", 0},  // œuf
        {W,
         "\x8C"
         "uvre",
         "oeuvre", 0},  // Œuvre
        {W,
         "Stra\xDF"
         "e",
         "strasse", 0},  // Straße
        {W,
         "\xC6"
         "on",
         "aeon", 0},  // Æon
        {W, "caf\xE9", "cafe", 0},
        {W, "ecole", "ecoles", -1},             // a prefix first
        {W, "ice cream", "icebox", -1},         // a space before letters, as in byte order
        {W, "1,2-benzoquinone", "zymurgy", 1},  // digits after letters
        {W, "\xFF\xFF\xFF", "yyy", 0},          // ÿ folds to y
        {W, "naive", "na\xEFve", 0},            // naïve
        {C, "\xA7\xA7\xA7\xDC\xA7\xD1", "\xA7\xD6\xA7\xDC\xA7\xD1", 0},  // Ёка / ека
        {C, "\xA7\xD7\xA7\xDD\xA7\xDA\xA7\xD1", "\xA7\xD6\xA7\xDD\xA7\xDA\xA7\xD1",
         0},                                                              // ёлка / елка
        {C, "\xA7\xAC\xA7\xDA\xA7\xDE", "\xA7\xDC\xA7\xDA\xA7\xDE", 0},   // Ким / ким
        {C, "\xA7\xDC\xA7\xDA\xA7\xDD", "\xA7\xDC\xA7\xDA\xA7\xDE", -1},  // кил before ким
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.a)) + " vs " +
                     testing::PrintToString(std::string(c.b)));
        EXPECT_EQ(Sign(CompareInOrder(c.order, c.a, c.b)), c.sign);
        EXPECT_EQ(Sign(CompareInOrder(c.order, c.b, c.a)), -c.sign);
    }
}

TEST(HeadwordOrder, SortingPutsFoldEqualHeadwordsInByteOrder) {
    const auto W = HeadwordOrder::kFoldedWestern;
    EXPECT_LT(CompareForSorting(W, "China", "china"), 0);
    EXPECT_LT(CompareForSorting(W, "china", "chinas"), 0);
    EXPECT_LT(CompareForSorting(W, "ecole",
                                "\xE9"
                                "cole"),
              0);
    EXPECT_LT(CompareForSorting(W,
                                "\xE9"
                                "cole",
                                "ecoles"),
              0)
        << "fold first, bytes only to settle";
    EXPECT_GT(CompareForSorting(HeadwordOrder::kBytes,
                                "\xE9"
                                "cole",
                                "ecoles"),
              0);
}

TEST(HeadwordOrder, TheSignatureDeclaresIt) {
    EXPECT_EQ(OrderOfSignature("TAVIRONEC-Lexivant"), HeadwordOrder::kBytes);
    EXPECT_EQ(OrderOfSignature("TAVIRONEC-Lexivant fold=cp1252"), HeadwordOrder::kFoldedWestern);
    EXPECT_EQ(OrderOfSignature("TAVIRONRC-Lexivant fold=cyr"), HeadwordOrder::kFoldedCyrillic);
    EXPECT_EQ(OrderOfSignature(nullptr), HeadwordOrder::kBytes);
}

// A word of a small alphabet whose letters fold onto each other, with digits and a space.
std::string RandomWord(std::mt19937& random) {
    static const char* const letters[] = {"a",    "A",    "\xE0", "\xC0", "b",    "B", "e",
                                          "\xE9", "\xC9", "1",    " ",    "\x9C", "oe"};
    std::uniform_int_distribution<int> length(1, 4);
    std::uniform_int_distribution<int> letter(0, sizeof(letters) / sizeof(letters[0]) - 1);
    std::string word;
    for (int n = length(random); n > 0; --n) word += letters[letter(random)];
    return word.substr(0, kDictHeadwordLimit);
}

// What the search must give in the folded order: for a key with fold-equal headwords, the entry
// whose bytes equal it, else the first fold-equal one; otherwise the last entry below the key.
void ExpectLikeScan(DictFile& dict, const std::vector<std::string>& sorted,
                    const std::string& key) {
    const auto order = HeadwordOrder::kFoldedWestern;
    uint32_t index = 0xDEADBEEF;
    const bool found = dict.FindNearest(key.c_str(), &index);
    auto first = std::find_if(sorted.begin(), sorted.end(), [&](const std::string& w) {
        return CompareInOrder(order, w.c_str(), key.c_str()) >= 0;
    });
    const bool foldEqual =
        first != sorted.end() && CompareInOrder(order, first->c_str(), key.c_str()) == 0;
    SCOPED_TRACE("key " + testing::PrintToString(key) + " in " + std::to_string(sorted.size()));
    ASSERT_EQ(found, foldEqual);
    ASSERT_LT(index, sorted.size());
    if (foldEqual) {
        auto exact = std::find(first, sorted.end(), key);
        const bool inRun =
            exact != sorted.end() && CompareInOrder(order, exact->c_str(), key.c_str()) == 0;
        EXPECT_EQ(index, static_cast<uint32_t>((inRun ? exact : first) - sorted.begin()));
    } else {
        const uint32_t expected =
            first == sorted.begin() ? 0 : static_cast<uint32_t>(first - sorted.begin() - 1);
        EXPECT_EQ(index, expected);
    }
}

TEST(HeadwordOrder, FoldedSearchAgreesWithAPlainScan) {
    std::mt19937 random(20261218);
    const std::vector<uint32_t> sizes = {1, 2, 5, 499, 500, 501, 1000, 1001, 1777, 2500};
    TempDir dir;
    for (uint32_t size : sizes) {
        std::vector<std::string> words;
        for (uint32_t i = 0; i < size; ++i) words.push_back(RandomWord(random));
        std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
            return CompareForSorting(HeadwordOrder::kFoldedWestern, a.c_str(), b.c_str()) < 0;
        });
        RawDict raw;
        raw.signature = std::string("TAVIRONEC-Lexivant test") + kFoldedWesternMarker;
        for (const std::string& w : words) raw.records.push_back(Rec(w));
        // No slot N when the count is a multiple of 500: the search never needs it.
        DictFile dict;
        ASSERT_TRUE(
            dict.Open(Wide(dir.Write("f" + std::to_string(size) + ".dic", raw.Bytes())).c_str()));
        for (int k = 0; k < 80; ++k) ExpectLikeScan(dict, words, RandomWord(random));
        for (uint32_t i = 0; i < size; i += std::max<uint32_t>(1, size / 50))
            ExpectLikeScan(dict, words, words[i]);
        ExpectLikeScan(dict, words, words.back() + "z");
    }
}

TEST(HeadwordOrder, TheEmptyLastBlockIsNeverFound) {
    // 500 entries, and a slot N that leads to a headword equal to the key looked up: the search
    // must not land on entry 500, which does not exist.
    TempDir dir;
    RawDict raw;
    for (int i = 0; i < 500; ++i) {
        char word[8];
        std::snprintf(word, sizeof word, "w%04d", i);
        raw.records.push_back(Rec(word));
    }
    raw.slotN = Rec(std::string(31, '\xFF'));
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(dir.Write("end.dic", raw.Bytes())).c_str()));
    uint32_t index = 0;
    EXPECT_FALSE(dict.FindNearest(std::string(31, '\xFF').c_str(), &index));
    EXPECT_EQ(index, 499u);
    EXPECT_TRUE(dict.FindNearest("w0499", &index));
    EXPECT_EQ(index, 499u);
}

}  // namespace
