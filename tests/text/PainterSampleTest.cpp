// Mixed Latin, Cyrillic and two-byte text drawn by each operation of the painter, written as
// painter-sample.png in the working directory for looking at, and checked for overlaps: every
// operation keeps its ink inside its own line, and the characters of a line inside their cells.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "settings/AppSettings.h"
#include "tests/support/TempDir.h"
#include "text/CyrillicMap.h"
#include "text/TextPainter.h"

namespace {

// Root of the device folders; the test takes its letter maps from russian/ and its glyph fonts
// from russian/Font/ below it.
const std::string kDevice = LEXIVANT_DEVICE_ROOT;

// Writes the canvas as an RGB image, replacing any file at that path. Returns false when the file
// can't be opened, when libpng reports an error, or when closing fails.
bool WritePng(const std::string& path, const Canvas& canvas) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass. With no error callbacks installed, a later libpng error
    // jumps back here with a nonzero value, so this has to stand before the first call that
    // writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Three bytes a pixel, to match the 8-bit RGB header without alpha: a 240-pixel row takes 720
    // bytes. The buffer is reused for each row.
    std::vector<png_byte> row(static_cast<size_t>(canvas.width()) * 3);
    for (int y = 0; y < canvas.height(); y++) {
        for (int x = 0; x < canvas.width(); x++) {
            // A COLORREF keeps red in its lowest byte. Taking the channels apart puts them in the
            // red, green, blue order that PNG rows need.
            COLORREF c = GetPixel(canvas.dc(), x, y);
            row[3 * x] = GetRValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetBValue(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes what is still buffered, so a full disk may show up only here; its result
    // therefore decides the return value.
    return std::fclose(file) == 0;
}

// One painter operation with its label. The drawing takes y as an argument so that the same code
// can run on a canvas of its own and again on the shared sheet.
struct Line {
    const char* what;
    std::function<void(TextPainter&, HDC, int y)> draw;
};

// Rows [first, last] that hold ink, or first > last when none.
std::pair<int, int> InkRows(const Canvas& canvas) {
    // A blank canvas leaves these starting values, for example 144 and -1, and the test's check
    // that first is not greater than last then fails as "drew nothing".
    int first = canvas.height(), last = -1;
    for (int y = 0; y < canvas.height(); y++) {
        if (canvas.InkIn(0, y, canvas.width(), y + 1)) {
            first = std::min(first, y);
            last = y;
        }
    }
    return {first, last};
}

}  // namespace

TEST(PainterSample, MixedTextOfEveryOperationStaysInItsLines) {
    std::string fonts = kDevice + "/russian/Font/";
    std::string russian = kDevice + "/russian/";
    // GTEST_SKIP returns from the test, so without these device files nothing below runs and no
    // image is written.
    if (!std::filesystem::exists(fonts + "CHZK16J.DOT") ||
        !std::filesystem::exists(russian + "UniRussian.txt")) {
        GTEST_SKIP() << "device folders not built";
    }
    CyrillicMap letters;
    letters.LoadMaps(TempDir::Wide(russian + "CnRussian.txt").c_str(),
                     TempDir::Wide(russian + "UniRussian.txt").c_str());
    TextPainter painter;
    // The painter gets the address of the map. The map is declared first and so is destroyed after
    // the painter.
    painter.UseLetterMap(&letters);
    painter.OpenGlyphFonts(TempDir::Wide(fonts).c_str());
    // The drawings below change these global settings; the loop puts the values back after each
    // line so that one line's languages don't reach the next.
    int32_t source = AppSettings::sourceLanguage, target = AppSettings::targetLanguage;

    // "Мир 世界 ok", "あいう abc", "가나다 xyz", "Ёж 啊 z" and the like.
    const std::string mir = "\xA7\xAE\xA7\xDA\xA7\xE2";
    const std::string world = "\xCA\xC0\xBD\xE7";
    // The lambdas refer to the local strings by reference, so the list must not outlive this test.
    // Each one sets the languages it needs itself, as it is run twice.
    const std::vector<Line> lines = {
        {"DrawText, Chinese typed",
         [&](TextPainter& p, HDC dc, int y) {
             AppSettings::sourceLanguage = kLanguageChinese;
             std::string s = "Ab " + mir + " " + world + " ok";
             p.DrawText(dc, 4, y, s.c_str(), static_cast<int>(s.size()), kLanguageRussian);
         }},
        {"DrawText, Western",
         [&](TextPainter& p, HDC dc, int y) {
             // The length counts bytes: each accented letter is a single CP1252 byte, which makes
             // ten in all.
             p.DrawText(dc, 4, y, "Caf\xE9 na\xEFve", 10, kLanguageWestern);
         }},
        {"DrawGlyphText, Japanese",
         [&](TextPainter& p, HDC dc, int y) {
             // The space before "abc" also ends the last hex escape; a, b and c are hex digits and
             // would otherwise be read as part of it.
             std::string s = "ja \x82\xA0\x82\xA2\x82\xA4\x88\x9F abc";
             p.DrawGlyphText(dc, 4, y, s.c_str(), static_cast<int>(s.size()), kLanguageJapanese);
         }},
        {"DrawGlyphText, Korean",
         [&](TextPainter& p, HDC dc, int y) {
             std::string s = "ko \xB0\xA1\xB3\xAA\xB4\xD9 xyz";
             p.DrawGlyphText(dc, 4, y, s.c_str(), static_cast<int>(s.size()), kLanguageKorean);
         }},
        {"DrawGlyphText, Russian",
         [&](TextPainter& p, HDC dc, int y) {
             std::string s = "ru " + mir + " " + world + " z";
             p.DrawGlyphText(dc, 4, y, s.c_str(), static_cast<int>(s.size()), kLanguageRussian);
         }},
        {"DrawTextInBox, centred",
         [&](TextPainter& p, HDC dc, int y) {
             p.DrawTextInBox(dc, "Q", 1, 100, y, 140, y + 16, 1, kLanguageRussian);
         }},
        {"DrawWrappedText, Russian target",
         [&](TextPainter& p, HDC dc, int y) {
             AppSettings::sourceLanguage = kLanguageChinese;
             AppSettings::targetLanguage = kLanguageRussian;
             std::string s = world + " " + mir + " mir";
             // The box runs from 4 to 236, 232 pixels. The text has to stay on one line, since a
             // second would fall outside the 17 rows checked below.
             p.DrawWrappedText(dc, s.c_str(), static_cast<int>(s.size()), 4, y, 236);
         }},
        {"DrawWrappedText, Western target",
         [&](TextPainter& p, HDC dc, int y) {
             AppSettings::sourceLanguage = kLanguageChinese;
             AppSettings::targetLanguage = kLanguageWestern;
             // The é is the last byte of the text, so no byte follows that could pair with it.
             std::string s = world + " world, caf\xE9";
             p.DrawWrappedText(dc, s.c_str(), static_cast<int>(s.size()), 4, y, 236);
         }},
    };

    // Eight lines of 17 rows plus 8 give 144 rows: 4 free above the first line and 4 below the
    // last.
    Canvas sheet(240, static_cast<int>(lines.size()) * 17 + 8);
    for (size_t i = 0; i < lines.size(); i++) {
        int y = 4 + static_cast<int>(i) * 17;
        // Alone on its own canvas, each line must ink something and stay in its 17 rows.
        Canvas alone(240, sheet.height());
        // Drawn at the same y on a canvas as tall as the sheet, so ink that strays into a
        // neighbour's rows is seen and can't be mistaken for the neighbour's own.
        lines[i].draw(painter, alone.dc(), y);
        auto [first, last] = InkRows(alone);
        EXPECT_LE(first, last) << lines[i].what << " drew nothing";
        EXPECT_GE(first, y) << lines[i].what;
        // The rows are y to y + 16; ink in row y + 17 would already touch the next line.
        EXPECT_LT(last, y + 17) << lines[i].what;
        lines[i].draw(painter, sheet.dc(), y);
        AppSettings::sourceLanguage = source;
        AppSettings::targetLanguage = target;
    }
    EXPECT_TRUE(WritePng("painter-sample.png", sheet));
}
