// lexivant-font and the glyph fonts the build puts into every device folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "Canvas.h"
#include "settings/LanguageMode.h"
#include "tests/support/TempDir.h"
#include "text/TextPainter.h"

namespace {

const std::string kTool = std::string(LEXIVANT_BIN_DIR) + "/lexivant-font";
const std::string kDevice = LEXIVANT_DEVICE_ROOT;
const std::string kUnifont = "/usr/share/unifont/unifont.hex";
const std::string kUnifontJp = "/usr/share/unifont/unifont_jp.hex";
// 94 rows of 94 cells, each glyph 16 lines of 2 bytes: 282752 bytes for a full grid.
constexpr size_t kFontBytes = 94 * 94 * 32;

// Runs the tool; its standard output in *out.
int RunFont(const std::string& arguments, std::string* out = nullptr) {
    // The command passes through the shell unquoted, so paths in the arguments must hold no spaces
    // or shell characters. The tool's error messages are discarded.
    FILE* pipe = popen((kTool + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    // The exit status exists only once the process has ended, so the output is read to its end
    // first.
    int status = pclose(pipe);
    if (out != nullptr) *out = text;
    // -1 cannot be mistaken for an exit status of the tool, which is never negative.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps each byte as stored. A file that cannot be opened gives an empty string, which
// the size checks of the callers catch.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The hex bitmap of one code point in a Unifont file, or empty.
std::string UnifontBitmap(const std::string& path, uint32_t codePoint) {
    char key[16];
    // Lines start with at least four uppercase digits and a colon, so 0x410 is looked up as
    // "0410:".
    std::snprintf(key, sizeof key, "%04X:", codePoint);
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind(key, 0) == 0) return line.substr(std::string(key).size());
    }
    return "";
}

// A hex bitmap as the 16 x 16 text art lexivant-font shows: 8-pixel glyphs centred.
std::string ArtOfHex(const std::string& hex) {
    std::string art;
    // 32 digits are 16 lines of 2 digits, 8 pixels wide; a wide glyph has 64 digits, 4 to a line.
    bool narrow = hex.size() == 32;
    for (int r = 0; r < 16; r++) {
        unsigned bits = std::stoul(hex.substr(narrow ? 2 * r : 4 * r, narrow ? 2 : 4), nullptr, 16);
        // Leaves four blank columns on either side: 0x80 becomes 0x0800, whose ink is in column 4
        // of 16.
        if (narrow) bits <<= 4;
        for (int c = 15; c >= 0; c--) art += (bits >> c) & 1 ? '#' : '.';
        art += '\n';
    }
    return art;
}

// Draws one cell of a font file in the same form as ArtOfHex, so the two strings compare directly.
std::string ArtOfCell(const std::string& font, int row, int cell) {
    std::string art;
    // Cells lie row after row: row 15, cell 0 is glyph 1410, at byte 45120.
    size_t at = static_cast<size_t>(row * 94 + cell) * 32;
    for (int r = 0; r < 16; r++) {
        unsigned bits = 0;
        // Lines past the end of the file come out blank, since a font may be shorter than the full
        // grid.
        if (at + 2 * r + 1 < font.size()) {
            // The first byte holds the left eight pixels. The casts stop a signed char from
            // spreading its sign bit over the other byte.
            bits = (static_cast<uint8_t>(font[at + 2 * r]) << 8) |
                   static_cast<uint8_t>(font[at + 2 * r + 1]);
        }
        for (int c = 15; c >= 0; c--) art += (bits >> c) & 1 ? '#' : '.';
        art += '\n';
    }
    return art;
}

class FontTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the tool reports a
        // skip and not failures.
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "lexivant-font not built";
    }
    TempDir dir;
};

}  // namespace

TEST_F(FontTool, PlacesEachGlyphInTheCellOfItsCode) {
    // 啊 (GB2312 B0A1, row 15 cell 0), a narrow А (A7A1, row 6 cell 0), and a glyph for a code
    // point no cell holds.
    dir.Write("mini.hex", "554A:" + std::string(62, '0') +
                              "FF\n"
                              "0410:8001" +
                              std::string(28, '0') +
                              "\n"
                              "E000:" +
                              std::string(64, 'F') + "\n");
    ASSERT_EQ(RunFont("build --grid gb2312 --hex " + dir.File("mini.hex") + " -o " +
                      dir.File("mini.dot")),
              0);
    std::string font = ReadAll(dir.File("mini.dot"));
    ASSERT_EQ(font.size(), kFontBytes);
    std::string wide = ArtOfCell(font, 15, 0);
    std::string blankRows;
    for (int r = 0; r < 15; r++) blankRows += "................\n";
    // A line of art is 16 pixels and a line feed, 17 characters, so the first 15 lines end at
    // character 255.
    EXPECT_EQ(wide.substr(0, 17 * 15), blankRows);
    // The last line's digits are 00FF: left half blank, right half inked.
    EXPECT_EQ(wide.substr(17 * 15), "........########\n");
    // The 8-pixel glyph 0x80 0x01 sits four columns in.
    EXPECT_EQ(ArtOfCell(font, 6, 0).substr(0, 34), "....#...........\n...........#....\n");
    // Every other cell is blank.
    size_t inked = 0;
    for (char byte : font) inked += byte != 0;
    // One byte for the FF of the wide glyph and two for the narrow one, whose lines become 08 00
    // and 00 10 after centring. The solid glyph of E000 would add 32 if it landed anywhere.
    EXPECT_EQ(inked, 1u + 2u);
    std::string shown;
    ASSERT_EQ(RunFont("show " + dir.File("mini.dot") + " 15 0", &shown), 0);
    EXPECT_EQ(shown, wide);
}

TEST_F(FontTool, RefusesBadArgumentsAndSources) {
    dir.Write("bad.hex", "554A:12345\n");
    // Five digits fit neither glyph width, which needs 32 or 64.
    EXPECT_EQ(
        RunFont("build --grid gb2312 --hex " + dir.File("bad.hex") + " -o " + dir.File("x.dot")),
        1);
    EXPECT_EQ(
        RunFont("build --grid big5 --hex " + dir.File("bad.hex") + " -o " + dir.File("x.dot")), 1);
    EXPECT_EQ(RunFont("build --grid gb2312 -o " + dir.File("x.dot")), 2);
    // Rows run from 0 to 93, so 94 is the first one out of range.
    EXPECT_EQ(RunFont("show " + dir.File("x.dot") + " 94 0"), 2);
    EXPECT_EQ(RunFont("frobnicate"), 2);
    // A refused build must leave no output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.dot")));
}

TEST(DeviceFonts, EveryFolderHoldsTheFourFontsWithUnifontsGlyphs) {
    struct Sample {
        const char* file;
        int row, cell;
        uint32_t codePoint;
        // Points to the path of the Unifont file to compare with, not to a bitmap.
        const std::string* hex;
    };
    const Sample samples[] = {
        {"CHZK16J.DOT", 15, 0, 0x554A, &kUnifont},   // 啊
        {"CHZK16J.DOT", 6, 0, 0x0410, &kUnifont},    // А, 8 pixels wide
        {"CHZK16J.DOT", 86, 93, 0x9F44, &kUnifont},  // 齄, the last character
        {"CHZK16F.DOT", 15, 0, 0x554A, &kUnifont},
        {"JPZK16.DOT", 3, 1, 0x3042, &kUnifontJp},   // あ
        {"JPZK16.DOT", 15, 0, 0x4E9C, &kUnifontJp},  // 亜
        {"JPZK16.DOT", 83, 5, 0x7199, &kUnifontJp},  // 熙, the last character
        {"KOZK16.DOT", 15, 0, 0xAC00, &kUnifont},    // 가
        {"KOZK16.DOT", 39, 93, 0xD79D, &kUnifont},   // 힝, the last hangul
    };
    std::string folders[] = {"english", "french", "japanese", "korean", "russian"};
    // One font stands for the whole build: once it exists, a font lacking in any folder is a
    // failure, not a skip.
    if (!std::filesystem::exists(kDevice + "/english/Font/CHZK16J.DOT")) {
        GTEST_SKIP() << "device folders not built";
    }
    std::map<std::string, std::string> fonts;
    for (const std::string& folder : folders) {
        for (const char* name : {"CHZK16J.DOT", "JPZK16.DOT", "CHZK16F.DOT", "KOZK16.DOT"}) {
            std::string font = ReadAll(kDevice + "/" + folder + "/Font/" + name);
            EXPECT_GT(font.size(), 0u) << folder << "/" << name;
            EXPECT_LE(font.size(), kFontBytes) << folder << "/" << name;
            // The first folder's copy becomes the reference, and the copies in the later folders
            // must equal it byte for byte.
            if (fonts.count(name) == 0) fonts[name] = font;
            EXPECT_EQ(font, fonts[name]) << folder << "/" << name << " differs";
        }
    }
    for (const Sample& s : samples) {
        std::string hex = UnifontBitmap(*s.hex, s.codePoint);
        // Stops here because ArtOfHex would throw on an empty bitmap.
        ASSERT_FALSE(hex.empty()) << std::hex << s.codePoint;
        std::string art = ArtOfCell(fonts[s.file], s.row, s.cell);
        // Equal pictures could both be blank, so ink is asked for separately.
        EXPECT_NE(art.find('#'), std::string::npos) << s.file << " " << s.row << "/" << s.cell;
        EXPECT_EQ(art, ArtOfHex(hex)) << s.file << " " << s.row << "/" << s.cell;
    }
    // Cells without a character stay blank: GB2312 row 9 (0xAA) is unassigned.
    EXPECT_EQ(ArtOfCell(fonts["CHZK16J.DOT"], 9, 0).find('#'), std::string::npos);
}

// The painter plots 啊 from the built font exactly as lexivant-font shows the cell.
TEST(DeviceFonts, APlottedCharacterMatchesTheToolsPicture) {
    std::string folder = kDevice + "/english/Font/";
    if (!std::filesystem::exists(folder + "CHZK16J.DOT") || !std::filesystem::exists(kTool)) {
        GTEST_SKIP() << "device folders not built";
    }
    std::string shown;
    // The tool reads the same file that the painter opens below, so both pictures come from the
    // same bytes.
    ASSERT_EQ(RunFont("show " + folder + "CHZK16J.DOT 15 0", &shown), 0);
    ASSERT_NE(shown.find('#'), std::string::npos);
    TextPainter painter;
    painter.OpenGlyphFonts(TempDir::Wide(folder).c_str());
    Canvas canvas(40, 30);
    painter.DrawGlyphText(canvas.dc(), 9, 6, "\xB0\xA1", 2, kLanguageChinese);
    EXPECT_EQ(canvas.Cell(9, 6), shown);
    // Nothing is drawn outside the glyph's cell.
    Canvas expected(40, 30);
    // Plots the same glyph alone on a fresh canvas; comparing all pixels then exposes stray ink
    // that the check of one cell cannot see.
    painter.PlotGlyph(expected.dc(), 9, 6, painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese));
    EXPECT_EQ(canvas.Pixels(), expected.Pixels());
}
