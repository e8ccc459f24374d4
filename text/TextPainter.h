// The one painter every pane draws its text through: Latin, Cyrillic and two-byte text on a
// 7-pixel cell and a 17-pixel line, two-byte glyphs of three modes from the bitmap glyph fonts.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class CyrillicMap;

class TextPainter {
public:
    TextPainter();
    virtual ~TextPainter();

    // The loaded Cyrillic letter map the painter draws Russian letters through; none leaves
    // them blank.
    void UseLetterMap(const CyrillicMap* letters) { letterMap = letters; }

    // Glyph fonts ("Font\" folder): CHZK16J.DOT, JPZK16.DOT, CHZK16F.DOT, KOZK16.DOT.
    int OpenGlyphFonts(LPCWSTR directory);
    const uint8_t* ReadGlyph(uint8_t lead, uint8_t trail, int32_t mode);
    void PlotGlyph(HDC dc, int x, int y, const uint8_t* glyph);

    void DrawText(HDC dc, int x, int y, const char* text, int length, int32_t mode);
    void DrawTextInBox(HDC dc, const char* text, int length, int left, int top, int right,
                       int bottom, unsigned flags, int32_t mode);
    void DrawGlyphText(HDC dc, int x, int y, const char* text, int length, int32_t mode);
    void DrawWrappedText(HDC dc, const char* text, int length, int left, int top, int right);
    void DrawRun(HDC dc, int* x, int y, const char* text, int count);
    int WrappedHeight(const char* text, int length, int width) const;
    int LineStart(const char* text, int length, int width, int line) const;
    void FillBox(HDC dc, const RECT* rect, bool inverted);

    static constexpr int kGlyphFileCount = 4;

    HFONT latinFont;
    HFONT cjkFont;
    HANDLE glyphFiles[kGlyphFileCount];
    uint8_t glyphBuffer[32];
    const CyrillicMap* letterMap;
};
