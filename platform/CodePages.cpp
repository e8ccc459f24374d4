// MultiByteToWideChar and WideCharToMultiByte for code pages 1252 and 936 (GBK, also the ANSI
// page), with the Win32 calling rules: a count of -1 means a zero-terminated
// string whose terminator is converted too, a destination size of 0 asks for the size needed,
// and a destination that is too small receives the whole characters that fit while the call
// returns 0.
//
// Input the code page cannot hold is never dropped silently, so text keeps its shape:
// - 1252: the five bytes the page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) become the
//   control characters of the same value, as on the device.
// - 936: a lead byte and a byte in the trail range that name no character become one U+FFFD,
//   so the following text stays aligned on its two-byte characters; any other stray byte
//   becomes one U+FFFD.
// - Towards bytes: a character the page lacks, or a lone surrogate, becomes the default
//   character ('?' unless one is given) and sets *usedDefault.
//
// Both pages are stateless and hold one- and two-byte characters only, so a character converts
// the same alone as inside a text. Text is converted by the built-in tables (CodePageTables.h),
// which hold what iconv makes of each single byte, byte pair and UTF-16 unit alone; iconv is
// opened only when a page has no table or an entry says the table cannot answer alone
// (surrogates, a result that is not one plain character), and the whole text then goes through
// iconv as it stands.
#include "platform/CodePages.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/CodePageTables.h"
#include "platform/WideText.h"

namespace {

static_assert(std::endian::native == std::endian::little,
              "char16_t text is handed to iconv as UTF-16LE");

constexpr char16_t kReplacement = 0xFFFD;

const char* PageName(UINT codePage) {
    if (codePage == 1252) return "CP1252";
    if (codePage == 936 || codePage == CP_ACP) return "GBK";
    return nullptr;
}

// One descriptor per page and direction, opened on first use and kept for the process.
iconv_t Descriptor(UINT codePage, bool toWide) {
    static iconv_t cache[2][2] = {{reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)},
                                  {reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)}};
    int page = codePage == 1252 ? 0 : 1;
    iconv_t& cd = cache[page][toWide ? 1 : 0];
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        const char* name = PageName(codePage);
        cd = toWide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
}

bool IsGbkTrail(uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

// Converts bytes to UTF-16 through iconv, replacing what the page cannot decode (see the top
// of the file).
bool DecodeAll(UINT codePage, const char* source, size_t length, std::u16string& out) {
    iconv_t cd = Descriptor(codePage, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    char16_t chunk[256];
    char* in = const_cast<char*>(source);
    size_t inLeft = length;
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(chunk);
        size_t outLeft = sizeof(chunk);
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk, (sizeof(chunk) - outLeft) / sizeof(char16_t));
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        uint8_t lead = static_cast<uint8_t>(*in);
        size_t skip = 1;
        if (codePage == 1252) {
            out += static_cast<char16_t>(lead);
        } else {
            if (lead >= 0x81 && lead <= 0xFE && inLeft >= 2 &&
                IsGbkTrail(static_cast<uint8_t>(in[1])))
                skip = 2;
            out += kReplacement;
        }
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}

// Converts UTF-16 to bytes through iconv, replacing what the page cannot hold with the default
// character.
bool EncodeAll(UINT codePage, const char16_t* source, size_t units, const std::string& fallback,
               std::string& out, bool& usedDefault) {
    iconv_t cd = Descriptor(codePage, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    char chunk[512];
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(source));
    size_t inLeft = units * sizeof(char16_t);
    while (inLeft > 0) {
        char* outPtr = chunk;
        size_t outLeft = sizeof(chunk);
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk, sizeof(chunk) - outLeft);
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // An unencodable character, a lone surrogate or a high surrogate at the end.
        const char16_t* unit = reinterpret_cast<const char16_t*>(in);
        size_t skip = 1;
        if (*unit >= 0xD800 && *unit <= 0xDBFF && inLeft >= 4 && unit[1] >= 0xDC00 &&
            unit[1] <= 0xDFFF)
            skip = 2;
        out += fallback;
        usedDefault = true;
        in += skip * sizeof(char16_t);
        inLeft -= skip * sizeof(char16_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}

const platform::CodePageTable& Table(UINT codePage) {
    return codePage == 1252 ? platform::kCp1252Table : platform::kGbkTable;
}

}  // namespace

namespace platform {

bool DecodeBytes(UINT codePage, const char* source, size_t length, std::u16string& out,
                 bool throughIconv) {
    if (PageName(codePage) == nullptr) return false;
    if (throughIconv) return DecodeAll(codePage, source, length, out);
    const platform::CodePageTable& table = Table(codePage);
    if (!table.present) return DecodeAll(codePage, source, length, out);
    out.clear();
    out.reserve(length);
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    for (size_t i = 0; i < length;) {
        const uint8_t b = bytes[i];
        uint16_t e = table.Single(b);
        size_t used = 1;
        if (e == platform::kNoCharacter && i + 1 < length) {  // perhaps the lead of a pair
            e = table.Pair(b, bytes[i + 1]);
            used = 2;
        }
        if (e == platform::kAskIconv) return DecodeAll(codePage, source, length, out);
        if (e != platform::kNoCharacter) {
            out += static_cast<char16_t>(e);
            i += used;
        } else if (codePage == 1252) {
            out += static_cast<char16_t>(b);
            i += 1;
        } else {
            const bool pair = b >= 0x81 && b <= 0xFE && i + 1 < length && IsGbkTrail(bytes[i + 1]);
            out += kReplacement;
            i += pair ? 2 : 1;
        }
    }
    return true;
}

bool EncodeUnits(UINT codePage, const char16_t* source, size_t units, const std::string& fallback,
                 std::string& out, bool& usedDefault, bool throughIconv) {
    if (PageName(codePage) == nullptr) return false;
    if (throughIconv) return EncodeAll(codePage, source, units, fallback, out, usedDefault);
    const platform::CodePageTable& table = Table(codePage);
    if (!table.present) return EncodeAll(codePage, source, units, fallback, out, usedDefault);
    out.clear();
    out.reserve(units * 2);
    bool replaced = false;
    for (size_t i = 0; i < units; ++i) {
        const uint16_t e = table.Unit(source[i]);  // every surrogate asks iconv
        if (e == platform::kAskIconv)
            return EncodeAll(codePage, source, units, fallback, out, usedDefault);
        if (e == platform::kNoCharacter) {
            out += fallback;
            replaced = true;
        } else if (e < 0x100) {
            out += static_cast<char>(e);
        } else {
            out += static_cast<char>(e >> 8);
            out += static_cast<char>(e & 0xFF);
        }
    }
    if (replaced) usedDefault = true;
    return true;
}

}  // namespace platform

namespace {

// Bytes of the character starting at text[i] in the given page.
size_t CharBytes(UINT codePage, const std::string& text, size_t i) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    if (codePage != 1252 && b >= 0x81 && b <= 0xFE && i + 1 < text.size()) return 2;
    return 1;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR source, int sourceBytes, LPWSTR dest,
                        int destUnits) {
    if (PageName(codePage) == nullptr || source == nullptr || sourceBytes == 0 ||
        sourceBytes < -1 || destUnits < 0 || (destUnits > 0 && dest == nullptr)) {
        return 0;
    }
    size_t length = sourceBytes == -1 ? std::strlen(source) + 1 : static_cast<size_t>(sourceBytes);
    std::u16string wide;
    if (!platform::DecodeBytes(codePage, source, length, wide)) return 0;
    if (destUnits == 0) return static_cast<int>(wide.size());
    if (wide.size() <= static_cast<size_t>(destUnits)) {
        std::memcpy(dest, wide.data(), wide.size() * sizeof(WCHAR));
        return static_cast<int>(wide.size());
    }
    // Too small: the units that fit, never half of a surrogate pair, and 0 as the result.
    size_t fit = static_cast<size_t>(destUnits);
    if (wide[fit - 1] >= 0xD800 && wide[fit - 1] <= 0xDBFF) --fit;
    std::memcpy(dest, wide.data(), fit * sizeof(WCHAR));
    return 0;
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR source, int sourceUnits, char* dest,
                        int destBytes, LPCSTR defaultChar, BOOL* usedDefault) {
    if (usedDefault != nullptr) *usedDefault = FALSE;
    if (PageName(codePage) == nullptr || source == nullptr || sourceUnits == 0 ||
        sourceUnits < -1 || destBytes < 0 || (destBytes > 0 && dest == nullptr)) {
        return 0;
    }
    // -1: the terminator is converted too.
    const size_t units =
        static_cast<size_t>(sourceUnits == -1 ? platform::WideLength(source) + 1 : sourceUnits);
    std::string fallback = "?";
    if (defaultChar != nullptr && defaultChar[0] != 0) {
        fallback = std::string(1, defaultChar[0]);
        if (codePage != 1252 && defaultChar[1] != 0) fallback += defaultChar[1];
    }
    std::string bytes;
    bool replaced = false;
    if (!platform::EncodeUnits(codePage, source, units, fallback, bytes, replaced)) return 0;
    if (usedDefault != nullptr) *usedDefault = replaced ? TRUE : FALSE;
    if (destBytes == 0) return static_cast<int>(bytes.size());
    if (bytes.size() <= static_cast<size_t>(destBytes)) {
        std::memcpy(dest, bytes.data(), bytes.size());
        return static_cast<int>(bytes.size());
    }
    size_t fit = 0;
    while (fit < bytes.size()) {
        size_t n = CharBytes(codePage, bytes, fit);
        if (fit + n > static_cast<size_t>(destBytes)) break;
        fit += n;
    }
    std::memcpy(dest, bytes.data(), fit);
    return 0;
}
