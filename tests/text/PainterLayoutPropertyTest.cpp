// Generated texts in every language mode and direction, wrapped at several widths and drawn into
// a bitmap: the ink stays inside the text box, the drawing has exactly the measured number of
// lines, each line drawn is the text from its LineStart drawn alone, and drawing from a later
// line shows what the whole drawing shows at that depth.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Api.h"
#include "platform/GdiObjects.h"
#include "settings/AppSettings.h"
#include "tests/support/TempDir.h"
#include "text/TextEncoding.h"
#include "text/TextPainter.h"

namespace {

constexpr int kLeft = 7;
constexpr int kTop = 5;
constexpr int kLine = 17;
constexpr uint32_t kWhite = 0x00FFFFFF;

// A white bitmap whose pixels are read straight from its surface.
class Sheet {
public:
    Sheet(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc_, &all, white);
        DeleteObject(white);
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, TRANSPARENT);
    }
    ~Sheet() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    const uint32_t* Row(int y) const {
        platform::Gdi& gdi = platform::Gdi::Get();
        RECT clip{};
        return gdi.Target(*gdi.Dc(dc_), &clip)->Row(y);
    }
    bool InkIn(int left, int top, int right, int bottom) const {
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
            const uint32_t* row = Row(y);
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
                if (row[x] != kWhite) return true;
            }
        }
        return false;
    }
    // Whether rows [top, top + 17) of this sheet equal rows [otherTop, ...) of the other, over
    // the columns both have.
    bool SameBand(int top, const Sheet& other, int otherTop) const {
        const int columns = std::min(width_, other.width_);
        for (int r = 0; r < kLine; ++r) {
            const uint32_t* mine = Row(top + r);
            const uint32_t* theirs = other.Row(otherTop + r);
            for (int x = 0; x < columns; ++x) {
                if (mine[x] != theirs[x]) return false;
            }
        }
        return true;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

// Every glyph of the glyph fonts is a full 16 x 16 frame, so a glyph past the box shows.
std::string FrameFont() {
    std::string glyph(32, '\0');
    for (int r = 0; r < 16; r++) {
        const uint16_t bits = (r == 0 || r == 15) ? 0xFFFF : 0x8001;
        glyph[2 * r] = static_cast<char>(bits >> 8);
        glyph[2 * r + 1] = static_cast<char>(bits & 0xFF);
    }
    std::string font;
    for (int g = 0; g < 94 * 94; g++) font += glyph;
    return font;
}

// What a direction's texts are made of.
struct Mode {
    const char* name;
    int32_t source, target;
    bool marked;
    enum Glyphs { kNone, kHeadwordLine, kAfterHeadwordLine } glyphs;
    int32_t glyphMode;
};

const Mode kModes[] = {
    {"English to Chinese, marked", kLanguageWestern, kLanguageChinese, true, Mode::kNone, 0},
    {"English to Chinese, unmarked", kLanguageWestern, kLanguageChinese, false, Mode::kNone, 0},
    {"Chinese to French, marked", kLanguageChinese, kLanguageWestern, true, Mode::kNone, 0},
    {"Chinese to French, unmarked", kLanguageChinese, kLanguageWestern, false, Mode::kNone, 0},
    {"Russian to Chinese", kLanguageRussian, kLanguageChinese, true, Mode::kNone, 0},
    {"Chinese to Russian", kLanguageChinese, kLanguageRussian, false, Mode::kNone, 0},
    {"Japanese to Chinese", kLanguageJapanese, kLanguageChinese, true, Mode::kHeadwordLine,
     kLanguageJapanese},
    {"Korean to Chinese", kLanguageKorean, kLanguageChinese, true, Mode::kHeadwordLine,
     kLanguageKorean},
    {"Chinese to Korean", kLanguageChinese, kLanguageKorean, false, Mode::kAfterHeadwordLine,
     kLanguageKorean},
};

class TextMaker {
public:
    explicit TextMaker(unsigned seed) : random(seed) {}

    int Below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    std::string Latin(int letters) {
        static const char kPool[] = "abcdefghijklmnopqrstuvwxyzWMmwIil0(),.;-";
        std::string s;
        for (int i = 0; i < letters; i++) s += kPool[Below(sizeof kPool - 1)];
        return s;
    }
    std::string Pair(uint8_t lead, uint8_t firstTrail, int trails) {
        return std::string{static_cast<char>(lead), static_cast<char>(firstTrail + Below(trails))};
    }
    // One word or sign of the mode's body.
    std::string Piece(const Mode& mode) {
        switch (Below(10)) {
            case 0:
                return Latin(1 + Below(9));
            case 1:  // pinyin: letters and tone-marked vowels
                return Latin(1 + Below(3)) + Pair(0xA8, 0xA1, 32) + Latin(Below(3));
            case 2:  // Cyrillic and Greek letters
                return Pair(0xA7, 0xD1, 33) + Pair(0xA7, 0xA1, 33) + Pair(0xA6, 0xC1, 24);
            case 3:
            case 4: {  // Chinese characters, GBK's 個 among them where bodies are marked
                std::string s;
                for (int i = Below(4); i >= 0; i--) s += Pair(0xB0 + Below(39), 0xA1, 94);
                if (mode.marked && Below(3) == 0) s += "\x82\x80";
                return s;
            }
            case 5: {  // accented letters: a marked run, or bare bytes of the older rule
                std::string letters = Latin(Below(3)) + static_cast<char>(0xE0 + Below(32)) +
                                      static_cast<char>(0xC0 + Below(32)) + Latin(Below(3));
                if (!mode.marked) return letters;
                return std::string(1, kRunOpen) + letters + std::string(1, kRunClose);
            }
            case 6:  // an over-long word
                return Latin(20 + Below(25));
            case 7:
                return "\n";
            case 8:
                return std::string(1 + Below(3), ' ');
            default:
                return Latin(2 + Below(5));
        }
    }
    // A line of glyph-font codes: Shift_JIS kana or EUC-KR hangul with Latin letters.
    std::string GlyphLine(int32_t glyphMode) {
        std::string s;
        for (int i = 0; i < 3 + Below(12); i++) {
            if (Below(4) == 0) {
                s += Latin(1 + Below(3));
            } else if (glyphMode == kLanguageJapanese) {
                s += Pair(0x82, 0xA0, 80);
            } else {
                s += Pair(0xB0 + Below(20), 0xA1, 94);
            }
            if (Below(5) == 0) s += ' ';
        }
        return s + "\n";
    }
    // A display text: a headword line, then the body; it ends in a letter and a line break.
    std::string Text(const Mode& mode) {
        std::string text;
        if (mode.glyphs == Mode::kHeadwordLine) {
            text = GlyphLine(mode.glyphMode);
        } else {
            text = Latin(2 + Below(6)) + "\n";
        }
        headwordLine = static_cast<int>(text.size());
        const bool glyphBody = mode.glyphs == Mode::kAfterHeadwordLine;
        for (int i = 4 + Below(30); i > 0; i--) {
            text += glyphBody && Below(2) == 0 ? GlyphLine(mode.glyphMode) : Piece(mode);
            if (Below(2) == 0) text += ' ';
        }
        return text + "z\n";
    }

    int headwordLine = 0;

private:
    std::mt19937 random;
};

class PainterLayoutProperty : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts = std::make_unique<TempDir>();
        for (const char* name : {"CHZK16J.DOT", "JPZK16.DOT", "CHZK16F.DOT", "KOZK16.DOT"}) {
            fonts->Write(name, FrameFont());
        }
    }
    static void TearDownTestSuite() { fonts.reset(); }
    void SetUp() override {
        painter.OpenGlyphFonts(fonts->WideDirectory().c_str());
        saved = {AppSettings::sourceLanguage, AppSettings::targetLanguage};
    }
    void TearDown() override {
        AppSettings::sourceLanguage = saved.first;
        AppSettings::targetLanguage = saved.second;
    }

    static std::unique_ptr<TempDir> fonts;
    TextPainter painter;
    std::pair<int32_t, int32_t> saved;
};
std::unique_ptr<TempDir> PainterLayoutProperty::fonts;

}  // namespace

TEST_F(PainterLayoutProperty, DrawingMatchesTheMeasuredLinesInEveryMode) {
    const int widths[] = {70, 101, 130, 137, 210};
    TextMaker maker(20260419);
    int linesChecked = 0;
    for (const Mode& mode : kModes) {
        AppSettings::sourceLanguage = mode.source;
        AppSettings::targetLanguage = mode.target;
        for (int width : widths) {
            for (int sample = 0; sample < 6; sample++) {
                const std::string text = maker.Text(mode);
                const int length = static_cast<int>(text.size());
                TextRules rules = TextRules::Body(mode.marked);
                rules.glyphMode = mode.glyphMode;
                if (mode.glyphs == Mode::kHeadwordLine) rules.glyphTo = maker.headwordLine;
                if (mode.glyphs == Mode::kAfterHeadwordLine) rules.glyphFrom = maker.headwordLine;
                SCOPED_TRACE(std::string(mode.name) + ", width " + std::to_string(width) +
                             ", sample " + std::to_string(sample));

                const int height = painter.WrappedHeight(text.c_str(), length, width, rules);
                ASSERT_EQ(height % kLine, 0);
                const int lines = height / kLine;
                const int right = kLeft + width;
                Sheet whole(right + 40, kTop + height + 3 * kLine);
                painter.DrawWrappedText(whole.dc(), text.c_str(), length, kLeft, kTop, right,
                                        rules);
                // Nothing outside the box, nothing below the last measured line, and the last
                // line (ending in "z") drawn.
                EXPECT_FALSE(whole.InkIn(0, 0, kLeft, kTop + height + 3 * kLine));
                EXPECT_FALSE(whole.InkIn(right, 0, right + 40, kTop + height + 3 * kLine));
                EXPECT_FALSE(whole.InkIn(0, kTop + height, right + 40, kTop + height + 3 * kLine));
                EXPECT_TRUE(whole.InkIn(kLeft, kTop + height - kLine, right, kTop + height));

                for (int k = 0; k < lines; k++) {
                    const int start = painter.LineStart(text.c_str(), length, width, k, rules);
                    const int next =
                        k + 1 < lines ? painter.LineStart(text.c_str(), length, width, k + 1, rules)
                                      : length;
                    ASSERT_LE(start, next) << "line " << k;
                    // The line's bytes drawn alone on one long line, in the run state they begin
                    // in: a CP1252 run open at the start is opened again.
                    std::string piece = text.substr(start, next - start);
                    while (!piece.empty() && piece.back() == '\n') piece.pop_back();
                    int shift = start;
                    if (mode.marked) {
                        const std::vector<TextLine> laid =
                            LayOutLines(text.c_str(), length, width, rules);
                        if (laid[k].inRun) {
                            piece.insert(0, 1, kRunOpen);
                            shift -= 1;
                        }
                    }
                    TextRules alone = rules;
                    alone.glyphFrom = rules.glyphFrom - shift;
                    alone.glyphTo = rules.glyphTo == INT_MAX ? INT_MAX : rules.glyphTo - shift;
                    Sheet single(right + 40, kTop + kLine);
                    painter.DrawWrappedText(single.dc(), piece.c_str(),
                                            static_cast<int>(piece.size()), kLeft, kTop, 100000,
                                            alone);
                    EXPECT_TRUE(whole.SameBand(kTop + k * kLine, single, kTop))
                        << "line " << k << " from offset " << start;
                    // Drawn from line k on, the view shows at its top what the whole drawing
                    // shows k lines down.
                    if (k % 3 == 1) {
                        Sheet scrolled(right + 40, kTop + 2 * kLine);
                        painter.DrawWrappedText(scrolled.dc(), text.c_str(), length, kLeft, kTop,
                                                right, rules, k);
                        EXPECT_TRUE(whole.SameBand(kTop + k * kLine, scrolled, kTop))
                            << "drawn from line " << k;
                    }
                    linesChecked++;
                }
            }
        }
    }
    EXPECT_GT(linesChecked, 1000);
}
