// The painter's one layout: characters, their advances and the wrapped lines (see the header).
#include "text/TextPainterLayout.h"

#include <cstring>

#include "settings/AppSettings.h"
#include "text/TextEncoding.h"
#include "text/TextGrid.h"

namespace {

bool GbGlyphMode(int32_t mode) {
    return mode == kLanguageChinese || mode == kLanguageRussian;
}

// Whether the high byte b, followed by n, is a CP1252 character of its own in an unmarked body:
// looking up Western words, a high byte before a byte that no GBK pair of the text ends with.
bool UnmarkedSingle(const TextRules& rules, uint8_t n) {
    if (rules.targetLanguage == kLanguageWestern && n >= 0x0A && n <= 0x7F) return true;
    return rules.sourceLanguage == kLanguageWestern && n < 0xA1;
}

int Overhang(const TextCharacter& c) {
    using Kind = TextCharacter::Kind;
    return c.kind == Kind::kSingle || c.kind == Kind::kLetter ? kLetterOverhang : 0;
}

}  // namespace

TextRules TextRules::Body(bool marked) {
    TextRules rules;
    rules.bytes = Bytes::kBody;
    rules.marked = marked;
    rules.sourceLanguage = AppSettings::sourceLanguage;
    rules.targetLanguage = AppSettings::targetLanguage;
    return rules;
}

TextRules TextRules::Line(int32_t mode, bool glyphs) {
    TextRules rules;
    const bool chineseTyped = AppSettings::sourceLanguage == kLanguageChinese;
    if (mode == kLanguageWestern) {
        // Western text is CP1252, except a list of Chinese headwords drawn as GBK.
        rules.bytes = glyphs && chineseTyped ? Bytes::kPairs : Bytes::kSingle;
        return rules;
    }
    rules.bytes = Bytes::kPairs;
    if (glyphs) {
        rules.glyphMode = mode;
    } else {
        // Outside Chinese input a two-byte character has no font here: it leaves its gap.
        rules.wideFont = chineseTyped;
    }
    return rules;
}

TextReader::TextReader(const char* text, int length, const TextRules& rules)
    : text(text), end(TextLength(text, length)), rules(&rules) {}

bool TextReader::Next(TextCharacter* c) {
    if (at >= end) return false;
    using Kind = TextCharacter::Kind;
    const uint8_t b = ByteAt(text, at);
    const uint8_t n = at + 1 < end ? ByteAt(text, at + 1) : 0;
    c->offset = at;
    c->bytes = 1;
    c->space = false;
    c->kind = Kind::kSingle;
    c->advance = kLatinCell;
    const bool marks = rules->marked && rules->bytes != TextRules::Bytes::kSingle;
    if (b == 0x0A) {
        c->kind = Kind::kBreak;
        c->advance = 0;
        inRun = false;
    } else if (marks &&
               (b == static_cast<uint8_t>(kRunOpen) || b == static_cast<uint8_t>(kRunClose))) {
        c->kind = Kind::kMark;
        c->advance = 0;
        inRun = b == static_cast<uint8_t>(kRunOpen);
    } else if (b < 0x80 || rules->bytes == TextRules::Bytes::kSingle || inRun) {
        c->space = b == 0x20;
    } else if (b == 0x80 || b == 0xFF || n < 0x40 ||
               (rules->bytes == TextRules::Bytes::kBody && !marks && UnmarkedSingle(*rules, n))) {
        // A byte that leads no pair (0x80, 0xFF), or a high byte with no trail byte after it, is
        // a character of its own.
    } else {
        c->bytes = 2;
        const bool glyphs = rules->glyphMode != 0 && at >= rules->glyphFrom && at < rules->glyphTo;
        const bool gbCodes = !glyphs || GbGlyphMode(rules->glyphMode);
        if (gbCodes && IsGbLetter(b, n)) {
            c->kind = Kind::kLetter;
        } else {
            c->kind = glyphs ? Kind::kGlyph : Kind::kWide;
            c->advance = glyphs ? kGlyphAdvance : kWideAdvance;
        }
    }
    at += c->bytes;
    return true;
}

namespace {

bool OpensWithBanner(const char* text, int end) {
    return end > kFamilyBannerBytes && std::memcmp(text, kFamilyBanner, kFamilyBannerBytes) == 0;
}

}  // namespace

std::vector<TextLine> LayOutLines(const char* text, int length, int width, const TextRules& rules) {
    using Kind = TextCharacter::Kind;
    std::vector<TextLine> lines;
    const int end = TextLength(text, length);
    if (text != nullptr && OpensWithBanner(text, end)) lines.assign(kBannerLines, TextLine{});
    TextReader reader(text, end, rules);
    TextLine line;
    int x = 0;
    // Where the line may break last: after a space or a wide character, or before a wide one.
    bool canBreak = false;
    TextReader breakReader = reader;
    // A line just ended by wrapping, with nothing on the next one yet.
    bool wrapped = false;
    auto close = [&](int at) {
        line.end = at;
        lines.push_back(line);
        x = 0;
        canBreak = false;
    };
    auto open = [&](const TextReader& from) {
        line = TextLine{from.Offset(), from.Offset(), from.InRun()};
    };
    TextCharacter c;
    while (true) {
        const TextReader before = reader;
        if (!reader.Next(&c)) break;
        if (c.kind == Kind::kBreak) {
            if (!wrapped) close(c.offset);
            wrapped = false;
            open(reader);
            continue;
        }
        if (c.advance == 0) continue;  // a run mark
        if (wrapped && c.space) {
            // Spaces that close a wrapped line do not begin the next one.
            open(reader);
            continue;
        }
        if (x > 0 && x + c.advance + Overhang(c) > width) {
            if (c.space) {
                // The space ends the line; the next one begins after it.
                close(c.offset);
                open(reader);
                wrapped = true;
                continue;
            }
            if (c.kind != Kind::kWide && c.kind != Kind::kGlyph && canBreak) {
                // The word goes whole to the next line.
                close(breakReader.Offset());
                reader = breakReader;
                open(reader);
                wrapped = true;
                continue;
            }
            // A wide character, or a word longer than a whole line, breaks right here.
            close(c.offset);
            open(before);
        }
        wrapped = false;
        x += c.advance;
        if (c.space || c.kind == Kind::kWide || c.kind == Kind::kGlyph) {
            canBreak = true;
            breakReader = reader;
        }
    }
    // The last line, unless the text ended with its line break; an empty text is one line.
    if (line.start < end || lines.empty()) close(end);
    return lines;
}

int FittingBytes(const char* text, int length, int width, const TextRules& rules, int* used) {
    TextReader reader(text, length, rules);
    TextCharacter c;
    int x = 0;
    int fitting = 0;
    while (reader.Next(&c)) {
        if (c.kind == TextCharacter::Kind::kBreak) break;
        if (x + c.advance + Overhang(c) > width) break;
        x += c.advance;
        fitting = reader.Offset();
    }
    if (used != nullptr) *used = x;
    return fitting;
}

int LineAdvance(const char* text, int length, const TextRules& rules) {
    TextReader reader(text, length, rules);
    TextCharacter c;
    int x = 0;
    while (reader.Next(&c)) x += c.advance;
    return x;
}
