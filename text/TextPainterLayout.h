// The one layout of the painter: how the bytes of a text are read as characters, how far each
// character moves the pen, and where wrapped lines begin. Drawing, measuring and finding line
// starts all walk these same characters and lines, so what is measured is what is drawn.
//
// Advances are fixed cells, known without a device context: a letter (a single byte, a Latin,
// Greek or Cyrillic letter of a two-byte code) takes the 7-pixel Latin cell and is drawn in the
// painter's letter face, whose letters are all 7 pixels wide; any other two-byte character drawn
// in the Chinese font takes 14 pixels, and one plotted from a 16 x 16 glyph font (kana, hangul)
// its whole 16-pixel cell; a line is 17 pixels high.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

struct TextRules {
    // How two-byte characters are told from single bytes.
    enum class Bytes : uint8_t {
        kSingle,  // every byte is one CP1252 character (Western one-line text)
        kPairs,   // a byte of 0x80 or above starts a two-byte character
        kBody,    // a dictionary body: marked runs, or the older rule of the language settings
    };
    Bytes bytes = Bytes::kPairs;
    // kPairs and kBody: CP1252 runs stand between the marks 0x0E and 0x0F (text/TextEncoding.h);
    // every other high byte starts a GBK pair.
    bool marked = false;
    // kBody without marks: a high byte followed by a byte that cannot be a GBK trail of the
    // text's language is a CP1252 character of its own.
    int32_t sourceLanguage = 0;
    int32_t targetLanguage = 0;
    // Two-byte characters in [glyphFrom, glyphTo) are plotted from the glyph font of this mode
    // (0: none). Japanese and Korean codes are all glyphs; in the GB2312 modes letters stay
    // letters.
    int32_t glyphMode = 0;
    int glyphFrom = 0;
    int glyphTo = INT_MAX;
    // Whether wide GBK characters are drawn in the Chinese font; otherwise they leave their gap.
    bool wideFont = true;

    // A dictionary body as the entry view shows it, under the current language settings.
    static TextRules Body(bool marked);
    // One-line text in a language mode, as DrawText and DrawGlyphText read it.
    static TextRules Line(int32_t mode, bool glyphs);
};

struct TextCharacter {
    enum class Kind : uint8_t {
        kBreak,   // 0x0A
        kMark,    // a run mark: no width
        kSingle,  // one byte: CP1252 (a space, a control byte or a letter)
        kLetter,  // a two-byte letter
        kWide,    // a two-byte character in the Chinese font (or a gap)
        kGlyph,   // a two-byte character from a glyph font
    };
    Kind kind = Kind::kSingle;
    int offset = 0;
    int bytes = 1;
    int advance = 0;
    bool space = false;
};

// Reads the characters of a text one after the other. A copy keeps the place and the run state.
class TextReader {
public:
    TextReader(const char* text, int length, const TextRules& rules);
    bool Next(TextCharacter* character);
    int Offset() const { return at; }
    bool InRun() const { return inRun; }
    void Resume(int offset, bool run) {
        at = offset;
        inRun = run;
    }

private:
    const char* text;
    int end;
    const TextRules* rules;
    int at = 0;
    bool inRun = false;
};

struct TextLine {
    int start = 0;       // offset of the line's first byte
    int end = 0;         // offset after its last drawn byte
    bool inRun = false;  // the run state at start
};

// The lines of a text wrapped to width pixels. A line breaks at a line break, or at the last
// space (or beside a wide character) before the edge; only a word longer than a whole line is
// broken inside. A line break right after a full line ends that line, and spaces that close a
// wrapped line do not begin the next one. A text that opens with the family banner begins three
// (empty) lines lower. A text ending in a line break has no line after it; an empty text is one
// empty line.
std::vector<TextLine> LayOutLines(const char* text, int length, int width, const TextRules& rules);

// Bytes of the longest prefix of a one-line text whose characters fit in width pixels, and its
// advance in *used when asked.
int FittingBytes(const char* text, int length, int width, const TextRules& rules,
                 int* used = nullptr);
// The advance of a one-line text.
int LineAdvance(const char* text, int length, const TextRules& rules);
