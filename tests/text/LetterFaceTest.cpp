// The painter's letter face: it draws every letter of GB2312 rows 6-8 and every CP1252 character
// itself (no fallback face), each inside its 7-pixel cell (one pixel past it at most, which the
// layout keeps free at a line's end) and its 17-pixel line; and the Chinese font's characters
// inside their 14-pixel cell.
#include <gtest/gtest.h>

#include <string>

#include "platform/Api.h"
#include "platform/FontEngine.h"
#include "platform/GdiObjects.h"
#include "settings/LanguageMode.h"
#include "text/TextEncoding.h"
#include "text/TextPainter.h"
#include "text/TextPainterParts.h"

namespace {

// Gives a borrowed pointer, or null when the handle has no object or the object holds no font. The
// font object keeps ownership, so the result must not outlive the painter.
platform::FontInstance* InstanceOf(HFONT font) {
    platform::GdiObject* object = platform::Gdi::Get().Object(font);
    return object != nullptr ? object->font.get() : nullptr;
}

// The kind tells how to read the bytes: two for a GB2312 letter, one for a CP1252 character.
struct Letter {
    std::string bytes;
    TextCharacter::Kind kind;
};

// Every letter pair of rows 6-8 and every CP1252 character from 0x21 on.
std::vector<Letter> AllLetters() {
    std::vector<Letter> letters;
    // The lead byte is the row plus 0xA0, so 0xA6 to 0xA8 are rows 6 to 8. IsGbLetter then drops
    // the pairs that are no letters.
    for (int lead = 0xA6; lead <= 0xA8; lead++) {
        for (int trail = 0xA1; trail <= 0xFE; trail++) {
            if (IsGbLetter(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail))) {
                letters.push_back({std::string{static_cast<char>(lead), static_cast<char>(trail)},
                                   TextCharacter::Kind::kLetter});
            }
        }
    }
    // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int byte = 0x21; byte <= 0xFF; byte++) {
        if (byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
            byte == 0x9D || byte == 0xA0) {
            continue;  // unassigned, or a space
        }
        // Parentheses matter: with braces the 1 would become a character of its own, giving two
        // bytes.
        letters.push_back({std::string(1, static_cast<char>(byte)), TextCharacter::Kind::kSingle});
    }
    return letters;
}

}  // namespace

TEST(LetterFace, IsAMonospacedFaceThatHoldsEveryLetterItself) {
    TextPainter painter;
    platform::FontInstance* face = InstanceOf(painter.latinFont);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->FamilyName(), "DejaVu Sans Mono");
    for (const Letter& letter : AllLetters()) {
        TextCharacter c;
        c.kind = letter.kind;
        c.bytes = static_cast<int>(letter.bytes.size());
        const WCHAR unit = painter.UnitOf(letter.bytes.c_str(), c);
        // Zero means that the bytes gave no character, so the checks on the face below would be
        // pointless.
        ASSERT_NE(unit, 0) << std::hex << static_cast<int>(static_cast<uint8_t>(letter.bytes[0]));
        EXPECT_TRUE(face->PrimaryHas(unit)) << "U+" << std::hex << static_cast<int>(unit);
        // Text is laid out in 7-pixel cells, so one wider or narrower letter would shift what
        // follows.
        EXPECT_EQ(face->Advance(unit), 7) << "U+" << std::hex << static_cast<int>(unit);
    }
}

TEST(LetterFace, LettersAndChineseCharactersStayInTheirCells) {
    TextPainter painter;
    // Draws the text at (20, 10) on white and finds the smallest box around all other pixels. The
    // margins leave room for stray ink to show on any side.
    auto inkBox = [&](const std::string& text, TextRules rules, int advance, int overhang) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 60, 40);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        RECT all{0, 0, 60, 40};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
        SetBkMode(dc, TRANSPARENT);
        painter.DrawLine(dc, 20, 10, text.c_str(), static_cast<int>(text.size()), rules);
        // Starts inside out, so the first inked pixel sets all four sides. A right edge still at
        // -1 means no ink at all.
        RECT ink{60, 40, -1, -1};
        for (int y = 0; y < 40; y++) {
            for (int x = 0; x < 60; x++) {
                if (GetPixel(dc, x, y) == RGB(255, 255, 255)) continue;
                ink.left = std::min<LONG>(ink.left, x);
                // Right and bottom lie one past the last inked pixel, as in any RECT.
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.top = std::min<LONG>(ink.top, y);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
        }
        // GDI does not delete a bitmap that is still selected, so the old one goes back first. All
        // cleanup comes before the early return below.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        if (ink.right < 0) return;  // nothing drawn (a space-like sign)
        EXPECT_GE(ink.left, 20) << text;
        // For a letter the limit is 20 + 7 + 1 = 28, for a Chinese character 20 + 14 = 34.
        EXPECT_LE(ink.right, 20 + advance + overhang) << text;
        EXPECT_GE(ink.top, 10) << text;
        EXPECT_LE(ink.bottom, 10 + 17) << text;
    };
    TextRules pairs = TextRules::Line(kLanguageRussian, false);
    pairs.wideFont = true;
    for (const Letter& letter : AllLetters()) {
        // A single CP1252 byte is drawn under the Western rules and a letter pair under the
        // Russian ones, matching how each was encoded.
        inkBox(letter.bytes,
               letter.kind == TextCharacter::Kind::kSingle
                   ? TextRules::Line(kLanguageWestern, false)
                   : pairs,
               7, 1);
    }
    // The last two are full-width punctuation marks; like the characters, they get no overhang.
    for (const char* chinese : {"\xB0\xA1", "\xD6\xD0", "\xCE\xC4", "\xA1\xB6", "\xA3\xA8"}) {
        inkBox(chinese, pairs, 14, 0);
    }
}
