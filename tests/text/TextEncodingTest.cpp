/*
 * Checks the conversion of GB2312 Cyrillic to CP1251, first for single codes and then for whole
 * texts, and the string copy helper. The letter test runs the trail bytes 0xA1 to 0xFE through
 * IsGbCyrillic and GbCyrillicToCp1251 and compares both with what iconv says about the same bytes.
 * The table of texts goes through Convert, which runs GbTextToCp1251 into a local buffer.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "text/TextEncoding.h"

namespace {

// One character of `bytes` in `charset`, as a Unicode code point through glibc; 0 on failure.
uint32_t CodePointOf(const char* charset, const std::string& bytes) {
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the character.
    iconv_t cd = iconv_open("UTF-32LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char out[8] = {};
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = out;
    size_t outLeft = sizeof out;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // One UTF-32 character takes 4 of the 8 bytes, so any other remainder means that not exactly
    // one character came out.
    if (r == static_cast<size_t>(-1) || outLeft != 4) return 0;
    uint32_t cp;
    std::memcpy(&cp, out, 4);
    return cp;
}

std::string Convert(const std::string& source) {
    char out[64];
    // With the buffer full of 0x55, a missing terminator shows up as extra characters instead of
    // passing by luck.
    std::memset(out, 0x55, sizeof out);
    GbTextToCp1251(source.c_str(), out);
    return std::string(out);
}

}  // namespace

// Every GB2312 Cyrillic letter must land on the CP1251 byte of the same letter: checked against
// the system's own code-page tables rather than against a copy of our arithmetic.
TEST(GbCyrillic, EveryLetterAgreesWithTheCodePageTables) {
    int letters = 0;
    for (int trail = 0xA1; trail <= 0xFE; trail++) {
        std::string gb = {'\xA7', static_cast<char>(trail)};
        uint32_t unicode = CodePointOf("GB2312", gb);
        bool assigned = unicode >= 0x0400 && unicode <= 0x04FF;
        EXPECT_EQ(IsGbCyrillic(0xA7, static_cast<uint8_t>(trail)), assigned) << std::hex << trail;
        uint8_t cp1251 = 0;
        GbCyrillicToCp1251(0xA7, static_cast<uint8_t>(trail), &cp1251);
        if (!assigned) {
            EXPECT_EQ(cp1251, 0) << "unassigned trail " << std::hex << trail << " wrote a byte";
            continue;
        }
        letters++;
        EXPECT_EQ(CodePointOf("CP1251", std::string(1, static_cast<char>(cp1251))), unicode)
            << std::hex << trail;
    }
    EXPECT_EQ(letters, 66);
}

TEST(GbCyrillic, OtherLeadBytesAndTrailsLeaveTheOutputAlone) {
    // Besides wrong lead bytes, these are the trails just outside the two letter runs: capitals
    // take 0xA1 to 0xC1, small letters 0xD1 to 0xF1.
    const uint8_t codes[][2] = {{0xA6, 0xA1}, {0xB0, 0xA1}, {0xA7, 0xA0}, {0xA7, 0xC2},
                                {0xA7, 0xD0}, {0xA7, 0xF2}, {0x00, 0x00}};
    for (const auto& code : codes) {
        uint8_t out = 0x5A;
        GbCyrillicToCp1251(code[0], code[1], &out);
        EXPECT_EQ(out, 0x5A) << std::hex << int(code[0]) << " " << int(code[1]);
        EXPECT_FALSE(IsGbCyrillic(code[0], code[1]));
    }
}

TEST(GbTextToCp1251, ConvertsLettersAndCopiesEverythingElse) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Yo sits inside the GB2312 alphabet but outside the CP1251 run, so letters after it shift by
    // one: 0xD1 gives 0xE0, yet 0xF1, 32 codes on, gives 0xFF and not 0x100. Literals are broken
    // before "a" because a hex escape would take that letter as another digit.
    const Case cases[] = {
        {"first capital", "\xA7\xA1", "\xC0"},
        {"capital yo", "\xA7\xA7", "\xA8"},
        {"small yo", "\xA7\xD7", "\xB8"},
        {"last small", "\xA7\xF1", "\xFF"},
        {"unassigned code copied", "\xA7\xC5", "\xA7\xC5"},
        {"stops at CR", "AB\r\nC", "AB"},
        {"stops at LF", "\xA7\xA1\nC", "\xC0"},
        {"lone lead before the end", "x\xA7", "x\xA7"},
        {"Chinese passes through",
         "\xB0\xA1"
         "a",
         "\xB0\xA1"
         "a"},
        // 0xB0 0xA7 is one Chinese character, but the walk does not pair bytes: from its second
        // byte on, 0xA7 0xA1 reads as a Cyrillic letter.
        {"walk ignores pairing", "\xB0\xA7\xA1", "\xB0\xC0"},
        {"mixed", "a\xA7\xD1\xA7\xA2 ", "a\xE0\xC1 "},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Convert(c.in), c.out) << c.name;
}

TEST(GbTextToCp1251, NullSourceGivesAnEmptyString) {
    char out[4] = {'x', 'y', 'z', 0};
    GbTextToCp1251(nullptr, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 'y');
}

TEST(DuplicateString, CopiesIncludingEmptyAndNull) {
    EXPECT_EQ(DuplicateString(nullptr), nullptr);
    // An empty string still gets an array of its own, which the caller frees with delete[].
    char* empty = DuplicateString("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    delete[] empty;
    const char source[] = "\xA7\xA1 abc";
    char* copy = DuplicateString(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_STREQ(copy, source);
    delete[] copy;
}
