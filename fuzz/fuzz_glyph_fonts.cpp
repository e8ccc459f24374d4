// The glyph fonts: any bytes as each of the four font files, every code of a sample read and
// plotted into a memory bitmap.
#include "fuzz/FuzzFiles.h"
#include "platform/Api.h"
#include "settings/LanguageMode.h"
#include "text/TextPainter.h"

// Uses the same bytes twice: as the contents of all four font files, then as the two-byte codes
// looked up in them. ScratchDir must run first, since it creates the Font folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = fuzz::ScratchDir();
    for (const char* name : {"CHZK16J.DOT", "JPZK16.DOT", "CHZK16F.DOT", "KOZK16.DOT"}) {
        fuzz::WriteFile(dir + "/Font/" + name, data, size);
    }
    // Kept across inputs, so each later run reopens the fonts on a painter already used.
    static TextPainter painter;
    std::u16string fontDir = fuzz::Wide(dir + "/Font/");
    for (char16_t& c : fontDir) {
        if (c == u'/') c = u'\\';
    }
    painter.OpenGlyphFonts(fontDir.c_str());
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const int32_t modes[] = {kLanguageChinese, kLanguageRussian, kLanguageJapanese, kLanguageKorean,
                             kLanguageWestern};
    // At most 32 codes, each in five modes, so up to 160 glyphs; an odd last byte is left out.
    for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
        for (int32_t mode : modes) {
            const uint8_t* glyph = painter.ReadGlyph(data[i], data[i + 1], mode);
            painter.PlotGlyph(dc, 8, 8, glyph);
        }
    }
    // GDI cannot delete a bitmap still selected into a device context.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return 0;
}
