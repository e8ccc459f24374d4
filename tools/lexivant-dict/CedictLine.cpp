/*
 * Splits a CC-CEDICT line into its fields, rewrites bracketed readings inside gloss text, and
 * checks encoded bytes against what can be drawn. The three public functions share no state and do
 * not call one another. ResolveReferences leans on FindReferences for where characters and reading
 * sit, and on NumberedPinyin for brackets that belong to no reference.
 */
#include "CedictLine.h"

#include <cctype>

#include "CedictGloss.h"
#include "Pinyin.h"

// Each delimiter is searched from the one before, so a '/' or ']' earlier in the line cannot be
// mistaken for a later one. On false, out may already be partly overwritten.
bool ParseCedictLine(const std::string& line, CedictLine& out) {
    size_t space1 = line.find(' ');
    if (space1 == std::string::npos || space1 == 0) return false;
    size_t space2 = line.find(' ', space1 + 1);
    if (space2 == std::string::npos || space2 == space1 + 1) return false;
    size_t open = line.find('[', space2);
    size_t close = open == std::string::npos ? open : line.find(']', open);
    size_t slash = close == std::string::npos ? close : line.find('/', close);
    if (open != space2 + 1 || close == std::string::npos || slash == std::string::npos)
        return false;
    out.traditional = line.substr(0, space1);
    out.simplified = line.substr(space1 + 1, space2 - space1 - 1);
    out.pinyin = line.substr(open + 1, close - open - 1);
    out.glosses.clear();
    size_t at = slash + 1;
    // Only text closed by a '/' becomes a gloss: "/a//b/c" gives "a" and "b", dropping the empty
    // piece and the tail.
    for (size_t next; (next = line.find('/', at)) != std::string::npos; at = next + 1) {
        if (next > at) out.glosses.push_back(line.substr(at, next - at));
    }
    return !out.glosses.empty();
}

namespace {

// "fa3", "Shu1 jing1", "Ou1 luo2 ba1 Zhou1": letters with a tone digit, separated by spaces.
bool NumberedPinyin(const std::string& text) {
    if (text.empty()) return false;
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '1' && c <= '5') {
            // A digit must follow a letter or the colon of "lu:4", so "[2]" and "[ge44]" are not
            // readings.
            if (i == 0 ||
                (!std::isalpha(static_cast<unsigned char>(text[i - 1])) && text[i - 1] != ':'))
                return false;
            digit = true;
        } else if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != ':' &&
                   c != ',') {
            return false;
        }
    }
    return digit;
}

}  // namespace

std::string ResolveReferences(const std::string& gloss) {
    std::string out;
    size_t i = 0;
    std::vector<GlossReference> references = FindReferences(gloss);
    size_t next = 0;
    while (i < gloss.size()) {
        size_t open = gloss.find('[', i);
        if (open == std::string::npos) break;
        size_t close = gloss.find(']', open);
        if (close == std::string::npos) break;
        while (next < references.size() && references[next].end <= open) ++next;
        // The start check keeps a reference from reaching back into text already copied, which
        // would make the substr length below wrap around.
        if (next < references.size() && references[next].end == close + 1 &&
            references[next].start >= i) {
            const GlossReference& reference = references[next];
            out += gloss.substr(i, reference.start - i);
            out += reference.simplified + " " + TonePinyin(reference.pinyin);
        } else if (NumberedPinyin(gloss.substr(open + 1, close - open - 1))) {
            // A reading without characters, e.g. "Taiwan pr. [fa3]": written as the entry's own.
            out += gloss.substr(i, open - i);
            out += TonePinyin(gloss.substr(open + 1, close - open - 1));
        } else {  // not a reference, e.g. "[sic]"
            out += gloss.substr(i, close + 1 - i);
        }
        i = close + 1;
    }
    // Also carries over an unclosed '[' unchanged.
    out += gloss.substr(i);
    return out;
}

bool Gb2312Text(const std::string& bytes) {
    bool inRun = false;  // a marked CP1252 run: its letters are drawn as letters
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x0E || b == 0x0F) inRun = b == 0x0E;
        if (b < 0x80 || inRun) continue;
        if (b < 0xA1 || b == 0xFF || i + 1 >= bytes.size()) return false;
        // Consumes the second byte too, so it is never judged as a lead byte.
        unsigned char t = static_cast<unsigned char>(bytes[++i]);
        if (t < 0xA1 || t == 0xFF) return false;
    }
    return true;
}
