// Writes the built-in table of one code page (platform/CodePageTables.h) as a C++ source, from
// what this machine's iconv makes of every single byte, every lead byte with every trail byte,
// and every UTF-16 unit. Run by the build:
//
//     make-code-page-tables ICONV-NAME SYMBOL OUTPUT.cpp
//
// A page iconv does not know is written as absent, so the converters ask iconv at run time and
// behave as they would without tables.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/CodePageTables.h"

namespace {

using platform::kAskIconv;
using platform::kNoCharacter;
using Page = std::vector<uint16_t>;

const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

bool Ordinary(uint32_t unit) {
    return unit < 0xD800 || (unit > 0xDFFF && unit < kAskIconv);
}

// What iconv makes of `length` bytes alone. Only a lead byte alone may be cut short.
uint16_t DecodeEntry(iconv_t cd, const unsigned char* bytes, size_t length) {
    char16_t units[4];
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    size_t inLeft = length;
    char* out = reinterpret_cast<char*>(units);
    size_t outLeft = sizeof(units);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    const size_t produced = (sizeof(units) - outLeft) / sizeof(char16_t);
    if (result != static_cast<size_t>(-1) && inLeft == 0 && produced == 1 && Ordinary(units[0]))
        return units[0];
    if (result == static_cast<size_t>(-1) && produced == 0 && inLeft == length &&
        (error == EILSEQ || (error == EINVAL && length == 1)))
        return kNoCharacter;
    return kAskIconv;
}

uint16_t EncodeEntry(iconv_t cd, char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return kAskIconv;  // only a whole pair says
    unsigned char bytes[8];
    char* in = reinterpret_cast<char*>(&unit);
    size_t inLeft = sizeof(unit);
    char* out = reinterpret_cast<char*>(bytes);
    size_t outLeft = sizeof(bytes);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    const size_t produced = sizeof(bytes) - outLeft;
    if (result != static_cast<size_t>(-1) && inLeft == 0) {
        if (produced == 1) return bytes[0];
        // A two-byte code reads as lead << 8 | trail, so its lead must be past the single bytes
        // and short of the reserved values.
        const uint32_t pair = static_cast<uint32_t>(bytes[0]) << 8 | bytes[1];
        if (produced == 2 && bytes[0] != 0 && pair < kAskIconv) return static_cast<uint16_t>(pair);
        return kAskIconv;
    }
    if (produced == 0 && inLeft == sizeof(unit) && error == EILSEQ) return kNoCharacter;
    return kAskIconv;
}

// Whether a code point above U+FFFF becomes bytes (a code point iconv drops without output
// does not).
bool SupplementaryEncodes(iconv_t utf32) {
    for (uint32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                               static_cast<unsigned char>(c >> 16), 0};
        char* inPtr = reinterpret_cast<char*>(in);
        size_t inLeft = sizeof(in);
        char bytes[8];
        char* out = bytes;
        size_t outLeft = sizeof(bytes);
        iconv(utf32, nullptr, nullptr, nullptr, nullptr);
        if (iconv(utf32, &inPtr, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
            outLeft != sizeof(bytes))
            return true;
    }
    return false;
}

// Pages of 256 entries, the same page stored once, page 0 holding no character.
struct TwoLevel {
    std::vector<uint16_t> index = std::vector<uint16_t>(256, 0);
    std::vector<Page> pages{Page(256, kNoCharacter)};

    void Set(unsigned high, const Page& page) {
        for (size_t k = 0; k < pages.size(); ++k)
            if (pages[k] == page) {
                index[high] = static_cast<uint16_t>(k);
                return;
            }
        index[high] = static_cast<uint16_t>(pages.size());
        pages.push_back(page);
    }
    size_t Bytes() const { return (index.size() + pages.size() * 256) * sizeof(uint16_t); }
};

void WriteArray(FILE* out, const char* name, const std::vector<uint16_t>& values) {
    std::fprintf(out, "const uint16_t %s[%zu] = {", name, values.size());
    for (size_t k = 0; k < values.size(); ++k)
        std::fprintf(out, "%s0x%04x,", k % 12 == 0 ? "\n    " : " ", values[k]);
    std::fprintf(out, "\n};\n\n");
}

std::vector<uint16_t> Flat(const std::vector<Page>& pages) {
    std::vector<uint16_t> all;
    for (const Page& page : pages) all.insert(all.end(), page.begin(), page.end());
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICONV-NAME SYMBOL OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1], symbol = argv[2], path = argv[3];
    iconv_t decoder = iconv_open("UTF-16LE", name.c_str());
    iconv_t encoder = iconv_open(name.c_str(), "UTF-16LE");
    iconv_t wide = iconv_open(name.c_str(), "UTF-32LE");
    const bool present = decoder != kClosed && encoder != kClosed && wide != kClosed;

    std::vector<uint16_t> single(256, kNoCharacter);
    TwoLevel pairs, units;
    bool supplementary = false;
    size_t characters = 0, codes = 0;
    if (present) {
        for (unsigned b = 0; b < 256; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            single[b] = DecodeEntry(decoder, &byte, 1);
            characters += Ordinary(single[b]);
        }
        for (unsigned lead = 0; lead < 256; ++lead) {
            if (single[lead] != kNoCharacter) continue;
            Page page(256);
            for (unsigned trail = 0; trail < 256; ++trail) {
                const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                                static_cast<unsigned char>(trail)};
                page[trail] = DecodeEntry(decoder, bytes, 2);
                characters += Ordinary(page[trail]);
            }
            pairs.Set(lead, page);
        }
        for (unsigned high = 0; high < 256; ++high) {
            Page page(256);
            for (unsigned low = 0; low < 256; ++low) {
                page[low] = EncodeEntry(encoder, static_cast<char16_t>(high << 8 | low));
                codes += page[low] != kNoCharacter && page[low] != kAskIconv;
            }
            units.Set(high, page);
        }
        supplementary = SupplementaryEncodes(wide);
    }
    for (iconv_t cd : {decoder, encoder, wide})
        if (cd != kClosed) iconv_close(cd);

    const std::string temporary = path + ".part";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        std::perror(temporary.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Generated at build time by platform/codepages/MakeCodePageTables.cpp from "
                 "this machine's iconv (%s). Do not edit.\n#include "
                 "\"platform/CodePageTables.h\"\n\nnamespace {\n\n",
                 name.c_str());
    if (present) {
        WriteArray(out, "kSingle", single);
        WriteArray(out, "kPairIndex", pairs.index);
        WriteArray(out, "kPairPages", Flat(pairs.pages));
        WriteArray(out, "kUnitIndex", units.index);
        WriteArray(out, "kUnitPages", Flat(units.pages));
    }
    std::fprintf(out, "}  // namespace\n\nnamespace platform {\n\nconst CodePageTable %s = {\n",
                 symbol.c_str());
    if (present) {
        std::fprintf(out,
                     "    \"%s\", true, %s, kSingle, kPairIndex, kPairPages, kUnitIndex, "
                     "kUnitPages,\n",
                     name.c_str(), supplementary ? "true" : "false");
    } else {
        std::fprintf(out, "    \"%s\", false, true, nullptr, nullptr, nullptr, nullptr, nullptr,\n",
                     name.c_str());
    }
    std::fprintf(out, "};\n\n}  // namespace platform\n");
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    if (present) {
        std::printf("code page %s: %zu characters, %zu codes, %zu bytes of tables\n", name.c_str(),
                    characters, codes, 512 + pairs.Bytes() + units.Bytes());
    } else {
        std::printf("code page %s: iconv does not know it; no table, iconv at run time\n",
                    name.c_str());
    }
    return 0;
}
