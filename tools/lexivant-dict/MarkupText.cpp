/*
 * Turns dictionary markup into plain lines in two passes. MarkupToText walks the text once,
 * dropping tags, decoding entities through EntityValue and writing a line feed where a tag breaks
 * the line; NormaliseLines then trims, joins spaces and removes empty lines. Because the tidying
 * comes last, the first pass can write surplus breaks and spaces freely. Plain text goes straight
 * to the second pass. Both passes expect UTF-8, which IsValidUtf8 can test and Latin1ToUtf8 can
 * produce.
 */
#include "MarkupText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "TextCodec.h"
#include "platform/Utf8.h"

namespace {

// HTML's Latin-1 entity names, for U+00A0 to U+00FF in order.
const char* const kLatin1Entities[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
static_assert(sizeof(kLatin1Entities) / sizeof(kLatin1Entities[0]) == 96,
              "one name per code point 0xA0-0xFF");

// The name is held without & and ;, and is compared exactly, because case matters: "dagger" and
// "Dagger" are different characters.
struct NamedEntity {
    const char* name;
    uint32_t codePoint;
};
const NamedEntity kOtherEntities[] = {
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},    {"lt", 0x3C},
    {"gt", 0x3E},       {"OElig", 0x152},   {"oelig", 0x153},  {"Scaron", 0x160},
    {"scaron", 0x161},  {"Yuml", 0x178},    {"fnof", 0x192},   {"circ", 0x2C6},
    {"tilde", 0x2DC},   {"ensp", 0x2002},   {"emsp", 0x2003},  {"thinsp", 0x2009},
    {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},   {"rlm", 0x200F},
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},  {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033}, {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"euro", 0x20AC},   {"trade", 0x2122}, {"larr", 0x2190},
    {"uarr", 0x2191},   {"rarr", 0x2192},   {"darr", 0x2193},  {"harr", 0x2194},
    {"minus", 0x2212},
};

// The code point of an entity's name (between & and ;), or 0.
uint32_t EntityValue(std::string_view name) {
    // Numeric references come in two bases: "#233" and "#xE9" both give 0xE9.
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        uint64_t value = 0;
        size_t digits = 0;
        for (size_t k = hex ? 2 : 1; k < name.size(); ++k, ++digits) {
            char c = name[k];
            int digit = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
            // Testing the value before it is multiplied keeps it below about 16 times 0x10FFFF, so
            // even a very long run of digits cannot overflow the 64 bits.
            if (digit < 0 || value > 0x10FFFF) return 0;
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        }
        // "#" or "#x" with no digits, zero, surrogates and values past Unicode's end all count as
        // no entity, and the caller then keeps the source text as written.
        if (digits == 0 || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        return static_cast<uint32_t>(value);
    }
    for (size_t k = 0; k < 96; ++k) {
        // The position in the table is the offset from U+00A0: "eacute" stands at index 73, or
        // 0x49, which gives 0xE9. Moving a name would shift its character.
        if (name == kLatin1Entities[k]) return static_cast<uint32_t>(0xA0 + k);
    }
    for (const NamedEntity& entity : kOtherEntities) {
        if (name == entity.name) return entity.codePoint;
    }
    return 0;
}

// Folds only ASCII letters, whatever the locale; other bytes must match exactly.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        char x = a[k], y = b[k];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Position of the closing tag </name ...> at or after from (case-insensitive), or npos.
size_t FindClosingTag(const std::string& text, size_t from, std::string_view name) {
    for (size_t at = text.find("</", from); at != std::string::npos; at = text.find("</", at + 2)) {
        std::string_view rest(text.data() + at + 2, text.size() - at - 2);
        // The name must end where the tag's name ends, so a search for "k" stops at "</k>" but
        // passes over "</kref>".
        if (rest.size() >= name.size() && SameNoCase(rest.substr(0, name.size()), name) &&
            (rest.size() == name.size() || rest[name.size()] == '>' || rest[name.size()] == ' ')) {
            return at;
        }
    }
    return std::string::npos;
}

// Position after the closing tag of name (the end of the text when there is none).
size_t PastClosingTag(const std::string& text, size_t from, std::string_view name) {
    size_t end = FindClosingTag(text, from, name);
    if (end == std::string::npos) return text.size();
    // The element ends at the first closing tag of its name, without counting nested ones. A
    // closing tag that lacks its '>' takes the rest of the text with it.
    size_t close = text.find('>', end);
    return close == std::string::npos ? text.size() : close + 1;
}

// MarkupToText asks this for opening and closing tags alike, so "<p>a</p>b" breaks the line on
// both sides of "a"; the empty line this makes at the start is dropped later.
bool IsBlockTag(std::string_view name) {
    static const char* const blocks[] = {
        "p",          "div", "li",  "ul",     "ol",      "tr",      "table",  "h1",
        "h2",         "h3",  "h4",  "h5",     "h6",      "dt",      "dd",     "dl",
        "blockquote", "hr",  "pre", "center", "section", "article", "header", "footer"};
    for (const char* block : blocks) {
        if (SameNoCase(name, block)) return true;
    }
    return false;
}

// Lines out of the raw text: the clean-up the header promises.
std::string NormaliseLines(const std::string& raw) {
    std::string out;
    std::string line;
    // White space seen but not yet written. It is written only before the next visible character,
    // which makes a run into one space.
    bool space = false;
    auto endLine = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The break goes before a line, not after it, so the result has no line feed at its end
        // and an empty line leaves no trace.
        if (!line.empty()) {
            if (!out.empty()) out += '\n';
            out += line;
        }
        line.clear();
        space = false;
    };
    size_t i = 0;
    while (i < raw.size()) {
        uint32_t c = 0;
        size_t start = i;
        if (!NextCodePoint(raw, i, c)) {
            ++i;  // callers pass valid UTF-8; a stray byte is dropped
            continue;
        }
        // Tested ahead of the dropped characters, because 0x85, '\n' and '\r' also fall in the
        // control ranges below and would vanish without breaking the line.
        if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85) {
            if (c == '\r' && i < raw.size() && raw[i] == '\n') ++i;
            endLine();
            continue;
        }
        // Tab, '\v' and '\f' are controls too, so this test must also come before the dropping
        // one. The ideographic space U+3000 is not in the list and stays as it is.
        const bool isSpace = c == ' ' || c == '\t' || c == 0xA0 || c == 0x202F ||
                             (c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == '\v' || c == '\f';
        if (isSpace) {
            // Space at the start of a line is forgotten at once, which trims the line on the left.
            if (!line.empty()) space = true;
            continue;
        }
        // Dropping a character leaves the pending space alone, so a space, a U+200B and another
        // space between two words still come out as one space.
        const bool dropped = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xAD ||
                             c == 0x200B || c == 0x200C || c == 0x200D || c == 0x200E ||
                             c == 0x200F || c == 0xFEFF || (c >= 0x202A && c <= 0x202E) ||
                             (c >= 0x2060 && c <= 0x2064);
        if (dropped) continue;
        if (space) line += ' ';
        space = false;
        // Copies the character's own bytes from the source, so nothing is encoded anew.
        line.append(raw, start, i - start);
    }
    endLine();
    return out;
}

}  // namespace

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        uint32_t c = 0;
        size_t start = i;
        if (!NextCodePoint(text, i, c)) return false;
        // The bytes used show which form was read: 0x2F spread over the two bytes C0 AF has length
        // 2 but a value below 0x80, so it is refused.
        const size_t length = i - start;
        // Overlong forms and surrogates are not UTF-8.
        if ((length == 2 && c < 0x80) || (length == 3 && c < 0x800) ||
            (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    // A Latin-1 byte is its own code point, so 0xE9 becomes U+00E9. The loop variable must be
    // unsigned: where char is signed, that byte would be negative and turn into a huge value.
    for (unsigned char c : text) platform::AppendUtf8(out, c);
    return out;
}

std::string MarkupToText(const std::string& text, Markup markup) {
    // Here '<' and '&' are ordinary characters, so the tag and entity pass is left out.
    if (markup == Markup::Plain) return NormaliseLines(text);
    std::string raw;
    const bool html = markup == Markup::Html;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            // Comments are matched before tags because they may hold '<' and '>' themselves. One
            // that is never closed swallows the rest of the text.
            if (text.compare(i, 4, "<!--") == 0) {
                size_t end = text.find("-->", i + 4);
                i = end == std::string::npos ? text.size() : end + 3;
                continue;
            }
            // The content is copied without looking for tags or entities, so "&amp;" inside stays
            // five characters. An unclosed section runs to the end of the text.
            if (text.compare(i, 9, "<![CDATA[") == 0) {
                size_t end = text.find("]]>", i + 9);
                size_t stop = end == std::string::npos ? text.size() : end;
                raw.append(text, i + 9, stop - i - 9);
                i = end == std::string::npos ? text.size() : end + 3;
                continue;
            }
            // A tag ends before the next '<'; looking no further keeps a text of many '<' linear.
            size_t nextOpen = text.find('<', i + 1);
            size_t limit = nextOpen == std::string::npos ? text.size() : nextOpen;
            // In "a < b <i>c</i>" the first '<' meets another '<' before any '>', so it is kept as
            // text and only the real tags are dropped.
            const void* found = std::memchr(text.data() + i + 1, '>', limit - i - 1);
            if (found == nullptr) {
                raw += c;  // a lone '<' is text
                ++i;
                continue;
            }
            size_t close = static_cast<size_t>(static_cast<const char*>(found) - text.data());
            // A view into text without the angle brackets; it stays valid because text is not
            // changed here.
            std::string_view tag(text.data() + i + 1, close - i - 1);
            i = close + 1;
            const bool closing = !tag.empty() && tag[0] == '/';
            if (closing) tag.remove_prefix(1);
            size_t nameEnd = 0;
            // The name stops at white space or a slash, so "br/" and "br clear=all" both give
            // "br".
            while (nameEnd < tag.size() && tag[nameEnd] != ' ' && tag[nameEnd] != '/' &&
                   tag[nameEnd] != '\t' && tag[nameEnd] != '\n' && tag[nameEnd] != '\r') {
                ++nameEnd;
            }
            std::string_view name = tag.substr(0, nameEnd);
            const bool selfClosing = !tag.empty() && tag.back() == '/';
            // Stands before the split by markup, so it breaks the line for Pango, XDXF and HTML
            // alike.
            if (SameNoCase(name, "br")) {
                raw += '\n';
                continue;
            }
            if (markup == Markup::Xdxf) {
                // The self-closing form has no content; skipping to a closing tag would then eat
                // the text up to some later element, or to the end.
                if (!closing && !selfClosing &&
                    (SameNoCase(name, "k") || SameNoCase(name, "rref"))) {
                    i = PastClosingTag(text, i, name);
                    continue;
                }
                // In XDXF this tag marks a transcription, so it must be handled here and not reach
                // IsBlockTag, where the same name is an HTML table row.
                if (SameNoCase(name, "tr")) {
                    raw += closing ? "]" : "[";
                    continue;
                }
                if (SameNoCase(name, "blockquote") || SameNoCase(name, "def")) raw += '\n';
                continue;
            }
            if (html) {
                // For these two the content must go along with the tags, or scripts and style
                // rules would show up as entry text.
                if (!closing && !selfClosing &&
                    (SameNoCase(name, "script") || SameNoCase(name, "style"))) {
                    i = PastClosingTag(text, i, name);
                    continue;
                }
                if (IsBlockTag(name)) raw += '\n';
            }
            // A tag without a rule of its own leaves nothing behind, not even a space: "<b>a</b>b"
            // becomes "ab".
            continue;
        }
        if (c == '&') {
            // An entity's name is short: the ';' is looked for in the next 32 bytes only.
            const size_t end = std::min(text.size(), i + 33);
            const void* found = std::memchr(text.data() + i + 1, ';', end - i - 1);
            if (found != nullptr) {
                size_t semicolon =
                    static_cast<size_t>(static_cast<const char*>(found) - text.data());
                uint32_t value =
                    EntityValue(std::string_view(text.data() + i + 1, semicolon - i - 1));
                // When the name is unknown only the '&' is written and the scan goes on right
                // after it, so "AT&T;" comes out unchanged.
                if (value != 0) {
                    // The decoded character goes to the output and is not scanned again:
                    // "&amp;lt;" gives the text "&lt;", not a '<'. A decoded no-break space is
                    // made plain later by NormaliseLines.
                    platform::AppendUtf8(raw, value);
                    i = semicolon + 1;
                    continue;
                }
            }
            raw += c;
            ++i;
            continue;
        }
        // Line breaks in HTML source are mere white space; turning them into spaces here leaves
        // the breaks written for tags. Pango and XDXF keep theirs.
        if (html && (c == '\n' || c == '\r' || c == '\t')) {
            raw += ' ';
            ++i;
            continue;
        }
        // Copying byte by byte keeps longer characters whole, since no byte of a multi-byte UTF-8
        // sequence equals '<' or '&'.
        raw += c;
        ++i;
    }
    return NormaliseLines(raw);
}
