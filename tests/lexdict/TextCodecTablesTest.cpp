// The text codec by its built-in tables against the same codec through iconv alone: every byte,
// byte pair and code point of each encoding, then whole texts with bytes that do not decode,
// pairs cut at the end, backslashes and marked runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "text/TextEncoding.h"
#include "tools/lexivant-dict/TextCodec.h"

namespace {

const char* const kEncodings[] = {"cp1252", "gbk", "sjis", "euckr"};

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char c : bytes)
        hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15], hex += ' ';
    return hex;
}

// One codec by table and one through iconv alone, opened alike.
struct Codecs {
    TextCodec table, iconv;
    Codecs(const std::string& name, bool marked = false) {
        EXPECT_TRUE(table.Open(name, marked));
        iconv.UseIconvOnly(true);
        EXPECT_TRUE(iconv.Open(name, marked));
    }

    // Both ways of decoding, with and without escaping; false after the first difference.
    bool SameDecoding(const std::string& bytes) {
        for (bool escaping : {false, true}) {
            const std::string byTable = table.Decode(bytes, escaping);
            const std::string byIconv = iconv.Decode(bytes, escaping);
            EXPECT_EQ(byTable, byIconv)
                << table.Name() << " bytes " << Hex(bytes) << " escaping " << escaping;
            if (byTable != byIconv) return false;
        }
        return true;
    }

    bool SameEncoding(const std::string& utf8) {
        std::string byTable = "stale", byIconv = "stale", badTable, badIconv;
        const bool tableOk = table.Encode(utf8, byTable, &badTable);
        const bool iconvOk = iconv.Encode(utf8, byIconv, &badIconv);
        EXPECT_EQ(tableOk, iconvOk) << table.Name() << " text " << Hex(utf8);
        if (tableOk != iconvOk) return false;
        if (tableOk) {
            EXPECT_EQ(Hex(byTable), Hex(byIconv)) << table.Name() << " text " << Hex(utf8);
            return byTable == byIconv;
        }
        EXPECT_EQ(badTable, badIconv) << table.Name() << " text " << Hex(utf8);
        return badTable == badIconv;
    }
};

std::string Utf8(uint32_t c) {
    std::string s;
    platform::AppendUtf8(s, c);
    return s;
}

struct Random {
    uint32_t seed;
    uint32_t Next() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
};

TEST(TextCodecTables, EveryByteAndBytePairDecodesAsThroughIconv) {
    for (const char* name : kEncodings) {
        Codecs codec(name);
        for (int b = 0; b < 256; ++b)
            if (!codec.SameDecoding(std::string(1, static_cast<char>(b)))) return;
        for (int lead = 0; lead < 256; ++lead)
            for (int trail = 0; trail < 256; ++trail)
                if (!codec.SameDecoding({static_cast<char>(lead), static_cast<char>(trail)}))
                    return;
    }
}

TEST(TextCodecTables, EveryCodePointEncodesAsThroughIconv) {
    // The whole BMP but the surrogates UTF-8 cannot hold; above it the tags iconv drops without
    // output, and a sample of the rest (the generator has looked at every one).
    std::vector<uint32_t> points;
    for (uint32_t c = 0; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) points.push_back(c);
    for (uint32_t c = 0xE0000; c < 0xE0080; ++c) points.push_back(c);
    for (uint32_t c = 0x10000; c <= 0x10FFFF; c += 13) points.push_back(c);
    points.push_back(0x10FFFF);
    for (const char* name : kEncodings) {
        Codecs codec(name);
        for (uint32_t c : points)
            if (!codec.SameEncoding(Utf8(c))) return;
    }
}

TEST(TextCodecTables, WholeTextsConvertAsThroughIconv) {
    // Each encoding's interesting bytes: leads, trails, ASCII the page remaps, stray bytes.
    const std::string interesting = {'\x00', 'A',    '\\',   '~',    '\x7F', '\x80', '\x81',
                                     '\x8D', '\x9F', '\xA0', '\xA1', '\xB0', '\xC8', '\xDF',
                                     '\xE0', '\xEF', '\xFC', '\xFE', '\xFF', '\x40', '\x7E',
                                     '\x30', '\x0E', '\x0F', '\x01', '\x02'};
    const std::vector<std::string> fixed = {
        "\x81",          // a lead alone
        "ab\xB0",        // a pair cut at the end, after ASCII
        "\\\xB0\xA1\\",  // backslashes around a pair
        "\xFF\xFF\xFF",  // bytes that start nothing
        "\xB0\x30\xB0",  // a lead before a byte outside the trails
    };
    Random r{5};
    for (const char* name : kEncodings) {
        for (bool marked : {false, true}) {
            if (marked && std::string(name) != "gbk") continue;
            Codecs codec(name, marked);
            for (const std::string& text : fixed)
                if (!codec.SameDecoding(text)) return;
            for (int trial = 0; trial < 3000; ++trial) {
                std::string bytes(r.Next() % 20, '\0');
                for (char& c : bytes)
                    c = r.Next() % 3 ? interesting[r.Next() % interesting.size()]
                                     : static_cast<char>(r.Next());
                if (!codec.SameDecoding(bytes)) return;
            }
        }
    }
}

TEST(TextCodecTables, WholeUtf8TextsEncodeAsThroughIconv) {
    // Letters that go in CP1252 runs of marked text, characters only one of the pages holds,
    // ASCII the Shift_JIS page remaps, controls that close a run, and characters none holds.
    const uint32_t interesting[] = {'a',    ' ',    '\\',    '~',    0x01,   0x00E9, 0x0153,
                                    0x0178, 0x00D7, 0x20AC,  0x00A5, 0x203E, 0x4E2D, 0x732B,
                                    0x3042, 0x30AB, 0xAC00,  0xD7A3, 0x0436, 0xFF76, 0xFFFD,
                                    0xFEFF, 0x2603, 0x1F600, 0xE0041};
    Random r{9};
    for (const char* name : kEncodings) {
        for (bool marked : {false, true}) {
            if (marked && std::string(name) != "gbk") continue;
            Codecs codec(name, marked);
            for (int trial = 0; trial < 3000; ++trial) {
                std::string text;
                for (uint32_t n = r.Next() % 12; n > 0; --n)
                    text +=
                        Utf8(interesting[r.Next() % (sizeof interesting / sizeof *interesting)]);
                if (!codec.SameEncoding(text)) return;
            }
            // Malformed UTF-8 is refused the same way by both.
            if (!codec.SameEncoding("ab\xC3")) return;
        }
    }
}

}  // namespace
