#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PlatformFixture.h"
#include "platform/Surface.h"

namespace {

uint32_t Channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// Every channel value under every channel value at every coverage, against the plain formula;
// the three channels carry different values so a carry between them would show.
TEST(SurfaceBlend, MatchesTheRoundedPerChannelFormulaEverywhere) {
    long mismatches = 0;
    for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t colour = (c << 16) | ((c ^ 0x5A) << 8) | (255 - c);
        for (uint32_t d = 0; d < 256; ++d) {
            const uint32_t under = ((255 - d) << 16) | (d << 8) | (d ^ 0xA5);
            for (uint32_t a = 0; a < 256; ++a) {
                uint32_t expected = 0;
                for (int shift : {0, 8, 16}) {
                    const uint32_t v =
                        (Channel(colour, shift) * a + Channel(under, shift) * (255 - a) + 127) /
                        255;
                    expected |= v << shift;
                }
                if (platform::BlendPixel(under, colour, a) != expected && ++mismatches < 5)
                    ADD_FAILURE() << std::hex << "colour " << colour << " under " << under
                                  << " coverage " << std::dec << a;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Rows of every short length, with runs of 0 and 255 among partial coverage and pixels whose
// unused top byte is set: a row blend equals the pixel blend, and coverage 0 keeps the pixel.
TEST(SurfaceBlend, ARowBlendsAsItsPixelsDoOneByOne) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int trial = 0; trial < 2000; ++trial) {
        const size_t count = static_cast<size_t>(trial % 14);
        const uint32_t colour = next() & 0xFFFFFF;
        std::vector<uint8_t> coverage(count);
        std::vector<uint32_t> row(count + 2), expected;
        for (auto& a : coverage) {
            const uint32_t pick = next() % 4;
            a = static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : next() & 0xFF);
        }
        if (trial % 7 == 0) std::fill(coverage.begin(), coverage.end(), 0);
        if (trial % 7 == 1) std::fill(coverage.begin(), coverage.end(), 255);
        for (auto& p : row) p = next() | (trial % 3 == 0 ? 0xFF000000u : 0);
        expected = row;
        for (size_t i = 0; i < count; ++i)
            if (coverage[i] != 0)
                expected[i + 1] = platform::BlendPixel(row[i + 1], colour, coverage[i]);
        platform::BlendCoverageRow(row.data() + 1, coverage.data(), count, colour);
        ASSERT_EQ(row, expected) << "trial " << trial;
    }
}

TEST(SurfaceCopy, AMaskedRowTakesExactlyThePixelsWhoseMaskIsSet) {
    for (size_t count = 0; count <= 13; ++count) {
        std::vector<uint32_t> row(count + 2), source(count), expected;
        std::vector<uint8_t> mask(count);
        for (size_t i = 0; i < count; ++i) {
            source[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
            mask[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 0x80);
            if (count == 8) mask[i] = 0;   // a whole group clear
            if (count == 12) mask[i] = 1;  // whole groups set
        }
        for (size_t i = 0; i < row.size(); ++i) row[i] = 0x00ABCDEFu + static_cast<uint32_t>(i);
        expected = row;
        for (size_t i = 0; i < count; ++i)
            if (mask[i]) expected[i + 1] = source[i];
        platform::CopyMaskedRow(row.data() + 1, source.data(), mask.data(), count);
        ASSERT_EQ(row, expected) << "count " << count;
    }
}

// Runs of every short length and offset: the vector stores and the tail together cover exactly
// the run.
TEST(SurfaceFill, RunsOfEveryLengthStopAtTheirEnds) {
    for (uint32_t pixel : {0x000000u, 0xFFFFFFu, 0x123456u}) {
        for (size_t offset = 0; offset < 4; ++offset) {
            for (size_t count = 0; count <= 21; ++count) {
                std::vector<uint32_t> row(32, 0xABCDEF);
                platform::FillPixels(row.data() + offset, count, pixel);
                for (size_t i = 0; i < row.size(); ++i) {
                    const bool inside = i >= offset && i < offset + count;
                    ASSERT_EQ(row[i], inside ? pixel : 0xABCDEFu)
                        << "pixel " << pixel << " offset " << offset << " count " << count << " at "
                        << i;
                }
            }
        }
    }
}

TEST(SurfaceFill, PartialAndWholeRowsKeepTheirClip) {
    platform::Surface s(5, 3, 0x111111);
    s.Fill(RECT{1, 0, 4, 2}, RECT{0, 0, 100, 100}, 0x222222);
    s.Fill(RECT{-3, 2, 9, 9}, RECT{0, 0, 100, 100}, 0x333333);  // a whole row
    const std::vector<uint32_t> expected = {
        0x111111, 0x222222, 0x222222, 0x222222, 0x111111,  //
        0x111111, 0x222222, 0x222222, 0x222222, 0x111111,  //
        0x333333, 0x333333, 0x333333, 0x333333, 0x333333,
    };
    EXPECT_EQ(s.Pixels(), expected);
}

// Panes delete their bitmap after each paint and create one of the same size on the next: the
// recycled storage must not show the old picture.
TEST_F(PlatformTest, ANewBitmapStartsBlackEvenWhenItReusesAPaintedOnesStorage) {
    for (int round = 0; round < 3; ++round) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 90);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (POINT p : {POINT{0, 0}, POINT{119, 89}, POINT{60, 45}})
            EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(0, 0, 0)) << "round " << round;
        RECT all{0, 0, 120, 90};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

TEST(SurfaceMove, AMovedSurfaceTakesThePixelsAndLeavesAnEmptyOne) {
    platform::Surface a(200, 100, 0x445566);
    platform::Surface b(std::move(a));
    EXPECT_EQ(a.Width(), 0);
    EXPECT_TRUE(a.Pixels().empty());
    ASSERT_EQ(b.Width(), 200);
    EXPECT_EQ(b.Row(99)[199], 0x445566u);
    platform::Surface c(64, 64, 0);
    c = std::move(b);
    EXPECT_EQ(c.Height(), 100);
    EXPECT_EQ(c.Row(0)[0], 0x445566u);
}

}  // namespace
