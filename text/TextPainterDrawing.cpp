// One-line drawing: DrawText, DrawTextInBox, DrawGlyphText, and FillBox.
#include <new>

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
    ExtTextOutW(dc, x, y, options, nullptr, &unit, 1, nullptr);
}

// The code-page conversions read nothing of the map they belong to: any instance serves.
WCHAR Cp1252Unit(uint8_t byte) {
    char single[2] = {static_cast<char>(byte), 0};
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

WCHAR CyrillicUnit(const CyrillicMap* letters, uint8_t lead, uint8_t trail) {
    if (letters == nullptr) return 0;
    char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
    char letter[3] = {};
    GbTextToCp1251(pair, letter);
    WCHAR unit[2] = {};
    letters->FromCyrillic(letter, unit, 1);
    return unit[0];
}

FontScope::FontScope(HDC dc, HFONT font) : dc(dc), previous(nullptr) {
    if (font != nullptr) previous = SelectObject(dc, font);
}

FontScope::~FontScope() {
    if (previous != nullptr) SelectObject(dc, previous);
}

UnitText::UnitText(int units) : units(small), capacity(kSmall) {
    for (WCHAR& unit : small) unit = 0;
    if (units + 1 > kSmall) {
        heap = new (std::nothrow) WCHAR[units + 1]();
        if (heap != nullptr) {
            this->units = heap;
            capacity = units + 1;
        }
    }
}

UnitText::~UnitText() {
    delete[] heap;
}

int UnitText::Length() const {
    return platform::WideLength(units, capacity);
}

}  // namespace painter

using painter::FontScope;
using painter::UnitText;

void TextPainter::DrawText(HDC dc, int x, int y, const char* text, int length, int32_t mode) {
    if (text == nullptr) return;
    int end = TextLength(text, length);
    if (mode == kLanguageWestern) {
        UnitText wide(end);
        CyrillicMap().FromCp1252(text, wide.units, wide.capacity - 1);
        int count = wide.Length();
        if (count > end) count = end;
        if (count > 0) ExtTextOutW(dc, x, y, 0, nullptr, wide.units, count, nullptr);
        return;
    }
    int i = 0;
    while (i < end) {
        uint8_t b = ByteAt(text, i);
        uint8_t n = ByteAt(text, i + 1);
        if (b < 0x80) {
            painter::OutputUnit(dc, x, y, 0, painter::Cp1252Unit(b));
            x += kLatinCell;
            i += 1;
        } else if (IsCyrillicPair(b, n)) {
            FontScope font(dc, latinFont);
            painter::OutputUnit(dc, x, y, ETO_OPAQUE, painter::CyrillicUnit(letterMap, b, n));
            x += kCyrillicTextAdvance;
            i += 2;
        } else if (AppSettings::sourceLanguage == kLanguageChinese) {
            FontScope font(dc, cjkFont);
            painter::OutputUnit(dc, x, y, 0, painter::GbkUnit(b, n));
            x += kWideAdvance;
            i += 2;
        } else {
            // Outside Chinese input a two-byte character here has no font: it leaves a gap.
            x += kWideAdvance;
            i += 2;
        }
    }
}

void TextPainter::DrawTextInBox(HDC dc, const char* text, int length, int left, int top, int right,
                                int bottom, unsigned flags, int32_t mode) {
    if (right - left <= 10) return;
    int x = left;
    int y = top;
    if (flags & 1u) {
        // Centred for one character of 10 x 16 pixels; C++ division rounds toward zero.
        x = left + (right - left - 10) / 2;
        y = top + (bottom - top - 16) / 2;
    }
    DrawText(dc, x, y, text, length, mode);
}

void TextPainter::DrawGlyphText(HDC dc, int x, int y, const char* text, int length, int32_t mode) {
    if (text == nullptr) return;
    FontScope font(dc, latinFont);
    int end = TextLength(text, length);
    if (mode == kLanguageWestern) {
        UnitText wide(end);
        int count;
        if (AppSettings::sourceLanguage == kLanguageChinese) {
            CyrillicMap().FromGbk(text, wide.units, wide.capacity - 1);
            count = end / 2;
        } else {
            CyrillicMap().FromCp1252(text, wide.units, wide.capacity - 1);
            count = end;
        }
        int converted = wide.Length();
        if (count > converted) count = converted;
        if (count > 0) ExtTextOutW(dc, x, y, 0, nullptr, wide.units, count, nullptr);
        return;
    }
    int i = 0;
    while (i < end) {
        uint8_t b = ByteAt(text, i);
        uint8_t n = ByteAt(text, i + 1);
        if (b < 0x80) {
            painter::OutputUnit(dc, x, y, 0, painter::Cp1252Unit(b));
            x += kLatinCell;
            i += 1;
        } else if (IsCyrillicPair(b, n)) {
            painter::OutputUnit(dc, x, y, 0, painter::CyrillicUnit(letterMap, b, n));
            x += kCyrillicGlyphAdvance;
            i += 2;
        } else {
            PlotGlyph(dc, x, y, ReadGlyph(b, n, mode));
            x += kWideAdvance;
            i += 2;
        }
    }
}

void TextPainter::FillBox(HDC dc, const RECT* rect, bool inverted) {
    if (rect == nullptr) return;
    HBRUSH brush = CreateSolidBrush(inverted ? RGB(0, 0, 0) : RGB(255, 255, 255));
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}
