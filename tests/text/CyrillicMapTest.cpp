/*
 * Checks a class that turns CP1252, GBK and CP1251 Cyrillic bytes into UTF-16, and UTF-16 into
 * GBK. The first conversions work on a fresh object, while FromCyrillic writes nothing until
 * LoadMaps has paired the letters of two files by position. The load tests write small files into
 * a temporary directory, load them, then look at the tables, the loaded flag and the converted
 * text. Buffers start out as '#' or zero, so a unit written past the limit shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TempDir.h"
#include "text/CyrillicMap.h"

namespace {

// Takes exactly n units, zeros and untouched '#' marks included, so a comparison can reach past
// the converted text.
std::u16string Units(const WCHAR* buffer, int n) {
    return std::u16string(buffer, n);
}

}  // namespace

TEST(CyrillicMapConversions, FromCp1252WritesAtMostTheCapacityAndNoTerminator) {
    CyrillicMap map;
    WCHAR out[8];
    std::fill(std::begin(out), std::end(out), u'#');
    // Four characters meet a capacity of three: 0x80 becomes U+20AC, 0xE9 becomes U+00E9, and the
    // z is dropped.
    map.FromCp1252("a\x80\xE9z", out, 3);
    EXPECT_EQ(Units(out, 4), u"a\u20AC\u00E9#");
    std::fill(std::begin(out), std::end(out), u'#');
    map.FromCp1252("", out, 3);
    EXPECT_EQ(out[0], u'#');
}

TEST(CyrillicMapConversions, FromGbkDecodesChineseCyrillicAndAscii) {
    CyrillicMap map;
    WCHAR out[8] = {};
    // The literal is split because a hex escape takes every hex digit that follows: "\xA1a" would
    // be one escape, not a byte and a letter.
    map.FromGbk(
        "\xB0\xA1"
        "a\xA7\xA1",
        out, 7);
    EXPECT_EQ(Units(out, 3), u"\u554Aa\u0410");
    EXPECT_EQ(out[3], 0);
    // A long text into a short buffer keeps its first units.
    WCHAR two[3] = {u'#', u'#', u'#'};
    map.FromGbk("\xB0\xA1\xB0\xA2\xB0\xA3", two, 2);
    EXPECT_EQ(Units(two, 3), u"\u554A\u963F#");
}

TEST(CyrillicMapConversions, ToGbkCountsBytesAndNeverSplitsACharacter) {
    CyrillicMap map;
    char out[8];
    std::fill(std::begin(out), std::end(out), '#');
    EXPECT_EQ(map.ToGbk(u"\u554Ab", out, 7), 3);
    EXPECT_EQ(std::string(out, 4),
              "\xB0\xA1"
              "b#");
    std::fill(std::begin(out), std::end(out), '#');
    // The a and the first character take 1 + 2 bytes. The next would need bytes 4 and 5, so the
    // fourth stays '#'.
    EXPECT_EQ(map.ToGbk(u"a\u554A\u963F", out, 4), 3);
    EXPECT_EQ(std::string(out, 5), "a\xB0\xA1##");
    EXPECT_EQ(map.ToGbk(u"", out, 4), 0);
}

TEST(CyrillicMapLetters, NothingIsWrittenBeforeTheMapsAreLoaded) {
    CyrillicMap map;
    WCHAR out[2] = {u'#', u'#'};
    map.FromCyrillic("\xC0", out, 1);
    EXPECT_EQ(out[0], u'#');
}

class CyrillicMapLoad : public ::testing::Test {
protected:
    bool Load(CyrillicMap& map) {
        return map.LoadMaps(dir.WidePath("CnRussian.txt").c_str(),
                            dir.WidePath("UniRussian.txt").c_str());
    }
    TempDir dir;
};

TEST_F(CyrillicMapLoad, PairsTheLettersOfBothFiles) {
    dir.Write("CnRussian.txt", "\xA7\xA1\xA7\xA2");
    dir.Write("UniRussian.txt", std::string("\xFF\xFE\x10\x04\x11\x04", 6));
    CyrillicMap map;
    ASSERT_TRUE(Load(map));
    EXPECT_EQ(map.cyrillicLoaded, 1);
    // The index is the letter's position in the files: the pair A7 A1 became byte 0xC0 at position
    // 0, matched with U+0410 at the same position.
    EXPECT_EQ(map.CyrillicIndex(0xC0), 0);
    EXPECT_EQ(map.CyrillicIndex(0xC1), 1);
    WCHAR out[4] = {};
    map.FromCyrillic("\xC1\xC0\xC1", out, 3);
    EXPECT_EQ(Units(out, 4), std::u16string(u"\u0411\u0410\u0411") + u'\0');
    // The maximum counts input bytes: only the first unit of two is written.
    WCHAR one[3] = {};
    map.FromCyrillic("\xC0\xC1", one, 1);
    EXPECT_EQ(one[0], u'\u0410');
    EXPECT_EQ(one[1], 0);
}

TEST_F(CyrillicMapLoad, ALineFeedAfterTheLettersChangesNothing) {
    dir.Write("UniRussian.txt", std::string("\xFF\xFE\x10\x04\x11\x04", 6));
    CyrillicMap plain;
    dir.Write("CnRussian.txt", "\xA7\xA1\xA7\xA2");
    ASSERT_TRUE(Load(plain));
    CyrillicMap withBreak;
    dir.Write("CnRussian.txt", "\xA7\xA1\xA7\xA2\r\n\xA7\xA3");
    ASSERT_TRUE(Load(withBreak));
    // Comparing 70 bytes takes in the zeros after the two letters, so a stray carriage return or
    // the third letter would show.
    EXPECT_EQ(std::memcmp(plain.cp1251Letters, withBreak.cp1251Letters, 70), 0);
}

TEST_F(CyrillicMapLoad, AMissingFileLeavesTheMapUnloaded) {
    dir.Write("CnRussian.txt", "\xA7\xA1");
    CyrillicMap map;
    EXPECT_FALSE(Load(map));  // no UniRussian.txt
    EXPECT_EQ(map.cyrillicLoaded, 0);
    EXPECT_EQ(map.cp1251Letters[0], 0xC0);  // the first file was still read
    WCHAR out[2] = {u'#', u'#'};
    map.FromCyrillic("\xC0", out, 1);
    EXPECT_EQ(out[0], u'#');

    CyrillicMap none;
    // Here the first path is the missing one, so the table stays zero although the second file
    // exists.
    EXPECT_FALSE(
        none.LoadMaps(dir.WidePath("absent.txt").c_str(), dir.WidePath("CnRussian.txt").c_str()));
    EXPECT_EQ(none.cp1251Letters[0], 0);
}

TEST_F(CyrillicMapLoad, ShortAndOverlongFilesStayInsideTheTables) {
    // Only 132 bytes are read; 66 letters give 66 table bytes, but bytes that are no letter are
    // copied one for one, and the table keeps 69 of them.
    std::string letters;
    // 200 bytes, of which the 132 read make 66 pairs; each A7 D1 becomes 0xE0, filling indexes 0
    // to 65.
    for (int i = 0; i < 100; i++) letters += "\xA7\xD1";
    dir.Write("CnRussian.txt", letters);
    dir.Write("UniRussian.txt", std::string(400, '\x04'));
    CyrillicMap full;
    ASSERT_TRUE(Load(full));
    EXPECT_EQ(full.cp1251Letters[65], 0xE0);
    EXPECT_EQ(full.cp1251Letters[66], 0);
    dir.Write("CnRussian.txt", std::string(200, 'A'));
    CyrillicMap map;
    ASSERT_TRUE(Load(map));
    EXPECT_EQ(map.cp1251Letters[68], 'A');
    EXPECT_EQ(map.cp1251Letters[69], 0);
    EXPECT_EQ(map.unicodeLetters[133], 0x04);
    EXPECT_EQ(map.unicodeLetters[134], 0);
    // A byte that is not a letter of the map is skipped, keeping the caller's zero.
    WCHAR out[2] = {};
    map.FromCyrillic("\xC0", out, 1);
    EXPECT_EQ(out[0], 0);
}
