/*
 * Checks the platform's UTF-8 functions: decoding one character, naming what is wrong with a
 * malformed one, showing text in messages, and converting whole strings to and from UTF-16. A
 * table runs DecodeUtf8 and Utf8Fault over the same byte sequences, so that the refusal and its
 * explanation stay in step. The conversion tests contrast the strict form, which stops and reports
 * a position, with the lenient one, which puts in U+FFFD and goes on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace {

TEST(Utf8Test, DecodesEachFormToItsBoundsAndRefusesEveryMalformedOne) {
    // The accepted rows lie at the limits of each length and beside the surrogate gap; the refused
    // ones lie just past them. C2 80 gives 2 * 64 + 0 = 0x80, the least value that needs two
    // bytes, whereas E0 9F BF would give 0x7FF, which fits in two and is therefore overlong.
    struct Case {
        const char* bytes;
        size_t length;  // 0: refused
        char32_t value;
        const char* fault = "";  // what a message says of a refused one
    } cases[] = {
        {"\x41", 1, 0x41},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\x80", 0, 0, "a byte that starts no character"},  // a continuation byte alone
        {"\xC0\x80", 0, 0, "an overlong form"},             // overlong, two bytes
        {"\xC0\xAF", 0, 0, "an overlong form"},             // an overlong '/'
        {"\xC1\xBF", 0, 0, "an overlong form"},
        {"\xE0\x9F\xBF", 0, 0, "an overlong form"},      // overlong, three bytes
        {"\xF0\x8F\xBF\xBF", 0, 0, "an overlong form"},  // overlong, four bytes
        {"\xED\xA0\x80", 0, 0, "a surrogate"},
        {"\xED\xBF\xBF", 0, 0, "a surrogate"},
        {"\xF4\x90\x80\x80", 0, 0, "a value past U+10FFFF"},
        {"\xF5\x80\x80\x80", 0, 0, "a value past U+10FFFF"},
        {"\xFF", 0, 0, "a byte that starts no character"},
        {"\xE4\xB8", 0, 0, "a sequence cut short"},      // cut by the end of the text
        {"\xE4\x41\x80", 0, 0, "a sequence cut short"},  // cut by a byte that does not continue it
        {"\xF0\x90\x80", 0, 0, "a sequence cut short"},
    };
    for (const Case& c : cases) {
        const std::string text = c.bytes;
        // The preset is itself a surrogate, which no accepted row expects, so a decoder that left
        // the value unwritten would fail the comparison.
        char32_t value = 0xDEAD;
        EXPECT_EQ(platform::DecodeUtf8(text, 0, &value), c.length) << testing::PrintToString(text);
        if (c.length > 0) {
            EXPECT_EQ(value, c.value) << testing::PrintToString(text);
            // What follows a whole character does not change it.
            EXPECT_EQ(platform::DecodeUtf8(text + "\xFF", 0, &value), c.length);
        }
        EXPECT_EQ(platform::DecodeUtf8(text, text.size(), &value), 0u);
        EXPECT_EQ(platform::Utf8Fault(text, 0), c.fault) << testing::PrintToString(text);
    }
}

TEST(Utf8Test, MessagesShowTextEscapedAndCut) {
    EXPECT_EQ(platform::ShownText("caf\xC3\xA9\tA\\b\n\xC0\xAF\x01"),
              "caf\xC3\xA9\\tA\\\\b\\n\\xc0\\xaf\\x01");
    // The limit counts bytes of the text, and the note at the end gives the full size, not the
    // number left out.
    const std::string huge(100000, 'k');
    const std::string shown = platform::ShownText(huge, 20);
    EXPECT_EQ(shown, std::string(20, 'k') + "... (100000 bytes)");
    // The limit of 1 falls inside a three-byte character, which is still shown whole, so the
    // output can run past the limit.
    EXPECT_EQ(platform::ShownText("\xE4\xB8\xAD\xE6\x96\x87", 1), "\xE4\xB8\xAD... (6 bytes)")
        << "cut at whole characters";
}

TEST(Utf8Test, StrictConversionStopsAtTheFirstBadByteAndLenientReplacesEachOne) {
    std::u16string out;
    size_t badAt = 99;
    EXPECT_TRUE(platform::Utf16FromStrictUtf8("a\xC3\xA9\xF0\x9F\x98\x80", &out, &badAt));
    EXPECT_EQ(out, u"a\u00E9\U0001F600");
    EXPECT_EQ(badAt, 99u) << "untouched on success";

    // The literal is split because a hex escape takes every hex digit that follows, and the 'c'
    // would be read as part of \xB8. The fault is reported at 2, where the sequence starts, not at
    // the byte that breaks it.
    EXPECT_FALSE(
        platform::Utf16FromStrictUtf8("ab\xE4\xB8"
                                      "c\xE4\xB8\xAD",
                                      &out, &badAt));
    EXPECT_EQ(badAt, 2u);
    EXPECT_EQ(out, u"ab") << "the text before the bad sequence";
    EXPECT_FALSE(platform::Utf16FromStrictUtf8("\xC0\x80", &out));

    // Decoding resumes one byte after each failure, so the two bytes of the cut sequence give two
    // U+FFFD and the 'c' survives.
    EXPECT_EQ(platform::Utf16FromUtf8("ab\xE4\xB8"
                                      "c\xE4\xB8\xAD"),
              u"ab\uFFFD\uFFFDc\u4E2D");
    EXPECT_EQ(platform::Utf16FromUtf8("\xED\xA0\x80!"), u"\uFFFD\uFFFD\uFFFD!");
    EXPECT_EQ(platform::Utf16FromUtf8(""), u"");
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesLoneSurrogates) {
    // The four characters take one, two, three and four bytes in UTF-8, and the last is a
    // surrogate pair in UTF-16.
    const std::u16string text = u"a\u00E9\u4E2D\U0001F600";
    EXPECT_EQ(platform::Utf8FromUtf16(text), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::Utf16FromUtf8(platform::Utf8FromUtf16(text)), text);
    EXPECT_EQ(platform::Utf8FromUtf16(u"\xD800x\xDC00"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

}  // namespace
