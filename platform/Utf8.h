// UTF-8 and UTF-16, for the places where the program's UTF-16 meets Linux's UTF-8: paths,
// registry entries, messages on standard error, the tools' sources.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends one code point; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// An unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// A malformed sequence becomes U+FFFD, one for each byte that does not start a whole sequence.
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace platform
