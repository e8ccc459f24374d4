/*
 * Runs one iconv conversion over a whole string and hands the result over only when all of it
 * succeeded, so a failed call leaves the caller's output as it was.
 */
#include "Charset.h"

#include <iconv.h>

bool ConvertText(const std::string& in, const char* from, const char* to, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result(in.size() * 4 + 8, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = result.data();
    size_t outLeft = result.size();
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    bool ok = r != static_cast<size_t>(-1) && inLeft == 0;
    // The call without input flushes what iconv still holds, so it must come before the close.
    if (ok) ok = iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return false;
    result.resize(result.size() - outLeft);
    *out = result;
    return true;
}
