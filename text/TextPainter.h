// The one painter every pane draws its text through: letters on a 7-pixel cell, other two-byte
// characters on 14 pixels, lines of 17 pixels, two-byte glyphs of three modes from the bitmap
// glyph fonts. Drawing, measuring and line starts share one layout (text/TextPainterLayout.h).
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "text/TextPainterLayout.h"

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
    // One line read by the rules from (x, y); returns the pen after it.
    int DrawLine(HDC dc, int x, int y, const char* text, int length, const TextRules& rules);

    // Wrapped text in the columns left to right: lineCount lines from firstLine on, the first
    // of them at top. Without rules, an unmarked body under the current language settings.
    void DrawWrappedText(HDC dc, const char* text, int length, int left, int top, int right);
    void DrawWrappedText(HDC dc, const char* text, int length, int left, int top, int right,
                         const TextRules& rules, int firstLine = 0, int lineCount = INT_MAX);
    // 17 pixels a line of the wrapped text; 0 for a null string.
    int WrappedHeight(const char* text, int length, int width) const;
    int WrappedHeight(const char* text, int length, int width, const TextRules& rules) const;
    // The offset where a wrapped line begins; 0 when the text has fewer lines.
    int LineStart(const char* text, int length, int width, int line) const;
    int LineStart(const char* text, int length, int width, int line, const TextRules& rules) const;
    void FillBox(HDC dc, const RECT* rect, bool inverted);

    // The UTF-16 unit a character is drawn as (0 when it draws nothing), and the font it is drawn
    // in (none for a glyph or a gap).
    WCHAR UnitOf(const char* text, const TextCharacter& character) const;
    HFONT FontOf(const TextCharacter& character, const TextRules& rules) const;

    static constexpr int kGlyphFileCount = 4;

    HFONT latinFont;
    HFONT cjkFont;
    HANDLE glyphFiles[kGlyphFileCount];
    uint8_t glyphBuffer[32];
    const CyrillicMap* letterMap;
};
