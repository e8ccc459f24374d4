// MultiByteToWideChar and WideCharToMultiByte for code pages 1252 and 936 (GBK, also the ANSI
// page) through iconv, with the Win32 calling rules: a count of -1 means a zero-terminated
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
// the same alone as inside a text. Text is converted by table: each single byte, byte pair and
// UTF-16 unit is put through iconv the first time it is met and its result kept. Whatever the
// tables cannot answer alone (surrogates, a result that is not one plain character) sends the
// whole text through iconv as it stands.
#include "platform/CodePages.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// A table entry: not looked up yet, no character (decoding fails there), a character, or
// something only the whole-text conversion handles. A character entry keeps its value above
// the low byte: the UTF-16 unit, or for encoding the byte count in bits 8-9 and the bytes above.
enum : uint32_t { kUnknown = 0, kInvalid = 1, kChar = 2, kComplex = 3 };

uint32_t Kind(uint32_t entry) {
    return entry & 0xFF;
}

// What iconv makes of one character on its own, with fresh state. Only a lone lead byte may be
// incomplete: a pair that asked for more would depend on what follows it.
uint32_t DecodeEntry(UINT codePage, const char* bytes, size_t length) {
    const bool leadAlone = codePage != 1252 && length == 1;
    iconv_t cd = Descriptor(codePage, true);
    char16_t units[4];
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* out = reinterpret_cast<char*>(units);
    size_t outLeft = sizeof(units);
    const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    const size_t produced = (sizeof(units) - outLeft) / sizeof(char16_t);
    if (result != static_cast<size_t>(-1) && inLeft == 0 && produced == 1)
        return (static_cast<uint32_t>(units[0]) << 8) | kChar;
    if (result == static_cast<size_t>(-1) && produced == 0 && inLeft == length &&
        (errno == EILSEQ || (errno == EINVAL && leadAlone)))
        return kInvalid;
    return kComplex;
}

uint32_t EncodeEntry(UINT codePage, char16_t unit) {
    iconv_t cd = Descriptor(codePage, false);
    char bytes[8];
    char* in = reinterpret_cast<char*>(&unit);
    size_t inLeft = sizeof(unit);
    char* out = bytes;
    size_t outLeft = sizeof(bytes);
    const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    const size_t produced = sizeof(bytes) - outLeft;
    if (result != static_cast<size_t>(-1) && inLeft == 0 && (produced == 1 || produced == 2)) {
        uint32_t entry = kChar | (static_cast<uint32_t>(produced) << 8);
        for (size_t i = 0; i < produced; ++i)
            entry |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (16 + 8 * i);
        return entry;
    }
    if (result == static_cast<size_t>(-1) && produced == 0 && inLeft == sizeof(unit) &&
        errno == EILSEQ)
        return kInvalid;
    return kComplex;
}

// The tables of one code page, filled as characters are met.
class PageTables {
public:
    explicit PageTables(UINT codePage)
        : codePage_(codePage),
          usable_(Descriptor(codePage, true) != reinterpret_cast<iconv_t>(-1) &&
                  Descriptor(codePage, false) != reinterpret_cast<iconv_t>(-1)) {}

    bool Usable() const { return usable_; }

    uint32_t Single(uint8_t b) {
        uint32_t& e = single_[b];
        if (e == kUnknown) {
            const char c = static_cast<char>(b);
            e = DecodeEntry(codePage_, &c, 1);
        }
        return e;
    }

    uint32_t Pair(uint8_t lead, uint8_t trail) {
        if (lead < 0x80) return kComplex;  // every such byte is a character of its own
        if (pairs_.empty()) pairs_.assign(128 * 256, kUnknown);
        uint32_t& e = pairs_[static_cast<size_t>(lead - 0x80) << 8 | trail];
        if (e == kUnknown) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            e = DecodeEntry(codePage_, bytes, 2);
        }
        return e;
    }

    uint32_t Unit(char16_t unit) {
        auto& page = units_[unit >> 8];
        if (!page) page = std::make_unique<std::array<uint32_t, 256>>();
        uint32_t& e = (*page)[unit & 0xFF];
        if (e == kUnknown) e = EncodeEntry(codePage_, unit);
        return e;
    }

private:
    UINT codePage_;
    bool usable_;
    std::array<uint32_t, 256> single_{};
    std::vector<uint32_t> pairs_;  // (lead - 0x80) << 8 | trail, made on the first pair
    std::array<std::unique_ptr<std::array<uint32_t, 256>>, 256> units_;
};

PageTables& Tables(UINT codePage) {
    static PageTables* western = new PageTables(1252);  // never destroyed, like the descriptors
    static PageTables* gbk = new PageTables(936);
    return codePage == 1252 ? *western : *gbk;
}

}  // namespace

namespace platform {

bool DecodeBytes(UINT codePage, const char* source, size_t length, std::u16string& out,
                 bool throughIconv) {
    if (PageName(codePage) == nullptr) return false;
    if (throughIconv) return DecodeAll(codePage, source, length, out);
    PageTables& tables = Tables(codePage);
    if (!tables.Usable()) return false;
    out.clear();
    out.reserve(length);
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    for (size_t i = 0; i < length;) {
        const uint8_t b = bytes[i];
        uint32_t e = tables.Single(b);
        size_t used = 1;
        if (Kind(e) == kInvalid && codePage != 1252 && i + 1 < length) {
            e = tables.Pair(b, bytes[i + 1]);
            used = 2;
        }
        switch (Kind(e)) {
            case kChar:
                out += static_cast<char16_t>(e >> 8);
                i += used;
                break;
            case kInvalid:
                if (codePage == 1252) {
                    out += static_cast<char16_t>(b);
                    i += 1;
                } else {
                    const bool pair =
                        b >= 0x81 && b <= 0xFE && i + 1 < length && IsGbkTrail(bytes[i + 1]);
                    out += kReplacement;
                    i += pair ? 2 : 1;
                }
                break;
            default:
                return DecodeAll(codePage, source, length, out);
        }
    }
    return true;
}

bool EncodeUnits(UINT codePage, const char16_t* source, size_t units, const std::string& fallback,
                 std::string& out, bool& usedDefault, bool throughIconv) {
    if (PageName(codePage) == nullptr) return false;
    if (throughIconv) return EncodeAll(codePage, source, units, fallback, out, usedDefault);
    PageTables& tables = Tables(codePage);
    if (!tables.Usable()) return false;
    out.clear();
    out.reserve(units * 2);
    bool replaced = false;
    for (size_t i = 0; i < units; ++i) {
        const char16_t u = source[i];
        const uint32_t e = u >= 0xD800 && u <= 0xDFFF ? kComplex : tables.Unit(u);
        switch (Kind(e)) {
            case kChar:
                out += static_cast<char>(e >> 16);
                if (((e >> 8) & 3) == 2) out += static_cast<char>(e >> 24);
                break;
            case kInvalid:
                out += fallback;
                replaced = true;
                break;
            default:
                return EncodeAll(codePage, source, units, fallback, out, usedDefault);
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
