/*
 * Runs CompareHeadword over a table of pairs and checks that bytes rank as unsigned and that a
 * prefix sorts before the longer string.
 */
#include <gtest/gtest.h>

#include "dict/DictFile.h"

namespace {

struct Case {
    const char* a;
    const char* b;
    int sign;
};

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(CompareHeadword, OrdersUnsignedBytesShorterPrefixFirst) {
    const Case cases[] = {
        {"abc", "abc", 0},   {"abc", "abd", -1},      {"abd", "abc", 1},
        {"ab", "abc", -1},   {"abc", "ab", 1},        {"", "a", -1},
        {"", "", 0},         {"Z", "a", -1},          {"\x7f", "\x80", -1},
        {"\xff", "\x01", 1}, {"\xb0\xa1", "\xb0", 1}, {"a\xe9", "az", 1},
    };
    for (const Case& c : cases) {
        // Only the sign is compared, so the result may have any magnitude.
        EXPECT_EQ(Sign(CompareHeadword(c.a, c.b)), c.sign)
            << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

}  // namespace
