// The icon pictures: where each one is opaque, and the direction icons against the glyph source.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "res/IconArt.h"
#include "res/Icons.h"

namespace {

struct Box {
    int left, top, right, bottom;  // inclusive; left > right for "nothing opaque"
    bool operator==(const Box& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Lets a failed EXPECT_EQ print columns and rows instead of raw bytes. gtest finds it through
// Box's namespace, so it must stay beside Box.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "cols " << b.left << ".." << b.right << " rows " << b.top << ".." << b.bottom;
}

// Starts with the edges crossed over, left and top past the image and right and bottom at -1, so
// the first opaque pixel sets all four. With no opaque pixel a 32 x 32 image keeps {32, 32, -1,
// -1}, which is what KB_KEY3 expects below.
Box OpaqueBox(const platform::IconImage& image) {
    Box box = {image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!image.mask[y * image.width + x]) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

TEST(IconArt, EveryIconIs32By32AndOpaqueWhereThePanesExpect) {
    const struct {
        const char* name;
        const char* const* art;
        Box opaque;
    } icons[] = {
        {"146", kIconKeyboardRaisedArt, {0, 0, 19, 19}},
        {"147", kIconKeyboardPressedArt, {0, 0, 19, 19}},
        {"164", kIconHelpArt, {0, 0, 19, 19}},
        {"151", kIconCloseArt, {0, 0, 19, 19}},
        {"152", kIconForeignToChineseArt, {0, 0, 31, 31}},
        {"165", kIconChineseToForeignArt, {0, 0, 31, 31}},
        {"132", kIconPageUpArt, {3, 2, 9, 11}},
        {"130", kIconPageDownArt, {3, 2, 9, 11}},
        {"133", kIconPageUpPressedArt, {3, 2, 9, 11}},
        {"131", kIconPageDownPressedArt, {3, 2, 9, 11}},
        {"KB_KEY0", kKey0Art, {2, 6, 15, 11}},
        {"KB_KEY1", kKey1Art, {4, 4, 27, 13}},
        {"KB_KEY2", kKey2Art, {12, 4, 18, 13}},
        {"KB_KEY3", kKey3Art, {32, 32, -1, -1}},
    };
    // The size checks are fatal because the boxes in the table only make sense on a 32 x 32 image;
    // the icon's name goes into each message, as the loop hides which row failed.
    for (const auto& icon : icons) {
        platform::IconImage image = IconFromArt(icon.art, 32);
        ASSERT_EQ(image.width, 32) << icon.name;
        ASSERT_EQ(image.height, 32) << icon.name;
        EXPECT_EQ(OpaqueBox(image), icon.opaque) << icon.name;
    }
    // The entry view's buttons keep their picture in the top-left 16 x 16 corner.
    for (const char* const* art : {kIconViewNarrowArt, kIconViewWideArt, kIconPreviousArt,
                                   kIconNextArt, kIconPreviousPressedArt, kIconNextPressedArt}) {
        Box box = OpaqueBox(IconFromArt(art, 32));
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, 15);
        EXPECT_LE(box.bottom, 15);
    }
}

// A chevron points where its middle row reaches furthest: left for the widening toggle (143),
// right for the narrowing one (137).
TEST(IconArt, ViewTogglesPointLeftToWidenAndRightToNarrow) {
    // Column of the first opaque pixel in a row. An empty row gives 32, one more than the last
    // column, so it compares as further right than any ink.
    auto leftmostInk = [](const char* const* art, int row) {
        platform::IconImage image = IconFromArt(art, 32);
        for (int x = 0; x < 32; ++x)
            if (image.mask[row * 32 + x]) return x;
        return 32;
    };
    // Both rows are taken from the left-pointing chevron and used for the other one too, so the
    // two pictures must sit at the same height. The division rounds down: rows 2 to 11 would give
    // 6 as the middle.
    const int top = OpaqueBox(IconFromArt(kIconViewNarrowArt, 32)).top;
    const int middle = (top + OpaqueBox(IconFromArt(kIconViewNarrowArt, 32)).bottom) / 2;
    // A tip pointing left puts the middle row's first ink at a smaller column than the top row's;
    // a tip pointing right reverses the comparison.
    EXPECT_LT(leftmostInk(kIconViewNarrowArt, middle), leftmostInk(kIconViewNarrowArt, top));
    EXPECT_GT(leftmostInk(kIconViewWideArt, middle), leftmostInk(kIconViewWideArt, top));
}

TEST(IconArt, ButtonFacesShowRaisedAndPressedEdges) {
    platform::IconImage raised = IconFromArt(kIconKeyboardRaisedArt, 32);
    platform::IconImage pressed = IconFromArt(kIconKeyboardPressedArt, 32);
    // Reads the colour alone and ignores the mask. The faces are opaque over columns and rows 0 to
    // 19, so 19 is the right or bottom edge and 0 the left or top one.
    auto at = [](const platform::IconImage& image, int x, int y) {
        return image.pixels[y * 32 + x];
    };
    EXPECT_EQ(at(raised, 19, 10), 0x000000u);   // right edge black
    EXPECT_EQ(at(raised, 10, 19), 0x000000u);   // bottom edge black
    EXPECT_EQ(at(raised, 1, 1), 0xC0C0C0u);     // light grey face
    EXPECT_EQ(at(pressed, 0, 10), 0x808080u);   // left edge grey
    EXPECT_EQ(at(pressed, 10, 0), 0x808080u);   // top edge grey
    EXPECT_EQ(at(pressed, 19, 10), 0xFFFFFFu);  // right edge white
    EXPECT_EQ(at(pressed, 10, 19), 0xFFFFFFu);  // bottom edge white
    // The pressed arrows are the normal ones in white.
    platform::IconImage up = IconFromArt(kIconPageUpArt, 32);
    platform::IconImage upPressed = IconFromArt(kIconPageUpPressedArt, 32);
    // With equal masks, the loop can use one mask to pick the pixels of both pictures.
    EXPECT_EQ(up.mask, upPressed.mask);
    for (size_t i = 0; i < up.mask.size(); ++i) {
        // The colour under a transparent pixel is never shown, so it is not compared.
        if (!up.mask[i]) continue;
        EXPECT_EQ(up.pixels[i], 0x000000u);
        EXPECT_EQ(upPressed.pixels[i], 0xFFFFFFu);
    }
}

// The 16 x 16 glyph of a code point from the font source the glyph fonts are built from.
std::string UnifontGlyph(const std::string& code) {
    // Each line of the file is a code point in hex, a colon and the glyph's rows as hex digits;
    // for 6C49 the digits start at index 5. A file that cannot be opened yields no lines, so it
    // gives the same empty string as a code that is not listed.
    std::ifstream hex("/usr/share/unifont/unifont.hex");
    std::string line;
    while (std::getline(hex, line)) {
        if (line.rfind(code + ":", 0) == 0) return line.substr(code.size() + 1);
    }
    return "";
}

TEST(IconArt, DirectionIconsSpellTheirCharactersFromTheGlyphSource) {
    const std::string han = UnifontGlyph("6C49");  // 汉
    // 16 rows of four hex digits make 64. The test is skipped when this first glyph is not there;
    // after that, a missing foreign glyph is a failure.
    if (han.size() != 64) GTEST_SKIP() << "unifont.hex is not installed";
    // Each pair's two icons: 英汉/汉英, 法汉/汉法, 日汉/汉日, 韩汉/汉韩, 俄汉/汉俄.
    const struct {
        const char* code;
        const char* const* toChinese;
        const char* const* fromChinese;
    } pairs[] = {
        {"82F1", kIconForeignToChineseArt, kIconChineseToForeignArt},
        {"6CD5", kIconFrenchToChineseArt, kIconChineseToFrenchArt},
        {"65E5", kIconJapaneseToChineseArt, kIconChineseToJapaneseArt},
        {"97E9", kIconKoreanToChineseArt, kIconChineseToKoreanArt},
        {"4FC4", kIconRussianToChineseArt, kIconChineseToRussianArt},
    };
    // The expected picture: the art under test and the hex glyphs for its left and right halves.
    struct Icon {
        const char* const* art;
        std::string left, right;
    };
    std::vector<Icon> icons;
    for (const auto& pair : pairs) {
        const std::string foreign = UnifontGlyph(pair.code);
        ASSERT_EQ(foreign.size(), 64u) << pair.code;
        // One pair yields two icons with the same glyphs in opposite order.
        icons.push_back({pair.toChinese, foreign, han});
        icons.push_back({pair.fromChinese, han, foreign});
    }
    for (const auto& icon : icons) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                bool ink = false;
                // The 16 glyph rows fill icon rows 3 to 18; the rows above and below must be plain
                // background.
                if (y >= 3 && y <= 18) {
                    const std::string& glyph = x < 16 ? icon.left : icon.right;
                    // Four digits are one row of 16 pixels, so icon row 5 reads the digits from
                    // index 8.
                    int row = std::stoi(glyph.substr(4 * (y - 3), 4), nullptr, 16);
                    // The highest bit is the leftmost pixel. Column 18 lies in the right half,
                    // where 18 % 16 = 2 selects bit 13.
                    ink = (row >> (15 - x % 16)) & 1;
                }
                // Compares the art's own characters, '#' for ink and 'g' for background, without
                // going through IconFromArt.
                EXPECT_EQ(icon.art[y][x], ink ? '#' : 'g') << "x " << x << " y " << y;
            }
        }
    }
}

}  // namespace
