// check and dump read a file where it lies, in bounded memory whatever its size; dump --tsv of a
// file built from TSV builds the same file again, for the shipped dictionaries and for a
// generated source full of the bytes that need escapes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <vector>

#include "ToolRunner.h"

namespace {

namespace fs = std::filesystem;

std::string Signature(const std::string& file) {
    const std::string head = Slurp(file).substr(0, 64);
    return head.substr(0, head.find('\0'));
}

// dump --tsv, then build from it with the file's own signature and encodings; the bytes built.
std::string Rebuilt(const TempDir& dir, const std::string& file, const std::string& encodings,
                    std::string* errors) {
    ToolResult dump = RunTool(dir, "dump --tsv " + encodings + " " + Quote(file));
    const std::string tsv = dir.Write("rebuilt.tsv", dump.out);
    const std::string out = dir.File("rebuilt.dic");
    fs::remove(out);
    ToolResult built = RunTool(dir, "build --source tsv --signature " + Quote(Signature(file)) +
                                        " " + encodings + " -o " + Quote(out) + " " + Quote(tsv));
    *errors = dump.err + built.err;
    return Slurp(out);
}

TEST(DumpRoundTrip, EveryShippedFileBuiltFromTsvRebuildsFromItsDump) {
    const struct {
        const char* file;
        const char* encodings;  // as the build gave them
    } files[] = {
        {"french/Lexivant.dic", "--encoding cp1252 --body-encoding gbk"},
        {"french/CnLexivant.dic", "--encoding gbk --body-encoding cp1252"},
        {"japanese/Lexivant.dic", "--encoding sjis --body-encoding gbk"},
        {"japanese/CnLexivant.dic", "--encoding gbk --body-encoding gbk"},
        {"japanese/japanese.ime", "--encoding cp1252 --body-encoding gbk"},
        {"korean/Lexivant.dic", "--encoding euckr --body-encoding gbk"},
        {"korean/CnLexivant.dic", "--encoding gbk --body-encoding euckr"},
        {"korean/korean.ime", "--encoding cp1252 --body-encoding gbk"},
        {"russian/Lexivant.dic", "--encoding gbk --body-encoding gbk"},
        {"russian/rus_wrul.dic", "--encoding gbk --body-encoding gbk"},
    };
    TempDir dir;
    int found = 0;
    for (const auto& f : files) {
        const std::string file = std::string(LEXIVANT_DEVICE_ROOT) + "/" + f.file;
        if (!fs::exists(file)) continue;
        ++found;
        std::string errors;
        EXPECT_TRUE(Rebuilt(dir, file, f.encodings, &errors) == Slurp(file))
            << f.file << " does not rebuild from its dump: " << errors;
    }
    if (found == 0) GTEST_SKIP() << "no device folder has been built";
}

// One field of random text in an encoding: letters, characters of the encoding, every escape.
std::string RandomField(std::mt19937& rng, bool headword, bool western) {
    static const std::vector<std::string> kCommon = {
        "a",     "Z",     "\\t",   "\\n",   "\\\\",  " ",   "#",   "\\x81", "\\xff",
        "\\x7f", "\\x1f", "\\x0d", "\\x5c", "\\x06", "\\5", "\\3", "\\4",   "\\1"};
    static const std::vector<std::string> kWestern = {"é", "œ", "ÿ", "€", "Ä"};
    static const std::vector<std::string> kChinese = {"中", "猫", "é", "の"};
    const std::vector<std::string>& own = western ? kWestern : kChinese;
    std::string out;
    const int length = std::uniform_int_distribution<int>(1, headword ? 40 : 30)(rng);
    for (int i = 0; i < length; ++i) {
        const size_t pick =
            std::uniform_int_distribution<size_t>(0, kCommon.size() + own.size() - 1)(rng);
        std::string piece = pick < kCommon.size() ? kCommon[pick] : own[pick - kCommon.size()];
        // A headword holds no byte 0x00 to 0x05; the rest is refused as it should be.
        if (headword && piece.size() == 2 && piece[0] == '\\' && piece[1] >= '1' && piece[1] <= '5')
            piece = "b";
        out += piece;
    }
    return out;
}

TEST(DumpRoundTrip, AGeneratedSourceOfEveryEscapeRebuildsFromItsDump) {
    TempDir dir;
    for (const bool westernHeadwords : {true, false}) {
        const std::string encodings = westernHeadwords ? "--encoding cp1252 --body-encoding gbk"
                                                       : "--encoding gbk --body-encoding cp1252";
        SCOPED_TRACE(encodings);
        std::mt19937 rng(20240518);
        std::string source;
        for (int line = 0; line < 1200; ++line)
            source += RandomField(rng, true, westernHeadwords) + "\t" +
                      RandomField(rng, false, !westernHeadwords) + "\n";
        const std::string tsv = dir.Write("generated.tsv", source);
        const std::string file = dir.File("generated.dic");
        ToolResult built = RunTool(dir, "build --source tsv --signature TAVIRONEC-Lexivant " +
                                            encodings + " -o " + Quote(file) + " " + Quote(tsv));
        ASSERT_EQ(built.exitCode, 0) << built.err;
        ASSERT_EQ(RunTool(dir, "check " + Quote(file)).exitCode, 0);
        std::string errors;
        EXPECT_TRUE(Rebuilt(dir, file, encodings, &errors) == Slurp(file)) << errors;
    }
}

TEST(StreamedReading, CheckAndDumpStayInBoundedMemoryOnAHugeFile) {
    TempDir dir;
    RawDict dict;
    for (const char* w : {"apple", "bee", "cat"}) dict.records.push_back(Rec(w, "body"));
    std::string bytes = dict.Bytes();
    RawDict::Put(bytes, 68, 5);
    const std::string file = dir.Write("huge.dic", bytes);
    // 2 GB the file system keeps as a hole after the records: the file is sound, only large.
    ASSERT_EQ(truncate(file.c_str(), 2LL << 30), 0);
    for (const std::string command : {"check ", "dump ", "dump --tsv "}) {
        ToolResult result = RunTool(dir, command + Quote(file));
        EXPECT_EQ(result.exitCode, 0) << command << result.err;
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 64L * 1024) << "KiB at most of any run";

    // Not a file to read: refused at once with its reason.
    for (const std::string command : {"check /dev/zero", "dump /dev/zero"}) {
        ToolResult result = RunTool(dir, command);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.err, "/dev/zero: cannot open: not a regular file\n") << command;
    }
}

TEST(StreamedReading, SlotsIntoOneLongRecordAreNotEachScannedToItsEnd) {
    // 20,000 slots at successive bytes of one 4 MB record: scanned once, not 20,000 times.
    const uint32_t entries = 20000;
    const std::string body(4 << 20, 'q');
    std::string bytes(kDictHeaderSize + 4 * entries, '\0');
    const std::string signature = "TAVIRONEC-Lexivant long";
    bytes.replace(0, signature.size(), signature);
    const uint32_t start = static_cast<uint32_t>(bytes.size());
    for (uint32_t i = 0; i < entries; ++i) RawDict::Put(bytes, kDictHeaderSize + 4 * i, start + i);
    RawDict::Put(bytes, 68, static_cast<uint32_t>(body.size()));
    RawDict::Put(bytes, 76, entries);
    RawDict::Put(bytes, 84, entries);
    for (char c : body + "\x01x\x02\x02")
        bytes += static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
    TempDir dir;
    const std::string file = dir.Write("long.dic", bytes);
    ToolResult check = RunTool(dir, "check " + Quote(file));  // the runner allows 20 s
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

}  // namespace
