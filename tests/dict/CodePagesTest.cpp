/*
 * Checks the conversions between code page bytes and UTF-16 declared in platform/Api.h, in both
 * directions. A table of byte strings goes through a helper that measures, converts and compares
 * the two counts; a second test calls the functions directly to pin down return values, short
 * buffers and default characters. In that second test the buffers and the flag carry over from
 * call to call, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include "platform/Api.h"

namespace {

std::u16string ToWide(UINT page, const std::string& bytes) {
    int n = MultiByteToWideChar(page, MB_PRECOMPOSED, bytes.data(), static_cast<int>(bytes.size()),
                                nullptr, 0);
    // EXPECT rather than ASSERT below, because gtest's fatal assertions need a function returning
    // void.
    std::u16string out(static_cast<size_t>(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(page, MB_PRECOMPOSED, bytes.data(),
                                  static_cast<int>(bytes.size()), out.data(), n),
              n);
    return out;
}

struct DecodeCase {
    UINT page;
    std::string bytes;
    std::u16string text;
};

TEST(CodePages, DecodesEachPage) {
    // Literals are split before a "b" because a hex escape would otherwise take it as another
    // digit.
    const DecodeCase cases[] = {
        {1252, "caf\xe9", u"café"},
        {1252, "\x80\x9f", u"€Ÿ"},
        {1252, "\x81\x8d", u"\u0081\u008d"},  // undefined in the page: kept as controls
        {936, "\xd6\xd0\xce\xc4", u"中文"},
        {CP_ACP, "\xd6\xd0", u"中"},
        {936, "\xa8\xa1\xa8\xba", u"āê"},  // the pinyin row
        {936,
         "a\xaa\xa1"
         "b",
         u"a\ufffd"
         "b"},                     // a pair that names nothing: one replacement
        {936, "\xd6", u"\ufffd"},  // a lead byte at the end
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(ToWide(c.page, c.bytes), c.text) << c.page << " " << c.bytes;
}

TEST(CodePages, FollowsWin32CountRules) {
    WCHAR wide[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, nullptr, 0), 3) << "-1 counts the terminator";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, wide, 8), 3);
    EXPECT_EQ(wide[2], 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abcd", 4, wide, 2), 0) << "too small";
    EXPECT_EQ(wide[1], u'b') << "what fits is written";
    // Still the terminator from the previous call, so this shows nothing was written past the two
    // units allowed.
    EXPECT_EQ(wide[2], 0);
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "a", 1, wide, 8), 0) << "unsupported page";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 0, wide, 8), 0);

    char bytes[8] = {};
    // Starts TRUE so that the check below proves the call cleared it.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"中a", -1, nullptr, 0, nullptr, &usedDefault), 4);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"中a", 2, bytes, 8, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(bytes, 3),
              "\xd6\xd0"
              "a");
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"€é中", 3, bytes, 8, nullptr, &usedDefault), 3);
    EXPECT_EQ(std::string(bytes, 3), "\x80\xe9?");
    EXPECT_TRUE(usedDefault);
    // Zeroed so that the partial output below ends where writing stopped: "a" and 中 take three of
    // the four bytes, and 文 needs two.
    std::fill(bytes, bytes + 8, 0);
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"a中文", 3, bytes, 4, nullptr, nullptr), 0)
        << "too small";
    EXPECT_EQ(std::string(bytes), "a\xd6\xd0") << "never half a character";
    const char16_t lone[] = {0xD800, u'x', 0};
    EXPECT_EQ(WideCharToMultiByte(936, 0, lone, -1, bytes, 8, "*", &usedDefault), 3);
    EXPECT_EQ(std::string(bytes), "*x");
    EXPECT_TRUE(usedDefault);
}

}  // namespace
