/*
 * Checks StringList by splitting short texts and reading the items back as strings. Split fills
 * the list, count and Item read it, and Clear empties it and returns how many items it held. Each
 * test builds its own lists, so only the split-again test depends on what an earlier call left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/StringList.h"

namespace {

// Asks only for indexes below count, because Item returns null outside the list and a std::string
// can't be built from null.
std::vector<std::string> Items(const StringList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count; i++) items.push_back(list.Item(i));
    return items;
}

std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

}  // namespace

TEST(StringList, SplitsAtTheSeparator) {
    struct Case {
        const char* name;
        std::string text;
        char separator;
        std::vector<std::string> items;
    };
    // A separator closes an item, and text left at the end counts only if it isn't empty, so "a,"
    // gives one item. A comma right after 32 bytes closes the full item without adding an empty
    // one.
    const Case cases[] = {
        {"empty item between two", "a,b,,c", ',', {"a", "b", "", "c"}},
        {"empty text", "", ',', {}},
        {"trailing separator", "a,", ',', {"a"}},
        {"leading separator", ",a", ',', {"", "a"}},
        {"lone separator", ",", ',', {""}},
        {"candidate separator", "\xA4\xA2\x01\xB0\xA1", '\x01', {"\xA4\xA2", "\xB0\xA1"}},
        {"exactly 32 bytes", Repeat('x', 32) + ",y", ',', {Repeat('x', 32), "y"}},
        // The 33rd byte of an overlong segment is dropped with the item that filled up.
        {"40-byte segment",
         Repeat('a', 32) + "Z" + Repeat('b', 7),
         ',',
         {Repeat('a', 32), Repeat('b', 7)}},
    };
    for (const Case& c : cases) {
        StringList list;
        list.Split(c.text.c_str(), c.separator);
        EXPECT_EQ(Items(list), c.items) << c.name;
    }
}

TEST(StringList, KeepsTheFirstSixtyItems) {
    std::string text;
    // Ten items more than the list keeps: 0 to 59 stay and 60 to 69 are dropped.
    for (int i = 0; i < 70; i++) text += std::to_string(i) + ",";
    StringList list;
    list.Split(text.c_str(), ',');
    ASSERT_EQ(list.count, 60);
    EXPECT_STREQ(list.Item(0), "0");
    EXPECT_STREQ(list.Item(59), "59");
    EXPECT_EQ(list.Item(60), nullptr);
}

TEST(StringList, ItemOutsideTheListIsNone) {
    StringList list;
    list.Split("a,b", ',');
    EXPECT_EQ(list.Item(-1), nullptr);
    EXPECT_EQ(list.Item(list.count), nullptr);
    EXPECT_STREQ(list.Item(1), "b");
}

TEST(StringList, ClearReturnsTheCountAndSplittingAgainStartsOver) {
    StringList list;
    list.Split("a,b,c", ',');
    list.Split("d", ',');  // the first items are freed, not leaked (checked by the ASan build)
    EXPECT_EQ(Items(list), std::vector<std::string>{"d"});
    EXPECT_EQ(list.Clear(), 1);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Clear(), 0);
}
