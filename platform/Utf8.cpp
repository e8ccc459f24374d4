/*
 * Converts text between UTF-8 and UTF-16 one code point at a time and words messages about bytes
 * that do not decode. Both conversions to UTF-16 step by the length DecodeUtf8 returns and pass
 * the code point to AppendUtf16; they part ways when that length is 0, where one stops and the
 * other substitutes. The way back joins surrogate pairs before AppendUtf8 encodes them. Nothing is
 * remembered between calls.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace platform {

size_t DecodeUtf8(std::string_view text, size_t at, char32_t* c) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) {
        *c = lead;
        return 1;
    }
    // The lead byte gives the length, its low bits the value's top, and the length the smallest
    // value it may hold.
    struct Form {
        uint8_t mask, bits;
        size_t length;
        char32_t smallest;
    };
    // Lead 0xE2 masked with 0xF0 gives 0xE0, so it starts 3 bytes. The patterns exclude each
    // other, so at most one row matches.
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if ((lead & f.mask) == f.bits) form = &f;
    if (form == nullptr) return 0;  // a continuation byte, or F8 to FF
    const size_t length = form->length;
    // The inverted mask keeps the payload bits. For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
    char32_t value = lead & static_cast<uint8_t>(~form->mask);
    // The subtraction cannot wrap, because at was checked against the size on entry.
    if (text.size() - at < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3Fu);
    }
    // C0 80 decodes to 0, below 0x80, and is refused here as overlong. *c is written only after
    // this test; Utf16FromUtf8 relies on a failure leaving it alone.
    if (value < form->smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *c = value;
    return length;
}

std::string Utf8Fault(std::string_view text, size_t at) {
    char32_t c;
    if (at >= text.size() || DecodeUtf8(text, at, &c) > 0) return "";
    const auto lead = static_cast<uint8_t>(text[at]);
    // Bytes that start nothing also land on 4, but the checks below return before length is used
    // for them.
    size_t length = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 4;
    if ((lead & 0xC0) == 0x80 || lead >= 0xF8) return "a byte that starts no character";
    if (lead == 0xC0 || lead == 0xC1) return "an overlong form";
    if (lead >= 0xF5) return "a value past U+10FFFF";
    char32_t value = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k) {
        if (at + k >= text.size() || (static_cast<uint8_t>(text[at + k]) & 0xC0) != 0x80)
            return "a sequence cut short";
        value = (value << 6) | (static_cast<uint8_t>(text[at + k]) & 0x3Fu);
    }
    if (value >= 0xD800 && value <= 0xDFFF) return "a surrogate";
    if (value > 0x10FFFF) return "a value past U+10FFFF";
    // The decoder has refused the text and every other cause is ruled out by now, as with E0 80
    // 80.
    return "an overlong form";
}

std::string ShownText(std::string_view text, size_t limit) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    size_t shown = 0;
    size_t i = 0;
    while (i < text.size() && shown < limit) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, i, &c);
        // A valid character of several bytes is at least 0x80, so this branch always deals with
        // exactly one byte.
        if (length == 0 || c < 0x20 || c == 0x7F || c == '\\') {
            const auto b = static_cast<uint8_t>(text[i]);
            if (b == '\\') {
                out += "\\\\";
            } else if (b == '\t') {
                out += "\\t";
            } else if (b == '\n') {
                out += "\\n";
            } else if (b == '\r') {
                out += "\\r";
            } else {
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        // An escape counts as one towards the limit, however many characters it prints.
        ++shown;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
        // 0x200, give DE00.
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

bool Utf16FromStrictUtf8(std::string_view text, std::u16string* out, size_t* badAt) {
    out->clear();
    // Enough for the whole result: one to three bytes make one unit, and four make two.
    out->reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        const size_t length = DecodeUtf8(text, i, &c);
        if (length == 0) {
            if (badAt != nullptr) *badAt = i;
            return false;
        }
        AppendUtf16(*out, c);
        i += length;
    }
    return true;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0xFFFD;
        const size_t length = DecodeUtf8(text, i, &c);
        AppendUtf16(out, c);
        // Moving one byte past a failure guarantees progress and lets the next byte start a
        // character of its own.
        i += length > 0 ? length : 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bounds check keeps a high surrogate at the end from reading past the text. An
        // unpaired one goes on unchanged, and AppendUtf8 replaces it.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace platform
