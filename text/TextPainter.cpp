// The painter's lifetime, its two system fonts and the bitmap glyph fonts.
#include "text/TextPainter.h"

#include <cstring>
#include <new>

#include "platform/Api.h"
#include "platform/WideText.h"
#include "settings/LanguageMode.h"

namespace {

// In the order of TextPainter::glyphFiles.
const WCHAR* const kGlyphFileNames[TextPainter::kGlyphFileCount] = {
    u"CHZK16J.DOT",  // GB2312 grid: Chinese and Russian
    u"JPZK16.DOT",   // JIS grid, addressed by Shift_JIS codes
    u"CHZK16F.DOT",  // held open with the others, never read
    u"KOZK16.DOT",   // KS X 1001 grid, addressed by EUC-KR codes
};
constexpr int kGbFile = 0;
constexpr int kJisFile = 1;
constexpr int kKoreanFile = 3;
constexpr int kNameRoom = 32;  // characters the path has beyond the directory
constexpr int kGridCells = 94;
constexpr int kGlyphBytes = 32;

HFONT CreatePainterFont(LONG height, BYTE charSet, const char16_t* face) {
    LOGFONTW font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charSet;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; i++) font.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&font);
}

// Row and cell of a two-byte code on the 94 x 94 grid of its glyph font, before the 7-bit mask.
void GridPosition(uint8_t lead, uint8_t trail, int32_t mode, unsigned* row, unsigned* cell) {
    unsigned l = lead;
    unsigned t = trail;
    if (mode == kLanguageJapanese) {
        // Two JIS rows share a Shift_JIS lead byte; the trail byte tells the odd row from the
        // even one. The 7-bit mask folds leads 0xE0-0xEF onto rows 62 and up.
        if (t >= 0x9F) {
            *row = 2 * (l - 0x81) + 1;
            *cell = t - 0x9F;
        } else if (t >= 0x80) {
            *row = 2 * (l - 0x81);
            *cell = t - 0x41;
        } else {
            *row = 2 * (l - 0x81);
            *cell = t - 0x40;
        }
    } else {
        *row = l - 0xA1;
        *cell = t - 0xA1;
    }
}

}  // namespace

TextPainter::TextPainter() : letterMap(nullptr) {
    // The letter face: a 12-pixel em of a monospaced face, whose letters advance the 7-pixel
    // Latin cell (the platform draws "Courier New" with DejaVu Sans Mono).
    latinFont = CreatePainterFont(-12, RUSSIAN_CHARSET, u"Courier New");
    cjkFont = CreatePainterFont(12, GB2312_CHARSET, u"宋体");
    for (HANDLE& file : glyphFiles) file = nullptr;
    std::memset(glyphBuffer, 0, sizeof glyphBuffer);
}

TextPainter::~TextPainter() {
    if (latinFont != nullptr) DeleteObject(latinFont);
    if (cjkFont != nullptr) DeleteObject(cjkFont);
    for (HANDLE& file : glyphFiles) {
        if (file != nullptr) CloseHandle(file);
        file = nullptr;
    }
}

int TextPainter::OpenGlyphFonts(LPCWSTR directory) {
    for (HANDLE& file : glyphFiles) {
        if (file != nullptr) CloseHandle(file);
        file = nullptr;
    }
    if (directory == nullptr) return 1;
    int length = platform::WideLength(directory);
    WCHAR* path = new (std::nothrow) WCHAR[length + kNameRoom + 1];
    if (path == nullptr) return 1;
    for (int f = 0; f < kGlyphFileCount; f++) {
        std::memcpy(path, directory, sizeof(WCHAR) * length);
        int name = platform::WideLength(kGlyphFileNames[f]);
        std::memcpy(path + length, kGlyphFileNames[f], sizeof(WCHAR) * (name + 1));
        HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        glyphFiles[f] = (file == INVALID_HANDLE_VALUE) ? nullptr : file;
    }
    delete[] path;
    return 1;
}

const uint8_t* TextPainter::ReadGlyph(uint8_t lead, uint8_t trail, int32_t mode) {
    std::memset(glyphBuffer, 0, sizeof glyphBuffer);
    HANDLE file;
    if (mode == kLanguageChinese || mode == kLanguageRussian) {
        file = glyphFiles[kGbFile];
    } else if (mode == kLanguageJapanese) {
        file = glyphFiles[kJisFile];
    } else if (mode == kLanguageKorean) {
        file = glyphFiles[kKoreanFile];
    } else {
        return glyphBuffer;
    }
    if (file == nullptr) return glyphBuffer;
    unsigned row = 0;
    unsigned cell = 0;
    GridPosition(lead, trail, mode, &row, &cell);
    row &= 0x7F;
    cell &= 0x7F;
    LONG offset = static_cast<LONG>((row * kGridCells + cell) * kGlyphBytes);
    if (SetFilePointer(file, offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return glyphBuffer;
    }
    DWORD read = 0;
    if (!ReadFile(file, glyphBuffer, kGlyphBytes, &read, nullptr)) {
        std::memset(glyphBuffer, 0, sizeof glyphBuffer);
    }
    return glyphBuffer;
}

void TextPainter::PlotGlyph(HDC dc, int x, int y, const uint8_t* glyph) {
    if (glyph == nullptr) return;
    COLORREF colour = GetTextColor(dc);
    for (int r = 0; r < 16; r++) {
        for (int b = 0; b < 2; b++) {
            uint8_t bits = glyph[2 * r + b];
            for (int k = 7; k >= 0; k--) {
                if (bits & (1u << k)) SetPixel(dc, x + 8 * b + (7 - k), y + r, colour);
            }
        }
    }
}
