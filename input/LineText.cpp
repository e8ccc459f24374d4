/*
 * Cuts the line's byte text into runs and turns each run into a width or into pixels. NextRun
 * decides where a run ends and converts its bytes, and both Measure and Draw loop over it,
 * advancing by the byte count it reports. A change to how runs are split or sized must therefore
 * reach both loops, or the caret drifts from the text. The static helpers find character
 * boundaries by walking from the start of the text. The painter and the letter map are borrowed
 * pointers, and only the letter map may be null.
 */
#include "input/LineText.h"

#include "platform/Api.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"
#include "text/TextPainter.h"

// Russian belongs here because its Cyrillic letters are held as two-byte GB2312 codes.
bool LineText::DoubleByteMode(int32_t mode) {
    return mode == kLanguageJapanese || mode == kLanguageKorean || mode == kLanguageRussian;
}

// Inside the text the result is at least 1 and never reaches past length, so loops that add it to
// their position both advance and stop exactly at the end. Only a position outside the text gives
// 0.
int LineText::CharacterBytes(const char* text, int length, int at, int32_t mode) {
    if (at < 0 || at >= length) return 0;
    if (!DoubleByteMode(mode)) return 1;
    const bool high = static_cast<uint8_t>(text[at]) >= 0x80;
    return (high && at + 1 < length) ? 2 : 1;
}

// The walk has to go forward: a trail byte may also be 0x80 or more, so the last bytes alone don't
// show where a character begins. For D6 D0 41 in a two-byte mode the starts are 0 and 2, and 2 is
// returned.
int LineText::LastCharacterStart(const char* text, int length, int32_t mode) {
    int start = 0;
    for (int at = 0; at < length;) {
        start = at;
        at += CharacterBytes(text, length, at, mode);
    }
    return start;
}

// A position inside a two-byte character moves past it: with D6 D0 41, position 1 gives 2.
int LineText::BoundaryAtOrAfter(const char* text, int length, int position, int32_t mode) {
    int at = 0;
    while (at < position && at < length) at += CharacterBytes(text, length, at, mode);
    return at;
}

WCHAR LineText::PlainUnit(uint8_t byte) {
    char single[2] = {static_cast<char>(byte), 0};
    WCHAR unit[2] = {0, 0};
    CyrillicMap().FromCp1252(single, unit, 1);
    // The five bytes Windows-1252 leaves unassigned still take one cell, as their Latin-1 units.
    return unit[0] != 0 ? unit[0] : static_cast<WCHAR>(byte);
}

// NextRun calls this only for pairs that IsGbCyrillic accepts.
WCHAR LineText::CyrillicUnit(uint8_t lead, uint8_t trail) const {
    uint8_t letter = 0;
    GbCyrillicToCp1251(lead, trail, &letter);
    const char bytes[2] = {static_cast<char>(letter), 0};
    WCHAR unit[2] = {0, 0};
    if (letters != nullptr) letters->FromCyrillic(bytes, unit, 1);
    if (unit[0] != 0) return unit[0];
    // Without the loaded letter map, the letter's place in Unicode's Cyrillic block.
    if (letter == 0xA8) return 0x0401;
    // Ё and ё (0xA8 and 0xB8) lie outside the unbroken range from 0xC0, so they are mapped singly;
    // the rest keep their order, for example 0xE0 gives 0x0410 + 0x20 = 0x0430, а.
    if (letter == 0xB8) return 0x0451;
    return static_cast<WCHAR>(0x0410 + (letter - 0xC0));
}

// The first character sets the kind. For "ab" followed by one glyph character, the first call
// reports 2 bytes and 2 units, the next 2 bytes and 0 units. Below length at least one character
// is consumed, which the callers' loops need to end. The units get no terminating zero, so they
// are used with their count.
LineText::RunKind LineText::NextRun(const char* text, int length, int at, int32_t mode, int* bytes,
                                    WCHAR* units, int* unitCount) const {
    *bytes = 0;
    *unitCount = 0;
    RunKind kind = kPlainRun;
    for (int i = at; i < length && *unitCount < kMaxUnits;) {
        const int step = CharacterBytes(text, length, i, mode);
        RunKind here = kPlainRun;
        if (step == 2) {
            const uint8_t lead = static_cast<uint8_t>(text[i]);
            const uint8_t trail = static_cast<uint8_t>(text[i + 1]);
            here = IsGbCyrillic(lead, trail) ? kCyrillicRun : kGlyphRun;
        }
        if (i == at) {
            kind = here;
        } else if (here != kind || kind == kGlyphRun) {
            // This character is not counted yet; the next call starts with it.
            break;
        }
        if (here == kPlainRun) units[(*unitCount)++] = PlainUnit(static_cast<uint8_t>(text[i]));
        if (here == kCyrillicRun) {
            units[(*unitCount)++] =
                CyrillicUnit(static_cast<uint8_t>(text[i]), static_cast<uint8_t>(text[i + 1]));
        }
        *bytes += step;
        i += step;
        if (here == kGlyphRun) break;
    }
    return kind;
}

SIZE LineText::MeasureUnits(HDC dc, const WCHAR* units, int count, HFONT font) {
    SIZE size{0, 0};
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    // With no fit count requested, the maximum width of 0 is ignored and the whole run is
    // measured.
    GetTextExtentExPointW(dc, units, count, 0, nullptr, nullptr, &size);
    if (previous != nullptr) SelectObject(dc, previous);
    return size;
}

SIZE LineText::Measure(HDC dc, const char* text, int length, int32_t mode) const {
    SIZE total{0, 0};
    WCHAR units[kMaxUnits + 1];
    for (int at = 0; at < length;) {
        int bytes = 0;
        int count = 0;
        const RunKind kind = NextRun(text, length, at, mode, &bytes, units, &count);
        // A glyph takes its full cell even if the font has no image for it, just as Draw advances.
        SIZE size{kGlyphCell, kGlyphCell};
        if (kind != kGlyphRun) {
            HFONT font = painter->latinFont;
            size = MeasureUnits(dc, units, count, font);
        }
        total.cx += size.cx;
        // Runs sit side by side, so widths add up while the tallest run gives the height.
        if (size.cy > total.cy) total.cy = size.cy;
        at += bytes;
    }
    return total;
}

void LineText::PlotClipped(HDC dc, int x, int y, int right, int bottom, const uint8_t* glyph) {
    const COLORREF colour = GetTextColor(dc);
    for (int row = 0; row < 16 && y + row < bottom; ++row) {
        for (int column = 0; column < 16 && x + column < right; ++column) {
            // Each row is two bytes with the leftmost pixel in the top bit: column 10 reads the
            // row's second byte with mask 0x20. Clear bits leave the background as it is.
            const uint8_t bits = glyph[row * 2 + column / 8];
            if (bits & (0x80 >> (column % 8))) SetPixel(dc, x + column, y + row, colour);
        }
    }
}

void LineText::Draw(HDC dc, int x, int top, int right, int bottom, const char* text, int length,
                    int32_t mode) const {
    WCHAR units[kMaxUnits + 1];
    for (int at = 0; at < length && x < right;) {
        int bytes = 0;
        int count = 0;
        const RunKind kind = NextRun(text, length, at, mode, &bytes, units, &count);
        if (kind == kGlyphRun) {
            const uint8_t* glyph = painter->ReadGlyph(static_cast<uint8_t>(text[at]),
                                                      static_cast<uint8_t>(text[at + 1]), mode);
            if (glyph != nullptr) PlotClipped(dc, x, top, right, bottom, glyph);
            // A missing glyph leaves its cell blank but still moves x, so the following text stays
            // where Measure puts it.
            x += kGlyphCell;
        } else {
            HFONT font = painter->latinFont;
            const SIZE size = MeasureUnits(dc, units, count, font);
            HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
            RECT box{x, top, right, bottom};
            // Without DT_NOCLIP the drawing is cut at the box, which keeps a long run inside right
            // and bottom.
            DrawTextW(dc, units, count, &box, 0);
            if (previous != nullptr) SelectObject(dc, previous);
            x += size.cx;
        }
        at += bytes;
    }
}
