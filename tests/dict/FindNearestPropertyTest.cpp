// FindNearest against a plain scan of the sorted headwords, over random dictionaries of 1 to
// 3,000 entries, sizes at and around multiples of 500 included. A small alphabet makes equal
// headwords, prefixes and near misses common.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "RawDict.h"
#include "dict/DictFile.h"
#include "platform/FileApi.h"

namespace {

std::string RandomWord(std::mt19937& random) {
    static const char letters[] = {'a', 'b', 'c', '\x7f', '\x80', '\xfe'};
    std::uniform_int_distribution<int> length(1, 5);
    std::uniform_int_distribution<int> letter(0, sizeof(letters) - 1);
    std::string word;
    for (int n = length(random); n > 0; --n) word += letters[letter(random)];
    return word;
}

// The index the search must store: for a key present, any entry with that headword; otherwise
// the last entry below the key, or 0.
void ExpectLikeScan(DictFile& dict, const std::vector<std::string>& sorted,
                    const std::string& key) {
    uint32_t index = 0xDEADBEEF;
    bool exact = dict.FindNearest(key.c_str(), &index);
    bool present = std::binary_search(sorted.begin(), sorted.end(), key);
    ASSERT_EQ(exact, present) << "key " << testing::PrintToString(key) << " in " << sorted.size();
    ASSERT_LT(index, sorted.size());
    if (present) {
        EXPECT_EQ(sorted[index], key);
    } else {
        auto below = std::lower_bound(sorted.begin(), sorted.end(), key);
        uint32_t expected =
            below == sorted.begin() ? 0 : static_cast<uint32_t>(below - sorted.begin() - 1);
        EXPECT_EQ(index, expected)
            << "key " << testing::PrintToString(key) << " in " << sorted.size();
    }
}

TEST(FindNearestProperty, AgreesWithAPlainScan) {
    std::mt19937 random(20240611);
    std::vector<uint32_t> sizes = {1,    2,    3,    7,    499,  500,  501,  999, 1000,
                                   1001, 1499, 1500, 1501, 2000, 2500, 2999, 3000};
    std::uniform_int_distribution<uint32_t> any(1, 3000);
    for (int extra = 0; extra < 8; ++extra) sizes.push_back(any(random));
    TempDir dir;
    for (uint32_t size : sizes) {
        std::vector<std::string> words;
        for (uint32_t i = 0; i < size; ++i) words.push_back(RandomWord(random));
        // std::string orders bytes as unsigned, shorter prefix first: the format's order.
        std::sort(words.begin(), words.end());
        RawDict raw;
        for (const std::string& w : words) raw.records.push_back(Rec(w));
        if (size % kDictBlockSize == 0) raw.slotN = Rec(std::string(31, '\xFF'));
        std::string path = dir.Write("p" + std::to_string(size) + ".dic", raw.Bytes());
        // The program's read mode, then the file read whole (the look-up tool's batches); one
        // reader for many keys, so what its searches keep is used again.
        for (const uint64_t whole : {uint64_t{0}, UINT64_MAX}) {
            SCOPED_TRACE(whole == 0 ? "read mode" : "file in memory");
            platform::SetWholeFileLimit(whole);
            DictFile dict;
            ASSERT_TRUE(dict.Open(Wide(path).c_str()));
            platform::SetWholeFileLimit(0);
            for (int k = 0; k < 60; ++k) ExpectLikeScan(dict, words, RandomWord(random));
            for (uint32_t i = 0; i < size; i += std::max<uint32_t>(1, size / 40))
                ExpectLikeScan(dict, words, words[i]);
            ExpectLikeScan(dict, words, words.front());
            ExpectLikeScan(dict, words, words.back());
            ExpectLikeScan(dict, words, words.back() + "\xff");
        }
    }
}

}  // namespace
