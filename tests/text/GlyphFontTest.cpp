#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/LanguageMode.h"
#include "tests/support/TempDir.h"
#include "text/TextPainter.h"

namespace {

constexpr int kGlyphs = 94 * 94;

// A font whose glyph g holds g in its first two bytes and the file's tag in its third, so a read
// shows which glyph of which file it came from.
std::string NumberedFont(char tag, int glyphs = kGlyphs) {
    std::string bytes(static_cast<size_t>(glyphs) * 32, '\0');
    for (int g = 0; g < glyphs; g++) {
        bytes[g * 32] = static_cast<char>(g & 0xFF);
        bytes[g * 32 + 1] = static_cast<char>(g >> 8);
        bytes[g * 32 + 2] = tag;
        bytes[g * 32 + 31] = '\x7E';  // the read is the whole 32 bytes
    }
    return bytes;
}

struct Read {
    int glyph;  // -1 for a blank glyph
    char tag;
};

Read Decode(const uint8_t* glyph) {
    bool blank = true;
    for (int i = 0; i < 32; i++) blank = blank && glyph[i] == 0;
    if (blank) return {-1, 0};
    EXPECT_EQ(glyph[31], 0x7E);
    return {glyph[0] | (glyph[1] << 8), static_cast<char>(glyph[2])};
}

class GlyphFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<TempDir>();
        dir->Write("CHZK16J.DOT", NumberedFont('G'));
        dir->Write("JPZK16.DOT", NumberedFont('J'));
        dir->Write("CHZK16F.DOT", NumberedFont('F'));
        dir->Write("KOZK16.DOT", NumberedFont('K'));
    }
    static void TearDownTestSuite() { dir.reset(); }
    static std::unique_ptr<TempDir> dir;
};
std::unique_ptr<TempDir> GlyphFonts::dir;

}  // namespace

TEST_F(GlyphFonts, EveryGridAddressesItsOwnFile) {
    struct Case {
        int32_t mode;
        uint8_t lead, trail;
        int row, cell;
        char tag;
    };
    const Case cases[] = {
        {kLanguageChinese, 0xB0, 0xA1, 15, 0, 'G'},
        {kLanguageRussian, 0xB0, 0xA1, 15, 0, 'G'},
        {kLanguageRussian, 0xA7, 0xA1, 6, 0, 'G'},
        {kLanguageChinese, 0xFE, 0xFE, 93, 93, 'G'},
        {kLanguageKorean, 0xB0, 0xA1, 15, 0, 'K'},
        {kLanguageKorean, 0xA1, 0xA1, 0, 0, 'K'},
        {kLanguageJapanese, 0x81, 0x40, 0, 0, 'J'},
        {kLanguageJapanese, 0x81, 0x7E, 0, 62, 'J'},
        {kLanguageJapanese, 0x81, 0x80, 0, 63, 'J'},
        {kLanguageJapanese, 0x81, 0x9E, 0, 93, 'J'},
        {kLanguageJapanese, 0x81, 0x9F, 1, 0, 'J'},
        {kLanguageJapanese, 0x82, 0xA0, 3, 1, 'J'},  // hiragana row (ku 4)
        {kLanguageJapanese, 0x88, 0x9F, 15, 0, 'J'},
        {kLanguageJapanese, 0x9F, 0xFC, 61, 93, 'J'},
        // Leads from 0xE0 continue the rows; the 7-bit mask makes the arithmetic come out right.
        {kLanguageJapanese, 0xE0, 0x40, 62, 0, 'J'},
        {kLanguageJapanese, 0xEA, 0xA4, 83, 5, 'J'},
    };
    TextPainter painter;
    painter.OpenGlyphFonts(dir->WideDirectory().c_str());
    for (const Case& c : cases) {
        Read read = Decode(painter.ReadGlyph(c.lead, c.trail, c.mode));
        EXPECT_EQ(read.glyph, c.row * 94 + c.cell)
            << std::hex << int(c.lead) << " " << int(c.trail) << " mode " << c.mode;
        EXPECT_EQ(read.tag, c.tag);
    }
}

TEST_F(GlyphFonts, OtherModesAndCodesBeyondTheFileReadBlank) {
    TextPainter painter;
    painter.OpenGlyphFonts(dir->WideDirectory().c_str());
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageWestern)).glyph, -1);
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, 0)).glyph, -1);
    // Row 94 lies past the 94 rows of the file.
    EXPECT_EQ(Decode(painter.ReadGlyph(0xFF, 0xA1, kLanguageChinese)).glyph, -1);
    // A blank read after a good one is blank: the buffer is cleared first.
    ASSERT_NE(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese)).glyph, -1);
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageWestern)).glyph, -1);
}

TEST_F(GlyphFonts, HandlesFollowTheFilesThatOpened) {
    TempDir partial;
    partial.Write("CHZK16J.DOT", NumberedFont('G'));
    partial.Write("JPZK16.DOT", NumberedFont('J', 20));  // a short font: 20 glyphs
    TextPainter painter;
    for (HANDLE file : painter.glyphFiles) EXPECT_EQ(file, nullptr);
    EXPECT_EQ(painter.OpenGlyphFonts(partial.WideDirectory().c_str()), 1);
    EXPECT_NE(painter.glyphFiles[0], nullptr);
    EXPECT_NE(painter.glyphFiles[1], nullptr);
    EXPECT_EQ(painter.glyphFiles[2], nullptr);
    EXPECT_EQ(painter.glyphFiles[3], nullptr);
    // Korean reads blank while the other files keep working.
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageKorean)).glyph, -1);
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese)).glyph, 15 * 94);
    EXPECT_EQ(Decode(painter.ReadGlyph(0x81, 0x53, kLanguageJapanese)).glyph, 19);
    EXPECT_EQ(Decode(painter.ReadGlyph(0x81, 0x54, kLanguageJapanese)).glyph, -1);
}

TEST_F(GlyphFonts, ASecondOpenClosesAndReopensAllFour) {
    TempDir changing;
    changing.Write("CHZK16J.DOT", NumberedFont('1'));
    TextPainter painter;
    painter.OpenGlyphFonts(changing.WideDirectory().c_str());
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese)).tag, '1');
    // Replace the file by a new one under the same name and add the Korean font.
    std::filesystem::remove(changing.File("CHZK16J.DOT"));
    changing.Write("CHZK16J.DOT", NumberedFont('2'));
    changing.Write("KOZK16.DOT", NumberedFont('K'));
    painter.OpenGlyphFonts(changing.WideDirectory().c_str());
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese)).tag, '2');
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageKorean)).tag, 'K');
    // Opening a directory with no fonts leaves every handle closed.
    TempDir empty;
    painter.OpenGlyphFonts(empty.WideDirectory().c_str());
    for (HANDLE file : painter.glyphFiles) EXPECT_EQ(file, nullptr);
    EXPECT_EQ(Decode(painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese)).glyph, -1);
}
