// UTF-8 and UTF-16, for the places where the program's UTF-16 meets Linux's UTF-8: paths,
// registry entries, messages on standard error, scripts, the tools' sources. DecodeUtf8 is the
// one UTF-8 decoder of the build; the whole-text conversions below are built on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One code point of strict UTF-8 at text[at]: the length of its sequence in bytes (1 to 4) with
// the code point in *c, or 0 when no whole character starts there: a continuation byte, a byte
// that starts no sequence (C0, C1, F5 to FF), an overlong form, a surrogate, a value past
// U+10FFFF, or a sequence cut short by a byte that does not continue it or by the end of the
// text. Also 0 when at is past the end.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t* c);

// Why DecodeUtf8 finds no character at text[at], for messages: "an overlong form", "a
// surrogate", "a value past U+10FFFF", "a sequence cut short" or "a byte that starts no
// character"; empty where a character does start.
std::string Utf8Fault(std::string_view text, size_t at);

// A text as a message shows it: whole characters as they are, control characters and bytes that
// are not UTF-8 as \t, \n, \r or \xHH, a backslash as \\; cut after `limit` characters with
// "..." and the text's whole length in bytes, so a huge input never floods a terminal.
std::string ShownText(std::string_view text, size_t limit = 60);

// Strict: the whole text, or false with *badAt (when given) at the first byte where DecodeUtf8
// finds no character; *out then holds the text before it.
bool Utf16FromStrictUtf8(std::string_view text, std::u16string* out, size_t* badAt = nullptr);
// Lenient: each byte that does not start a whole character becomes one U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

// One code point as UTF-16: two units past U+FFFF.
void AppendUtf16(std::u16string& out, char32_t c);
// One code point as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// An unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace platform
