// Wrapped text: drawing it (DrawWrappedText with DrawRun) and measuring it on the cell grid
// (WrappedHeight, LineStart). The measuring never touches a font, so the entry view can measure
// without a device context.
#include <cstring>

#include "platform/Api.h"
#include "settings/AppSettings.h"
#include "text/TextGrid.h"
#include "text/TextPainter.h"
#include "text/TextPainterParts.h"

namespace {

// A single-byte character of a run: drawn, then advanced by its own measured width, or by the
// Latin cell for a high byte. A row-0xA7 character (a Cyrillic letter) right after the run's
// first byte pulls the pen back 6 pixels so the letter sits close.
void DrawRunByte(HDC dc, int* x, int y, uint8_t byte, bool beforeRow7, bool measured) {
    WCHAR unit = painter::Cp1252Unit(byte);
    painter::OutputUnit(dc, *x, y, 0, unit);
    if (beforeRow7) *x -= 6;
    if (measured) {
        SIZE size = {0, 0};
        GetTextExtentExPointW(dc, &unit, 1, 0, nullptr, nullptr, &size);
        *x += size.cx + 1;
    } else {
        *x += kLatinCell;
    }
}

}  // namespace

void TextPainter::DrawRun(HDC dc, int* x, int y, const char* text, int count) {
    if (text == nullptr || x == nullptr || text[0] == 0) return;
    int pen = *x;
    bool beforeRow7 = ByteAt(text, 1) == 0xA7;
    int i = 0;
    while (i < count && text[i] != 0) {
        uint8_t b = ByteAt(text, i);
        uint8_t n = ByteAt(text, i + 1);
        if (b < 0x80) {
            DrawRunByte(dc, &pen, y, b, beforeRow7, true);
            i += 1;
        } else if (n < 0xA1) {
            DrawRunByte(dc, &pen, y, b, beforeRow7, false);
            i += 1;
        } else {
            // Cyrillic pairs come here too: GBK holds the same letters.
            painter::FontScope font(dc, cjkFont);
            painter::OutputUnit(dc, pen, y, 0, painter::GbkUnit(b, n));
            pen += kWideAdvance;
            i += 2;
        }
    }
    *x = pen;
}

void TextPainter::DrawWrappedText(HDC dc, const char* text, int length, int left, int top,
                                  int right) {
    if (text == nullptr) return;
    int end = TextLength(text, length);
    int cells = (right - left) / kLatinCell;
    int y = top;
    if (end > kFamilyBannerBytes && std::memcmp(text, kFamilyBanner, kFamilyBannerBytes) == 0) {
        y = top + kBannerLines * kLineHeight;
    }
    int col = 0;
    int x = left;
    int i = 0;
    while (i < end) {
        if (col == 0) x = left;
        uint8_t b = ByteAt(text, i);
        uint8_t n = ByteAt(text, i + 1);
        if (b == 0x0A) {
            y += kLineHeight;
            col = 0;
            i += 1;
        } else if (b < 0x80) {
            DrawRun(dc, &x, y, text + i, 1);
            col += 1;
            i += 1;
        } else {
            int count = 2;
            int width = 2;
            if (AppSettings::targetLanguage == kLanguageRussian && IsCyrillicPair(b, n)) {
                width = 1;
            } else if (AppSettings::targetLanguage == kLanguageWestern && n >= 0x0A && n <= 0x7F) {
                count = 1;
                width = 1;
            } else if (AppSettings::sourceLanguage == kLanguageWestern && n < 0xA1) {
                count = 1;
                width = 1;
            }
            DrawRun(dc, &x, y, text + i, count);
            col += width;
            i += count;
        }
        if (col >= cells) {
            y += kLineHeight;
            col = 0;
        }
    }
}

int TextPainter::WrappedHeight(const char* text, int length, int width) const {
    if (text == nullptr) return 0;
    int end = TextLength(text, length);
    unsigned cells = static_cast<unsigned>(width) / kLatinCell;
    unsigned lines = 0;
    unsigned col = 0;
    int i = 0;
    while (i < end) {
        uint8_t b = ByteAt(text, i);
        if (b == 0x0A) {
            lines += 1;
            col = 0;
            i += 1;
        } else if (b < 0x80) {
            col += 1;
            i += 1;
        } else {
            bool letter = AppSettings::textLanguage == kLanguageRussian &&
                          IsCyrillicPair(b, ByteAt(text, i + 1));
            col += letter ? 1 : 2;
            i += 2;
        }
        if (col >= cells) {
            lines += 1;
            col = 0;
        }
    }
    return static_cast<int>((lines + 1) * kLineHeight);
}

int TextPainter::LineStart(const char* text, int length, int width, int line) const {
    if (text == nullptr) return 0;
    int end = TextLength(text, length);
    unsigned cells = static_cast<unsigned>(width) / kLatinCell;
    int current = 0;
    unsigned col = 0;
    int i = 0;
    while (i < end) {
        uint8_t b = ByteAt(text, i);
        if (b > 0x80) {
            col += 2;
            i += 2;
        } else if (b == 0x0A) {
            i += 1;
            current += 1;
            col = 0;
            if (current == line) return i;
        } else {
            col += 1;
            i += 1;
        }
        if (col >= cells) {
            current += 1;
            col = 0;
            // A two-byte character cut by the end of the text never puts the offset past it.
            if (current == line) return i < end ? i : end;
        }
    }
    return 0;
}
