// Drawing through the layout: one-line text (DrawText, DrawTextInBox, DrawGlyphText), wrapped
// text and its measuring, and FillBox.
#include "platform/Api.h"
#include "platform/WideText.h"
#include "settings/AppSettings.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"
#include "text/TextGrid.h"
#include "text/TextPainter.h"
#include "text/TextPainterParts.h"

namespace painter {

void OutputUnit(HDC dc, int x, int y, UINT options, WCHAR unit) {
    // A letter the maps could not give stays a zero unit: it takes its cell and draws nothing.
    if (unit == 0) return;
    // The count of 1 matches the single unit passed by address, so no terminator is needed. The
    // null spacing array leaves the advance to the caller, which moves its own pen by the layout's
    // cell and not by the font's width.
    ExtTextOutW(dc, x, y, options, nullptr, &unit, 1, nullptr);
}

// The code-page conversions read nothing of the map they belong to: any instance serves.
WCHAR Cp1252Unit(uint8_t byte) {
    char single[2] = {static_cast<char>(byte), 0};
    // FromCp1252 writes no terminator and may write nothing at all, so the zero fill is what turns
    // a failed conversion into unit 0.
    WCHAR unit[2] = {};
    CyrillicMap().FromCp1252(single, unit, 1);
    return unit[0];
}

WCHAR GbkUnit(uint8_t lead, uint8_t trail) {
    char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
    WCHAR unit[2] = {};
    CyrillicMap().FromGbk(pair, unit, 1);
    return unit[0];
}

// Goes from GB2312 pair to CP1251 byte to UTF-16 unit. For 0xA7 0xA1 the first step gives 0xA1 +
// 0x1F = 0xC0, which FromCyrillic then looks up in the loaded letters. The result is 0 when there
// is no map, it is not loaded, or it lacks the letter.
WCHAR CyrillicUnit(const CyrillicMap* letters, uint8_t lead, uint8_t trail) {
    if (letters == nullptr) return 0;
    char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
    // Three bytes, because a pair that is not Cyrillic would be copied through unchanged, followed
    // by the terminator.
    char letter[3] = {};
    GbTextToCp1251(pair, letter);
    WCHAR unit[2] = {};
    letters->FromCyrillic(letter, unit, 1);
    return unit[0];
}

}  // namespace painter

namespace {

// GBK's two letters of row 8 that the code page does not convert.
WCHAR RowEightExtra(uint8_t lead, uint8_t trail) {
    if (lead != 0xA8) return 0;
    if (trail == 0xBC) return 0x1E3F;  // ḿ
    if (trail == 0xBF) return 0x01F9;  // ǹ
    return 0;
}

}  // namespace

WCHAR TextPainter::UnitOf(const char* text, const TextCharacter& c) const {
    using Kind = TextCharacter::Kind;
    const uint8_t b = ByteAt(text, c.offset);
    switch (c.kind) {
        case Kind::kSingle:
            // Control bytes take their cell and draw nothing.
            return b < 0x20 ? 0 : painter::Cp1252Unit(b);
        // Three sources in order: the loaded Cyrillic map, the two row 8 extras, then the code
        // page. A Cyrillic letter the map gives as 0 falls through to the code page.
        case Kind::kLetter: {
            const uint8_t n = ByteAt(text, c.offset + 1);
            if (IsGbCyrillic(b, n) && letterMap != nullptr && letterMap->cyrillicLoaded) {
                if (WCHAR unit = painter::CyrillicUnit(letterMap, b, n)) return unit;
            }
            if (WCHAR extra = RowEightExtra(b, n)) return extra;
            return painter::GbkUnit(b, n);
        }
        case Kind::kWide:
            return painter::GbkUnit(b, ByteAt(text, c.offset + 1));
        default:
            return 0;
    }
}

// A null font does not mean skipping the character: a wide one without a font still takes its
// advance in DrawCharacters and leaves a gap.
HFONT TextPainter::FontOf(const TextCharacter& c, const TextRules& rules) const {
    using Kind = TextCharacter::Kind;
    if (c.kind == Kind::kSingle || c.kind == Kind::kLetter) return latinFont;
    if (c.kind == Kind::kWide && rules.wideFont) return cjkFont;
    return nullptr;
}

namespace {

// Draws the characters a reader gives until `end`, from (x, y); returns the pen after them.
int DrawCharacters(TextPainter& painter, HDC dc, int x, int y, const char* text, TextReader& reader,
                   int end, const TextRules& rules) {
    using Kind = TextCharacter::Kind;
    TextCharacter c;
    HFONT selected = nullptr;
    HGDIOBJ previous = nullptr;
    // The offset is tested before Next because the reader itself runs to the end of the whole
    // text; without the test a wrapped line would draw on into the next one.
    while (reader.Offset() < end && reader.Next(&c)) {
        if (c.kind == Kind::kBreak || c.kind == Kind::kMark) continue;
        if (c.kind == Kind::kGlyph) {
            painter.PlotGlyph(dc, x, y,
                              painter.ReadGlyph(ByteAt(text, c.offset), ByteAt(text, c.offset + 1),
                                                rules.glyphMode));
        } else if (HFONT font = painter.FontOf(c, rules)) {
            if (font != selected) {
                HGDIOBJ was = SelectObject(dc, font);
                // Only the first replaced font is kept, since later calls return the painter's own
                // fonts. It is put back after the loop, so the caller's DC leaves with the font it
                // came with.
                if (previous == nullptr) previous = was;
                selected = font;
            }
            const int drop = font == painter.latinFont ? kLetterDrop : 0;
            painter::OutputUnit(dc, x, y + drop, 0, painter.UnitOf(text, c));
        }
        x += c.advance;
    }
    if (previous != nullptr) SelectObject(dc, previous);
    return x;
}

}  // namespace

// Draws everything on one line: a line break takes no width and the text after it continues at the
// same y. A null text returns x unchanged.
int TextPainter::DrawLine(HDC dc, int x, int y, const char* text, int length,
                          const TextRules& rules) {
    if (text == nullptr) return x;
    TextReader reader(text, length, rules);
    return DrawCharacters(*this, dc, x, y, text, reader, TextLength(text, length), rules);
}

void TextPainter::DrawText(HDC dc, int x, int y, const char* text, int length, int32_t mode) {
    DrawLine(dc, x, y, text, length, TextRules::Line(mode, false));
}

void TextPainter::DrawTextInBox(HDC dc, const char* text, int length, int left, int top, int right,
                                int bottom, unsigned flags, int32_t mode) {
    if (right - left <= 10) return;
    int x = left;
    int y = top;
    if (flags & 1u) {
        // Centred for one character of 10 x 16 pixels; C++ division rounds toward zero.
        x = left + (right - left - 10) / 2;
        // A box 20 pixels high starts the text 2 pixels down; one 15 high gives -1 / 2 = 0 and
        // stays at top.
        y = top + (bottom - top - 16) / 2;
    }
    DrawText(dc, x, y, text, length, mode);
}

void TextPainter::DrawGlyphText(HDC dc, int x, int y, const char* text, int length, int32_t mode) {
    DrawLine(dc, x, y, text, length, TextRules::Line(mode, true));
}

void TextPainter::DrawWrappedText(HDC dc, const char* text, int length, int left, int top,
                                  int right) {
    DrawWrappedText(dc, text, length, left, top, right, TextRules::Body(false));
}

void TextPainter::DrawWrappedText(HDC dc, const char* text, int length, int left, int top,
                                  int right, const TextRules& rules, int firstLine, int lineCount) {
    if (text == nullptr) return;
    const std::vector<TextLine> lines = LayOutLines(text, length, right - left, rules);
    TextReader reader(text, length, rules);
    int y = top;
    const size_t first = firstLine > 0 ? static_cast<size_t>(firstLine) : 0;
    // Blank lines laid out for a family banner count here too: they draw nothing but move y down
    // by 3 * 17 = 51 pixels.
    for (size_t k = first; k < lines.size() && static_cast<int64_t>(k - first) < lineCount; ++k) {
        // The next line may begin past the previous line's end, after a dropped space or a line
        // break, and may begin inside a CP1252 run, so both position and run state are set again.
        reader.Resume(lines[k].start, lines[k].inRun);
        DrawCharacters(*this, dc, left, y, text, reader, lines[k].end, rules);
        y += kLineHeight;
    }
}

int TextPainter::WrappedHeight(const char* text, int length, int width) const {
    return WrappedHeight(text, length, width, TextRules::Body(false));
}

int TextPainter::WrappedHeight(const char* text, int length, int width,
                               const TextRules& rules) const {
    if (text == nullptr) return 0;
    // An empty text still lays out as one line and measures 17; only a null one gives 0.
    return static_cast<int>(LayOutLines(text, length, width, rules).size()) * kLineHeight;
}

int TextPainter::LineStart(const char* text, int length, int width, int line) const {
    return LineStart(text, length, width, line, TextRules::Body(false));
}

int TextPainter::LineStart(const char* text, int length, int width, int line,
                           const TextRules& rules) const {
    if (text == nullptr || line <= 0) return 0;
    const std::vector<TextLine> lines = LayOutLines(text, length, width, rules);
    // The index counts the blank banner lines, as firstLine in DrawWrappedText does, so a line
    // number means the same in both.
    return static_cast<size_t>(line) < lines.size() ? lines[static_cast<size_t>(line)].start : 0;
}

void TextPainter::FillBox(HDC dc, const RECT* rect, bool inverted) {
    if (rect == nullptr) return;
    HBRUSH brush = CreateSolidBrush(inverted ? RGB(0, 0, 0) : RGB(255, 255, 255));
    FillRect(dc, rect, brush);
    // The brush is made anew on each call and has to be released here, or every fill would leave a
    // GDI object behind.
    DeleteObject(brush);
}
