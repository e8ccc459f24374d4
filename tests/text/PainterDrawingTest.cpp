#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Canvas.h"
#include "settings/AppSettings.h"
#include "tests/support/TempDir.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"
#include "text/TextPainter.h"

namespace {

using Drawing = std::function<void(HDC)>;

// Two drawings agree when they leave the same pixels on a fresh canvas.
bool SamePixels(const Drawing& a, const Drawing& b) {
    Canvas first(160, 40), second(160, 40);
    a(first.dc());
    b(second.dc());
    return first.Pixels() == second.Pixels();
}

bool Draws(const Drawing& drawing) {
    Canvas canvas(160, 40);
    drawing(canvas.dc());
    return !canvas.Blank();
}

// A glyph with a frame and a diagonal, unlike any character.
std::string MarkGlyph() {
    std::string glyph(32, '\0');
    for (int r = 0; r < 16; r++) {
        uint16_t bits =
            (r == 0 || r == 15) ? 0xFFFF : static_cast<uint16_t>(0x8001 | (0x8000 >> r));
        glyph[2 * r] = static_cast<char>(bits >> 8);
        glyph[2 * r + 1] = static_cast<char>(bits & 0xFF);
    }
    return glyph;
}

// Every glyph of every font is the mark, so any two-byte code plots it.
std::string MarkFont() {
    std::string font;
    for (int g = 0; g < 94 * 94; g++) font += MarkGlyph();
    return font;
}

// The 66 letters as the Russian device folder holds them: А-Я with Ё, then а-я with ё.
void LoadLetterMaps(const TempDir& dir, CyrillicMap* map) {
    std::string gb, utf16 = "\xFF\xFE";
    for (int small = 0; small < 2; small++) {
        for (int i = 0; i < 33; i++) {
            gb += '\xA7';
            gb += static_cast<char>((small ? 0xD1 : 0xA1) + i);
            char16_t unit = i < 6 ? 0x410 + i : i == 6 ? 0x401 : 0x410 + i - 1;
            if (small) unit = i == 6 ? 0x451 : unit + 0x20;
            utf16 += static_cast<char>(unit & 0xFF);
            utf16 += static_cast<char>(unit >> 8);
        }
    }
    dir.Write("CnRussian.txt", gb);
    dir.Write("UniRussian.txt", utf16);
    map->LoadMaps(dir.WidePath("CnRussian.txt").c_str(), dir.WidePath("UniRussian.txt").c_str());
}

class PainterDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<TempDir>();
        for (const char* name : {"CHZK16J.DOT", "JPZK16.DOT", "CHZK16F.DOT", "KOZK16.DOT"}) {
            dir->Write(name, MarkFont());
        }
        letters = std::make_unique<CyrillicMap>();
        LoadLetterMaps(*dir, letters.get());
    }
    static void TearDownTestSuite() {
        dir.reset();
        letters.reset();
    }

    void SetUp() override {
        painter = std::make_unique<TextPainter>();
        painter->OpenGlyphFonts(dir->WideDirectory().c_str());
        painter->UseLetterMap(letters.get());
        saved = {AppSettings::sourceLanguage, AppSettings::targetLanguage};
        AppSettings::sourceLanguage = kLanguageRussian;
        AppSettings::targetLanguage = kLanguageChinese;
    }
    void TearDown() override {
        AppSettings::sourceLanguage = saved.first;
        AppSettings::targetLanguage = saved.second;
    }

    Drawing Text(int x, const std::string& s, int32_t mode, int y = 10) {
        return [=, this](HDC dc) {
            painter->DrawText(dc, x, y, s.c_str(), static_cast<int>(s.size()), mode);
        };
    }
    Drawing Glyphs(int x, const std::string& s, int32_t mode) {
        return [=, this](HDC dc) {
            painter->DrawGlyphText(dc, x, 10, s.c_str(), static_cast<int>(s.size()), mode);
        };
    }
    Drawing Mark(int x) {
        return [=, this](HDC dc) {
            std::string glyph = MarkGlyph();
            painter->PlotGlyph(dc, x, 10, reinterpret_cast<const uint8_t*>(glyph.data()));
        };
    }
    static Drawing Both(Drawing a, Drawing b) {
        return [=](HDC dc) {
            a(dc);
            b(dc);
        };
    }

    static std::unique_ptr<TempDir> dir;
    static std::unique_ptr<CyrillicMap> letters;
    std::unique_ptr<TextPainter> painter;
    std::pair<int32_t, int32_t> saved;
};
std::unique_ptr<TempDir> PainterDrawing::dir;
std::unique_ptr<CyrillicMap> PainterDrawing::letters;

const std::string kA = "\xA7\xA1";        // А
const std::string kChinese = "\xB0\xA1";  // 啊

}  // namespace

TEST_F(PainterDrawing, PlotGlyphSetsExactlyTheInkBits) {
    Canvas canvas(40, 40);
    SetTextColor(canvas.dc(), RGB(200, 0, 30));
    uint8_t glyph[32];
    for (int i = 0; i < 32; i++) glyph[i] = static_cast<uint8_t>(i * 37 + 11);
    glyph[0] = 0x80;
    glyph[1] = 0x01;
    painter->PlotGlyph(canvas.dc(), 5, 7, glyph);
    for (int y = 0; y < 40; y++) {
        for (int x = 0; x < 40; x++) {
            bool inside = x >= 5 && x < 21 && y >= 7 && y < 23;
            bool bit = false;
            if (inside) {
                int col = x - 5;
                bit = (glyph[2 * (y - 7) + col / 8] >> (7 - col % 8)) & 1;
            }
            EXPECT_EQ(GetPixel(canvas.dc(), x, y), bit ? RGB(200, 0, 30) : RGB(255, 255, 255))
                << x << "," << y;
        }
    }
    // First row: 0x80 0x01 is the leftmost and the rightmost pixel only.
    EXPECT_TRUE(canvas.Ink(5, 7));
    EXPECT_TRUE(canvas.Ink(20, 7));
    EXPECT_FALSE(canvas.InkIn(6, 7, 20, 8));
    Canvas untouched(40, 40);
    painter->PlotGlyph(untouched.dc(), 0, 0, nullptr);
    EXPECT_TRUE(untouched.Blank());
}

TEST_F(PainterDrawing, DrawTextAdvancesPerCharacterClass) {
    // Each pair: a text, and the same characters drawn one by one where the pen must be.
    EXPECT_TRUE(Draws(Text(10, "b", kLanguageRussian)));
    EXPECT_TRUE(Draws(Text(10, kA, kLanguageRussian)));
    EXPECT_TRUE(SamePixels(Text(10, "ab", kLanguageRussian),
                           Both(Text(10, "a", kLanguageRussian), Text(17, "b", kLanguageRussian))));
    EXPECT_FALSE(
        SamePixels(Text(10, "ab", kLanguageRussian),
                   Both(Text(10, "a", kLanguageRussian), Text(18, "b", kLanguageRussian))));
    // A Cyrillic letter takes the Latin cell.
    EXPECT_TRUE(SamePixels(Text(10, kA + "b", kLanguageRussian),
                           Both(Text(10, kA, kLanguageRussian), Text(17, "b", kLanguageRussian))));
    // Chinese is drawn only while the typed side is Chinese; otherwise it leaves a 14-pixel gap.
    AppSettings::sourceLanguage = kLanguageChinese;
    EXPECT_TRUE(Draws(Text(10, kChinese, kLanguageRussian)));
    EXPECT_TRUE(
        SamePixels(Text(10, kChinese + "b", kLanguageRussian),
                   Both(Text(10, kChinese, kLanguageRussian), Text(24, "b", kLanguageRussian))));
    AppSettings::sourceLanguage = kLanguageRussian;
    EXPECT_FALSE(Draws(Text(10, kChinese, kLanguageRussian)));
    EXPECT_TRUE(SamePixels(Text(10, "a" + kChinese + "b", kLanguageRussian),
                           Both(Text(10, "a", kLanguageRussian), Text(31, "b", kLanguageRussian))));
}

TEST_F(PainterDrawing, WesternDrawTextDrawsTheGivenBytes) {
    EXPECT_TRUE(
        SamePixels([&](HDC dc) { painter->DrawText(dc, 10, 10, "abcdef", 3, kLanguageWestern); },
                   Text(10, "abc", kLanguageWestern)));
    EXPECT_FALSE(
        SamePixels(Text(10, "abcdef", kLanguageWestern), Text(10, "abc", kLanguageWestern)));
    // A length past the terminator draws the string and nothing more.
    EXPECT_TRUE(
        SamePixels([&](HDC dc) { painter->DrawText(dc, 10, 10, "ab", 40, kLanguageWestern); },
                   Text(10, "ab", kLanguageWestern)));
    EXPECT_FALSE(
        Draws([&](HDC dc) { painter->DrawText(dc, 10, 10, nullptr, 4, kLanguageWestern); }));
}

TEST_F(PainterDrawing, DrawTextInBoxCentresOneCharacter) {
    Drawing boxed = [&](HDC dc) {
        painter->DrawTextInBox(dc, "W", 1, 40, 8, 60, 28, 1, kLanguageRussian);
    };
    EXPECT_TRUE(SamePixels(boxed, Text(45, "W", kLanguageRussian, 10)));
    Drawing corner = [&](HDC dc) {
        painter->DrawTextInBox(dc, "W", 1, 40, 8, 60, 28, 0, kLanguageRussian);
    };
    EXPECT_TRUE(SamePixels(corner, Text(40, "W", kLanguageRussian, 8)));
    EXPECT_FALSE(Draws(
        [&](HDC dc) { painter->DrawTextInBox(dc, "W", 1, 40, 8, 50, 28, 1, kLanguageRussian); }));
}

TEST_F(PainterDrawing, DrawGlyphTextPlotsTwoByteCharactersFromTheModesFont) {
    // "a", then the glyph of 0x88 0x9F at x + 7, the next one a whole 16-pixel cell further.
    const std::string japanese = "a\x88\x9F";
    EXPECT_TRUE(SamePixels(Glyphs(10, japanese + "\x88\x9F", kLanguageJapanese),
                           Both(Both(Glyphs(10, "a", kLanguageJapanese), Mark(17)), Mark(33))));
    // In the Russian mode a letter stays a letter, 7 pixels, and a Chinese code is a glyph.
    EXPECT_TRUE(SamePixels(Glyphs(10, kA + kChinese, kLanguageRussian),
                           Both(Glyphs(10, kA, kLanguageRussian), Mark(17))));
    EXPECT_TRUE(
        SamePixels(Glyphs(10, "\xB0\xA1\xB0\xA1", kLanguageKorean), Both(Mark(10), Mark(26))));
    // Korean and Japanese codes are never GB2312 letters: 0xA7 0xA1 is a glyph there.
    EXPECT_TRUE(SamePixels(Glyphs(10, kA, kLanguageKorean), Mark(10)));
    // The Western mode plots no glyph: a two-byte code goes out as CP1252 text.
    EXPECT_TRUE(Draws(Glyphs(10, kChinese, kLanguageWestern)));
    EXPECT_FALSE(SamePixels(Glyphs(10, kChinese, kLanguageWestern), Mark(10)));
    // With Chinese typed the list's text is GBK: the letter, then the character in its font.
    AppSettings::sourceLanguage = kLanguageChinese;
    EXPECT_TRUE(SamePixels(Glyphs(10, "a" + kChinese, kLanguageWestern),
                           Text(10, "a" + kChinese, kLanguageRussian)));
    EXPECT_FALSE(SamePixels(Glyphs(10, "a" + kChinese, kLanguageWestern),
                            Glyphs(10, "a", kLanguageWestern)));
}

TEST_F(PainterDrawing, LettersDrawAlikeWhateverTheirEncoding) {
    auto body = [&](const std::string& text, bool marked) -> Drawing {
        return [=, this](HDC dc) {
            painter->DrawWrappedText(dc, text.c_str(), static_cast<int>(text.size()), 10, 5, 150,
                                     TextRules::Body(marked));
        };
    };
    const std::string open(1, kRunOpen), close(1, kRunClose);
    AppSettings::sourceLanguage = kLanguageWestern;
    AppSettings::targetLanguage = kLanguageChinese;
    // é as GBK's pinyin letter, as a marked CP1252 byte, and in a one-line Western text.
    const std::string pinyin = "caf\xA8\xA6 x";
    const std::string run = "caf" + open + "\xE9" + close + " x";
    EXPECT_TRUE(SamePixels(body(pinyin, true), body(run, true)));
    EXPECT_TRUE(SamePixels(body(run, true), Text(10, "caf\xE9 x", kLanguageWestern, 5)));
    // The Cyrillic letter а as a pair in a body and in the Russian one-line drawing.
    EXPECT_TRUE(SamePixels(body("\xA7\xD1"
                                "b",
                                false),
                           Text(10,
                                "\xA7\xD1"
                                "b",
                                kLanguageRussian, 5)));
    // Unmarked, two accents in a row are one GBK pair, not two letters.
    EXPECT_FALSE(SamePixels(body("th\xE9\xE2tre", false),
                            body("th" + open + "\xE9\xE2" + close + "tre", true)));
}

TEST_F(PainterDrawing, DrawWrappedTextWrapsOnTheCellGrid) {
    auto wrapped = [&](const std::string& text, int top) -> Drawing {
        return [=, this](HDC dc) {
            painter->DrawWrappedText(dc, text.c_str(), static_cast<int>(text.size()), 10, top, 81);
        };
    };
    // 71 pixels hold 10 letters and the pixel after the last: two letters more start the next
    // line at the left edge.
    EXPECT_TRUE(
        SamePixels(wrapped("abcdefghijkl", 2), Both(wrapped("abcdefghij", 2), wrapped("kl", 19))));
    EXPECT_TRUE(SamePixels(wrapped("ab\ncd", 2), Both(wrapped("ab", 2), wrapped("cd", 19))));
    // Text opening with the family banner starts three lines lower.
    const std::string banner = "\xCB\xC9\xCC\xCE\xD7\xD6\xD6\xDB\xCF\xB5\xC1\xD0\xC8\xED\xBC\xFE";
    Canvas canvas(160, 120);
    std::string text = banner + "  ab";
    painter->DrawWrappedText(canvas.dc(), text.c_str(), static_cast<int>(text.size()), 10, 5, 150);
    EXPECT_FALSE(canvas.InkIn(0, 0, 160, 5 + 51));
    EXPECT_TRUE(canvas.InkIn(0, 5 + 51, 160, 120));
    // The banner alone (16 bytes, not longer) is drawn from the top.
    Canvas alone(160, 120);
    painter->DrawWrappedText(alone.dc(), banner.c_str(), 16, 10, 5, 150);
    EXPECT_TRUE(alone.InkIn(0, 0, 160, 5 + 51));
}

TEST_F(PainterDrawing, FillBoxFillsWhiteOrBlack) {
    Canvas canvas(20, 20);
    RECT box = {2, 3, 8, 9};
    painter->FillBox(canvas.dc(), &box, true);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 7, 8), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), RGB(255, 255, 255));
    painter->FillBox(canvas.dc(), &box, false);
    EXPECT_TRUE(canvas.Blank());
}
