// Text from one encoding to another through the C library's iconv, for tests that build their
// expectations independently of the program's own code pages.
#pragma once

#include <iconv.h>

#include <string>

namespace testing_support {

// The whole text converted; empty when the conversion is unknown or a character does not convert.
inline std::string Iconv(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    char* outPtr = out.data();
    size_t inLeft = text.size(), outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace testing_support
