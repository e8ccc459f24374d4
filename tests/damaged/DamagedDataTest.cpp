// Damaged data: every data file of every device folder truncated at many lengths (every length
// of its first kilobyte with LEXIVANT_DAMAGE_STRIDE=1) and with single bytes flipped. The program
// must start (or stop with its message when a dictionary cannot be opened), look a few words up,
// and end: never crash, hang or grow without bound.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "platform/Api.h"
#include "platform/Host.h"
#include "tests/support/FreshProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the bytes come back unchanged; a file that cannot be opened gives an
// empty vector.
std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

// Truncating first leaves no tail of a longer earlier version, and the stream closes on return, so
// the program started next sees the whole write.
void WriteAll(const fs::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

// A short session: type, move, tap a row, widen the view, swap direction and back, type again.
void RunSession(const fs::path& device) {
    // The program runs inside the test process, session after session, so the state left by the
    // previous one has to be cleared.
    StartFreshProgram();
    platform::SetModulePath((device / "Lexivant.exe").string());
    const std::vector<std::function<void()>> events = {
        [] { platform::TypeChar(u'a'); },
        [] { platform::TypeChar(u'b'); },
        [] { platform::PressKey(VK_DOWN); },
        [] { platform::PressKey(VK_RETURN); },
        [] { platform::PressKey(VK_NEXT); },
        [] {
            platform::StylusDown(40, 60);
            platform::StylusUp(40, 60);
        },
        [] {
            platform::StylusDown(90, 36);
            platform::StylusUp(90, 36);
        },
        [] {
            // The same tap is sent twice, the second undoing the first, so the events after it run
            // in the original direction.
            platform::StylusDown(10, 36);
            platform::StylusUp(10, 36);
        },
        [] {
            platform::StylusDown(10, 36);
            platform::StylusUp(10, 36);
        },
        [] {
            // One two-byte GB2312 letter, sent a byte at a time.
            platform::TypeChar(0xA7);
            platform::TypeChar(0xA1);
        },
        [] {
            platform::StylusDown(20, 250);
            platform::StylusUp(20, 250);
        },
        [] { platform::PressKey(VK_UP); },
    };
    size_t next = 0;
    // Each call plays one event and returns true; after the twelfth it returns false, which tells
    // the program that no input is left.
    platform::SetInputSource([&]() -> bool {
        if (next >= events.size()) return false;
        events[next++]();
        return true;
    });
    alarm(60);  // a hang ends the test with SIGALRM instead of stalling CI
    LexivantMain(platform::ProgramInstance(), SW_SHOW);
    // Cancels the pending alarm, so that it cannot fire while the next file is being prepared.
    alarm(0);
}

// Gives increasing lengths, each shorter than the file: steps of the stride up to 1024, then up to
// seven points spread over the rest. For 5000 bytes and a stride of 61 these are 0, 61, ... 976,
// then 1521, 2018 and so on to 4503. An empty file gives no lengths. The stride must not be 0, or
// the first loop would not advance.
std::vector<size_t> TruncationLengths(size_t size, size_t stride) {
    std::vector<size_t> lengths;
    for (size_t n = 0; n < size && n <= 1024; n += stride) lengths.push_back(n);
    for (size_t k = 1; k < 8; ++k) {
        size_t n = 1024 + (size > 1024 ? (size - 1024) * k / 8 : 0);
        // Drops repeats and points past the end. With 1025 bytes all seven points come to 1024,
        // which is added once, or not at all if the stride already reached it.
        if (n < size && (lengths.empty() || n > lengths.back())) lengths.push_back(n);
    }
    return lengths;
}

class DamagedData : public ::testing::TestWithParam<const char*> {};

// Damages one file at a time in a scratch copy, runs a whole session after each change, and
// restores the file before going on. Surviving is the main check: a crash or a hang ends the test
// process itself.
TEST_P(DamagedData, ProgramSurvivesTruncatedAndFlippedFiles) {
    fs::path source = fs::path(LEXIVANT_DEVICE_ROOT) / GetParam();
    if (!fs::exists(source / "Lexivant.dic")) GTEST_SKIP() << source << " is not built";
    const char* strideText = std::getenv("LEXIVANT_DAMAGE_STRIDE");
    const size_t stride = strideText && *strideText ? std::strtoul(strideText, nullptr, 10) : 61;

    TempDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::path device = fs::path(scratch.path()) / GetParam();
    fs::copy(source, device, fs::copy_options::recursive);

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(device)) {
        if (entry.is_regular_file() && entry.path().extension() != ".htm")
            files.push_back(entry.path());
    }
    ASSERT_FALSE(files.empty());

    // The fixed seed makes the sequence of random positions repeatable.
    std::mt19937 rng(12345);
    int runs = 0;
    for (const fs::path& file : files) {
        const std::vector<char> original = ReadAll(file);
        SCOPED_TRACE(file.filename().string());
        // Text that is not a number parses as 0, which becomes 1 here so that the list of lengths
        // can be built.
        for (size_t length : TruncationLengths(original.size(), stride ? stride : 1)) {
            WriteAll(file, original.data(), length);
            RunSession(device);
            ++runs;
        }
        // Flips stay within the first 1024 bytes. An empty file is skipped by the loop condition,
        // as flipSpan - 1 would wrap round.
        const size_t flipSpan = std::min<size_t>(original.size(), 1024);
        for (int flip = 0; flip < 16 && flipSpan > 0; ++flip) {
            std::vector<char> damaged = original;
            size_t at = std::uniform_int_distribution<size_t>(0, flipSpan - 1)(rng);
            // Sixteen flips go through the eight bit positions twice; flip 5 turns 0x41 into 0x61.
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (flip % 8)));
            WriteAll(file, damaged.data(), damaged.size());
            RunSession(device);
            ++runs;
        }
        WriteAll(file, original.data(), original.size());
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this peak in KiB, so the limit is 1 GiB. It covers the whole process so far,
    // including folders tested earlier in the same run.
    EXPECT_LT(usage.ru_maxrss, 1024L * 1024L) << "peak RSS in KiB after " << runs << " runs";
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, DamagedData,
                         ::testing::Values("english", "french", "japanese", "korean", "russian"));

}  // namespace
