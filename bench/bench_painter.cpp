// The painter's cost per character: every drawn character is converted and output on its own,
// every glyph is one seek and one 32-byte read, and measuring walks bytes without a font.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/AppGlobals.h"
#include "platform/Api.h"
#include "text/CyrillicMap.h"
#include "text/TextPainter.h"

namespace {

// Six benchmarks time a TextPainter's drawing and measuring on repeated sample text. The drawing
// ones share a fixture that opens fonts, loads the letter maps and selects a bitmap before timing
// starts, while the two measuring ones need only a bare painter. Each reports characters, or
// glyphs, as items processed, so runs over texts of different lengths can be compared. The
// language settings and the letter map are process-wide and stay set after a benchmark ends.
const std::string kRussian = std::string(LEXIVANT_DEVICE_ROOT) + "/russian/";

// Widens each char to one UTF-16 unit without decoding, so the device root path has to be plain
// ASCII.
std::u16string Wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A painter with the built glyph fonts and letter maps, and a memory bitmap to draw on.
struct Bench {
    Bench() {
        // The widened path is a temporary that lives only until this call returns.
        painter.OpenGlyphFonts(Wide(kRussian + "Font/").c_str());
        AppGlobals::cyrillicMap.LoadMaps(Wide(kRussian + "CnRussian.txt").c_str(),
                                         Wide(kRussian + "UniRussian.txt").c_str());
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 240, 320);
        previous = SelectObject(dc, bitmap);
        SetBkMode(dc, TRANSPARENT);
    }
    ~Bench() {
        // The bitmap must be out of the device context before it is deleted, so the earlier object
        // goes back in first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    bool Ready() const {
        return painter.glyphFiles[0] != nullptr && painter.glyphFiles[1] != nullptr;
    }

    TextPainter painter;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

std::string Repeat(const std::string& unit, int times) {
    std::string s;
    for (int i = 0; i < times; i++) s += unit;
    return s;
}

// "слово 词 a": Cyrillic letters, Latin letters and spaces and a Chinese character.
const std::string kMixed = "\xA7\xE3\xA7\xDD\xA7\xE0\xA7\xD3\xA7\xE0 \xB4\xCA a";
// Five Cyrillic letters, two spaces, one Chinese character and one Latin letter make 9 characters
// in 15 bytes. Change this with kMixed, or the per-character rates will be wrong.
constexpr int kMixedCharacters = 9;

void BM_DrawText(benchmark::State& state) {
    Bench b;
    AppGlobals::sourceLanguage = kLanguageChinese;
    std::string text = Repeat(kMixed, 3);
    for (auto _ : state) {
        b.painter.DrawText(b.dc, 0, 0, text.c_str(), static_cast<int>(text.size()),
                           kLanguageRussian);
    }
    // Three units of 9 give 27 characters per iteration, from 45 bytes.
    state.SetItemsProcessed(state.iterations() * 3 * kMixedCharacters);
}

void BM_DrawGlyphText(benchmark::State& state) {
    Bench b;
    if (!b.Ready()) return state.SkipWithError("device fonts not built");
    std::string text = Repeat("\x82\xA0\x88\x9F", 8);  // あ亜, from the Japanese glyph font
    for (auto _ : state) {
        b.painter.DrawGlyphText(b.dc, 0, 0, text.c_str(), static_cast<int>(text.size()),
                                kLanguageJapanese);
    }
    // Two double-byte characters repeated 8 times are 16 glyphs in 32 bytes.
    state.SetItemsProcessed(state.iterations() * 16);
}

void BM_ReadAndPlotGlyph(benchmark::State& state) {
    Bench b;
    if (!b.Ready()) return state.SkipWithError("device fonts not built");
    for (auto _ : state) {
        // The glyph is read again on every pass, so the time covers both reading and plotting.
        b.painter.PlotGlyph(b.dc, 0, 0, b.painter.ReadGlyph(0xB0, 0xA1, kLanguageChinese));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DrawWrappedText(benchmark::State& state) {
    Bench b;
    AppGlobals::sourceLanguage = kLanguageRussian;
    AppGlobals::targetLanguage = kLanguageChinese;
    std::string text = Repeat(kMixed, 20);
    for (auto _ : state) {
        b.painter.DrawWrappedText(b.dc, text.c_str(), static_cast<int>(text.size()), 7, 0, 208);
    }
    state.SetItemsProcessed(state.iterations() * 20 * kMixedCharacters);
}

void BM_WrappedHeight(benchmark::State& state) {
    TextPainter painter;
    AppGlobals::textLanguage = kLanguageRussian;
    std::string text = Repeat(kMixed, 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            painter.WrappedHeight(text.c_str(), static_cast<int>(text.size()), 208));
    }
    state.SetItemsProcessed(state.iterations() * 200 * kMixedCharacters);
}

void BM_LineStart(benchmark::State& state) {
    TextPainter painter;
    std::string text = Repeat(kMixed, 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            painter.LineStart(text.c_str(), static_cast<int>(text.size()), 208, 1000000));
    }
    // This credits all 1,800 characters, so the position asked for above must lie beyond the end
    // of the text.
    state.SetItemsProcessed(state.iterations() * 200 * kMixedCharacters);
}

}  // namespace

BENCHMARK(BM_DrawText);
BENCHMARK(BM_DrawGlyphText);
BENCHMARK(BM_ReadAndPlotGlyph);
BENCHMARK(BM_DrawWrappedText);
BENCHMARK(BM_WrappedHeight);
BENCHMARK(BM_LineStart);
BENCHMARK_MAIN();
