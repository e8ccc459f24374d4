// The built-in code-page tables: complete for this machine's iconv, and the table conversions
// against the whole-text iconv conversion they are built from, every character alone and mixed
// text with invalid bytes, stray leads and surrogates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CodePageTables.h"
#include "platform/CodePages.h"

namespace {

// A small fixed-seed generator, so that the same inputs are tried on each run and a failure comes
// back when the test is run again.
struct Random {
    uint32_t seed;
    uint32_t Next() {
        // Unsigned arithmetic wraps at 32 bits. The low bits of such a generator repeat after
        // short periods, so eight are dropped before callers take remainders: seed 7 becomes
        // 3429651764, Next gives 13397077, and % 24 makes the first text 13 bytes long.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
};

// Decodes the bytes twice, the last argument true forcing iconv, and compares results. A fatal
// failure here returns from this helper alone, so the long loops ask HasFatalFailure after each
// call.
void ExpectSameDecoding(UINT page, const std::string& bytes) {
    // Both outputs start with the same old text, so a path that leaves it in place where the other
    // replaces it shows as a difference.
    std::u16string byTable = u"stale", byIconv = u"stale";
    const bool tableOk = platform::DecodeBytes(page, bytes.data(), bytes.size(), byTable);
    const bool iconvOk = platform::DecodeBytes(page, bytes.data(), bytes.size(), byIconv, true);
    ASSERT_TRUE(iconvOk);
    ASSERT_EQ(tableOk, iconvOk);
    if (byTable != byIconv) {
        std::string hex;
        // The unsigned type matters: a signed 0x81 would shift to a negative index.
        for (unsigned char c : bytes)
            hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15], hex += ' ';
        FAIL() << "page " << page << " bytes " << hex;
    }
}

// The flag is compared along with the bytes, so right bytes with a wrong flag still fail.
void ExpectSameEncoding(UINT page, const std::u16string& text, const std::string& fallback) {
    std::string byTable = "stale", byIconv = "stale";
    bool tableDefault = false, iconvDefault = false;
    ASSERT_TRUE(platform::EncodeUnits(page, text.data(), text.size(), fallback, byIconv,
                                      iconvDefault, true));
    ASSERT_TRUE(
        platform::EncodeUnits(page, text.data(), text.size(), fallback, byTable, tableDefault));
    if (byTable != byIconv || tableDefault != iconvDefault) {
        std::string units;
        // Units are printed as numbers because a lone surrogate has no valid UTF-8 form: 0xD83D
        // shows as 55357.
        for (char16_t u : text) units += std::to_string(static_cast<unsigned>(u)) + ' ';
        FAIL() << "page " << page << " units " << units;
    }
}

TEST(CodePageTables, EveryPageHasATableThatAnswersAllButSurrogates) {
    // Built on a machine whose iconv knows the four pages; an entry that asks iconv outside the
    // surrogates would open iconv in a look-up for nothing.
    for (const platform::CodePageTable* table :
         {&platform::kCp1252Table, &platform::kGbkTable, &platform::kShiftJisTable,
          &platform::kEucKrTable}) {
        ASSERT_TRUE(table->present) << table->iconvName;
        EXPECT_FALSE(table->supplementaryEncodes) << table->iconvName;
        // Entries that hand over to iconv are counted and checked once, which gives one failure a
        // table instead of up to 129280.
        int asking = 0;
        for (int b = 0; b < 256; ++b) {
            asking += table->Single(static_cast<uint8_t>(b)) == platform::kAskIconv;
            for (int t = 0; t < 256; ++t)
                asking += table->Pair(static_cast<uint8_t>(b), static_cast<uint8_t>(t)) ==
                          platform::kAskIconv;
        }
        for (uint32_t u = 0; u < 0x10000; ++u)
            if (u < 0xD800 || u > 0xDFFF)
                asking += table->Unit(static_cast<char16_t>(u)) == platform::kAskIconv;
        EXPECT_EQ(asking, 0) << table->iconvName;
    }
}

TEST(CodePageTables, EveryByteAndBytePairDecodesAsThroughIconv) {
    for (UINT page : {1252u, 936u}) {
        for (int b = 0; b < 256; ++b)
            ExpectSameDecoding(page, std::string(1, static_cast<char>(b)));
        // Bytes under 0x80 stand alone in both pages, so pairs start at 0x80: 32768 of them a
        // page.
        for (int lead = 0x80; lead < 256; ++lead)
            for (int trail = 0; trail < 256; ++trail) {
                // Braces make a string of these two bytes; parentheses would take them as a count
                // and a fill character.
                const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
                ExpectSameDecoding(page, pair);
                if (::testing::Test::HasFatalFailure()) return;
            }
    }
}

TEST(CodePageTables, MixedBytesDecodeAsThroughIconv) {
    Random r{7};
    const uint8_t interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8D, 0xA1, 0xB0,
                                   0xD6, 0xD0, 0xFE, 0xFF, 0x40, 0x7E, 0x30, 0xA0};
    for (UINT page : {1252u, 936u}) {
        for (int trial = 0; trial < 4000; ++trial) {
            // Lengths run from 0 to 23, so empty text is tried too.
            std::string bytes(r.Next() % 24, '\0');
            for (char& c : bytes)
                c = static_cast<char>(r.Next() % 3 ? interesting[r.Next() % sizeof interesting]
                                                   : r.Next() & 0xFF);
            ExpectSameDecoding(page, bytes);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(CodePageTables, EveryUnitEncodesAsThroughIconv) {
    // Surrogates are not skipped here: alone, each must encode as iconv's path does.
    for (UINT page : {1252u, 936u})
        for (uint32_t u = 0; u < 0x10000; ++u) {
            ExpectSameEncoding(page, std::u16string(1, static_cast<char16_t>(u)), "?");
            if (::testing::Test::HasFatalFailure()) return;
        }
}

TEST(CodePageTables, MixedTextWithSurrogatesEncodesAsThroughIconv) {
    Random r{11};
    const char16_t interesting[] = {u'a',   0x00E9, 0x20AC, 0x4E2D, 0x6587, 0xD83D, 0xDE00,
                                    0xDBFF, 0xDC00, 0xFEFF, 0xFFFD, 0x0000, 0x0436, 0x3042};
    for (UINT page : {1252u, 936u}) {
        // The last fallback has two bytes, so a replacement longer than one byte is covered as
        // well.
        for (const std::string fallback : {"?", "*", "\xA1\xA1"}) {
            for (int trial = 0; trial < 2000; ++trial) {
                std::u16string text(r.Next() % 16, u'\0');
                for (char16_t& u : text)
                    u = r.Next() % 3 ? interesting[r.Next() % (sizeof interesting / 2)]
                                     : static_cast<char16_t>(r.Next());
                ExpectSameEncoding(page, text, fallback);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace
