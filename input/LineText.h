// How the input line reads and shows its byte text.
//
// Reading: in the Japanese, Korean and Russian modes the text is read from its start; a byte of
// 0x80 or more begins a two-byte character unless it is the text's last byte. In the Western
// modes every byte is one character.
//
// Showing: the text is cut into runs. Single bytes become UTF-16 units (Windows-1252) and a GB2312
// Cyrillic letter its one Cyrillic unit, both drawn in the painter's letter face, 7 pixels a
// letter as in the other panes; any other two-byte code is plotted from the mode's bitmap glyph
// font in a 16-pixel cell. Measuring walks the very same runs with the same fonts, so
// the caret, the highlight and the scrolling agree with what is drawn.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class CyrillicMap;
class TextPainter;

class LineText {
public:
    // The painter's fonts and glyph fonts draw the text; the letter map gives Cyrillic letters.
    LineText(TextPainter* painter, const CyrillicMap* letters)
        : painter(painter), letters(letters) {}

    static bool DoubleByteMode(int32_t mode);

    // Bytes of the character that starts at `at`, a character boundary (1 or 2).
    static int CharacterBytes(const char* text, int length, int at, int32_t mode);
    // First byte of the text's last character; 0 for an empty text.
    static int LastCharacterStart(const char* text, int length, int32_t mode);
    // The first character boundary at or after `position` (at most length).
    static int BoundaryAtOrAfter(const char* text, int length, int position, int32_t mode);

    // Width and height of `length` bytes starting at a character boundary.
    SIZE Measure(HDC dc, const char* text, int length, int32_t mode) const;
    // Draws them from x in the band top..bottom, clipped at right, in the current text colour.
    void Draw(HDC dc, int x, int top, int right, int bottom, const char* text, int length,
              int32_t mode) const;

    static constexpr int kGlyphCell = 16;

private:
    enum RunKind { kPlainRun, kCyrillicRun, kGlyphRun };
    // The next run from `at`: its kind and byte count; plain and Cyrillic runs are converted into
    // `units` (at most kMaxUnits), a glyph run is one character.
    RunKind NextRun(const char* text, int length, int at, int32_t mode, int* bytes, WCHAR* units,
                    int* unitCount) const;
    static WCHAR PlainUnit(uint8_t byte);
    WCHAR CyrillicUnit(uint8_t lead, uint8_t trail) const;
    static SIZE MeasureUnits(HDC dc, const WCHAR* units, int count, HFONT font);
    static void PlotClipped(HDC dc, int x, int y, int right, int bottom, const uint8_t* glyph);

    static constexpr int kMaxUnits = 32;

    TextPainter* painter;
    const CyrillicMap* letters;
};
