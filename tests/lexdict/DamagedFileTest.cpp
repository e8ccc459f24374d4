// Damaged files through every subcommand: an answer or a clear error, never a crash or a hang
// (the runner kills the tool after 20 s, which shows as an exit code of 124).
#include <gtest/gtest.h>

#include "ToolRunner.h"

namespace {

// One damaged file, with a fragment that the error output of check must contain for it.
struct Damage {
    const char* name;
    std::string bytes;
    const char* checkSays;
};

// Each case starts from a copy of the same sound four-record dictionary, so one case's damage
// never carries into another.
std::vector<Damage> Damages() {
    RawDict sound;
    for (const char* w : {"apple", "bee", "cat", "dog"}) sound.records.push_back(Rec(w, "body"));
    std::string bytes = sound.Bytes();

    // Only the count is changed; the file still holds four records.
    RawDict huge = sound;
    huge.entryCount = 0xFFFFFFFFu;
    std::string pastEnd = bytes;
    // Slots are 4 bytes each after the header, so this overwrites slot 1, the one for "bee".
    RawDict::Put(pastEnd, kDictHeaderSize + 4, 0x7FFFFFF0u);
    RawDict unordered = sound;
    std::swap(unordered.records[1], unordered.records[2]);
    RawDict unclosed = sound;
    // The last record is the one left open, so no later record's closing can end it.
    unclosed.records.back() =
        "dog\x01"
        "no end";
    RawDict sameOffset;  // many slots into one unclosed region
    sameOffset.records.assign(2000, "");
    sameOffset.records.push_back(std::string(4000, 'q'));
    std::string same = sameOffset.Bytes();
    // The region is the file's last 4000 bytes. Slots 0 to 1999 are all pointed at its start, so
    // scanning it afresh for each would read about 8 million bytes.
    for (uint32_t i = 0; i < 2000; ++i)
        RawDict::Put(same, kDictHeaderSize + 4 * i, static_cast<uint32_t>(same.size() - 4000));
    return {
        {"truncated", bytes.substr(0, bytes.size() - 9), "no closing"},
        {"huge count", huge.Bytes(), "entryCount"},
        {"offset past the end", pastEnd, "past the end"},
        {"header only", bytes.substr(0, kDictHeaderSize), "entryCount"},
        {"shorter than a header", bytes.substr(0, 40), "fewer than the 88"},
        {"empty", "", "fewer than the 88"},
        {"out of order", unordered.Bytes(), "out of order"},
        {"unclosed", unclosed.Bytes(), "no closing"},
        {"shared unclosed region", same, "no closing"},
    };
}

TEST(DamagedFiles, EverySubcommandAnswersOrFailsClearly) {
    TempDir dir;
    for (const Damage& damage : Damages()) {
        std::string file = Quote(dir.Write("bad.dic", damage.bytes));
        ToolResult check = RunTool(dir, "check " + file);
        // check has to refuse every case, while lookup and dump below may also succeed with 0. A
        // timeout (124) or death by a signal (128 and up) fails either way.
        EXPECT_EQ(check.exitCode, 1) << damage.name;
        EXPECT_NE(check.err.find(damage.checkSays), std::string::npos)
            << damage.name << ": " << check.err;
        // "cat" is in the sound dictionary, "zzz" is not, and "a" only begins "apple"; hex 636174
        // spells "cat".
        for (const std::string& args :
             {"lookup " + file + " cat zzz a", "lookup " + file + " --hex 636174", "dump " + file,
              "dump --tsv " + file}) {
            ToolResult result = RunTool(dir, args);
            EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1)
                << damage.name << ": " << args << " gave " << result.exitCode;
            // A lookup that succeeds owes a line even for a key it does not find: three for the
            // plain form, one for --hex.
            if (args.rfind("lookup", 0) == 0 && result.exitCode == 0) {
                EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'),
                          args.find("--hex") != std::string::npos ? 1 : 3)
                    << damage.name << ": one line per key";
            }
        }
        // With keys on standard input, exit code 0 is required for every damage, even the empty
        // file.
        ToolResult piped = RunTool(dir, "lookup " + file + " --stdin", "cat\ndog\n");
        EXPECT_EQ(piped.exitCode, 0) << damage.name;
    }
}

}  // namespace
