/*
 * Runs the dictionary tool's build, lookup, dump and check commands on small sources in a
 * temporary folder and compares exit codes, messages and stored bytes. A source is written first,
 * the build leaves its path in the fixture, and later commands or a DictFile opened in the test
 * read that file back. Reading through DictFile checks the stored form directly, while dump and
 * lookup check what a user sees. Exit code 1 stands for refused data or a file that cannot be
 * used, and 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include "ToolRunner.h"
#include "dict/DictFile.h"

namespace {

// GoogleTest makes a new fixture for each test, so a test starts with its own folder and an empty
// out.
class LexDictTest : public ::testing::Test {
protected:
    // Builds a TSV source into a dictionary; returns the tool's result.
    ToolResult BuildTsv(const std::string& tsv, const std::string& extra = "") {
        std::string source = dir.Write("src.tsv", tsv);
        // The path is the same for each build in a test, so a later build replaces the earlier
        // file; anything needed from the old one must be read first.
        out = dir.path() + "/out.dic";
        // The options in extra go in unquoted, so one string can carry several of them. With this
        // signature, headwords are stored in cp1252 and bodies in gbk.
        return RunTool(dir, "build --source tsv --signature TAVIRONEC-Lexivant " + extra + " -o " +
                                Quote(out) + " " + Quote(source));
    }
    TempDir dir;
    std::string out;
};

TEST_F(LexDictTest, BuildsSortedFramedRecordsWithEscapes) {
    ToolResult built = BuildTsv("dog\t狗\ncat\t猫\\5mao\\x41\\t\\\\\ncafé\t咖啡\n\nbee\tb\\1c\n");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(out).c_str()));
    EXPECT_STREQ(dict.Signature(), "TAVIRONEC-Lexivant mark");  // gbk bodies mark CP1252 runs
    EXPECT_EQ(dict.header.entryCount, 4u);
    EXPECT_EQ(dict.header.listCount, 4u);
    // Counted in stored bytes: "café" takes 4 in cp1252, though 5 in the UTF-8 source.
    EXPECT_EQ(dict.header.maxHeadwordLength, 4u);
    char record[64];
    // The limit of 63 leaves one byte of the buffer for the zero at which std::string(record)
    // stops.
    ASSERT_TRUE(dict.ReadRecord(0, record, 63));
    // A record is the headword, 0x01, the body and the closing pair 0x02 0x02. The literal is
    // split because a hex escape takes in each hex digit that follows: "\x01b" would be the single
    // byte 0x1B.
    EXPECT_EQ(std::string(record),
              "bee\x01"
              "b\x01"
              "c\x02\x02");
    ASSERT_TRUE(dict.ReadRecord(1, record, 63));
    EXPECT_EQ(std::string(record), "caf\xe9\x01\xbf\xa7\xb7\xc8\x02\x02")
        << "cp1252 headword, gbk body";
    ASSERT_TRUE(dict.ReadRecord(2, record, 63));
    EXPECT_EQ(std::string(record),
              "cat\x01\xc3\xa8\x05mao"
              "A\t\\\x02\x02");
    EXPECT_STREQ(dict.ReadHeadword(3), "dog");
    EXPECT_EQ(RunTool(dir, "check " + Quote(out)).exitCode, 0);
}

TEST_F(LexDictTest, RefusesWhatTheFormatCannotHoldNamingTheLine) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // These inputs would break the record's framing or cannot be stored. A pair 0x02 0x02 inside a
    // body looks like the end of the record, and a body ending in 0x02 would make three in a row,
    // so that the first pair starts one byte too early. A 0x01 in a headword would look like the
    // separator before the body.
    const Case cases[] = {
        {"a\tx\\2\\2y", "0x02 0x02"},   {"a\tx\\x00", "zero byte"},
        {"猫\tx", "cannot be encoded"}, {"a x", "no tab"},
        {"a\tx\\q", "unknown escape"},  {"\tx", "empty headword"},
        {"a\\1b\tx", "control byte"},   {"a\tx\\2", "ends in 0x02"},
        {"a\tx\\", "backslash ends"},
    };
    for (const Case& c : cases) {
        ToolResult built = BuildTsv("fine\tok\n" + c.line + "\n");
        EXPECT_EQ(built.exitCode, 1) << c.line;
        EXPECT_NE(built.err.find("src.tsv:2:"), std::string::npos) << c.line << ": " << built.err;
        EXPECT_NE(built.err.find(c.reason), std::string::npos) << c.line << ": " << built.err;
        // No build in this test succeeds, so a file found here could only come from a refused
        // source.
        EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written for a refused source";
    }
}

TEST_F(LexDictTest, LookupPrintsTheSearchResultPerKey) {
    ASSERT_EQ(BuildTsv("b\tone\nd\ttwo\nd\tthree\nf\tfour\n").exitCode, 0);
    ToolResult found = RunTool(dir, "lookup " + Quote(out) + " d a e z f");
    ASSERT_EQ(found.exitCode, 0) << found.err;
    // The first line is checked apart from the rest because the search may land on either of the
    // two equal headwords, entry 1 or 2.
    std::string d = found.out.substr(0, found.out.find('\n'));
    EXPECT_TRUE(d == "index=1 exact=1 headword=64" || d == "index=2 exact=1 headword=64")
        << "equal headwords are kept: " << d;
    // An inexact search gives the last entry that sorts before the key, or entry 0 if there is
    // none. So "a" gives "b" at 0, "e" gives the second "d" at 2, and "z" gives "f" at 3. The
    // headword is printed as hex bytes.
    EXPECT_EQ(found.out.substr(found.out.find('\n') + 1),
              "index=0 exact=0 headword=62\n"
              "index=2 exact=0 headword=64\n"
              "index=3 exact=0 headword=66\n"
              "index=3 exact=1 headword=66\n");
    ToolResult hex = RunTool(dir, "lookup " + Quote(out) + " --hex 66 63");
    EXPECT_EQ(hex.out, "index=3 exact=1 headword=66\nindex=0 exact=0 headword=62\n");
    // With --stdin an exact match is followed by its body and a blank line, while an inexact one
    // prints only the result line, as "c" shows.
    ToolResult piped = RunTool(dir, "lookup " + Quote(out) + " --stdin", "f\nc\n");
    EXPECT_EQ(piped.out, "index=3 exact=1 headword=66\nfour\n\nindex=0 exact=0 headword=62\n");
    EXPECT_EQ(RunTool(dir, "lookup " + Quote(out) + " --text f c").out, piped.out)
        << "--text: arguments print as --stdin";
    // Half a byte of hex is a malformed argument and gives 2; a well-formed key that the headword
    // encoding lacks gives 1.
    EXPECT_EQ(RunTool(dir, "lookup " + Quote(out) + " --hex 6").exitCode, 2);
    EXPECT_EQ(RunTool(dir, "lookup " + Quote(out) + " 猫").exitCode, 1) << "not in cp1252";
}

TEST_F(LexDictTest, MultiplesOf500GetASlotNAfterEveryKey) {
    std::string tsv;
    // Starting at 1000 keeps the numbers four digits long, so byte order equals number order and
    // entry i is the headword w(1000 + i).
    for (int i = 0; i < 500; ++i) tsv += "w" + std::to_string(1000 + i) + "\tbody\n";
    ASSERT_EQ(BuildTsv(tsv).exitCode, 0);
    EXPECT_EQ(RunTool(dir, "check " + Quote(out)).exitCode, 0);
    // "zzz" sorts after every headword and must still land on the last entry, 499, which is the
    // edge case when the count is an exact multiple of 500.
    EXPECT_EQ(RunTool(dir, "lookup " + Quote(out) + " zzz w1499 w1000").out,
              "index=499 exact=0 headword=7731343939\n"
              "index=499 exact=1 headword=7731343939\n"
              "index=0 exact=1 headword=7731303030\n");
}

TEST_F(LexDictTest, DumpShowsHeaderEntriesAndATabFileThatRebuildsTheFile) {
    // Tabs, line feeds and backslashes in headwords are escaped as in bodies.
    const std::string source = "a\\tb\\nc\\\\d\tx\\ty\\\\z\ncat\t猫\\5māo\ndog\tx\\3y\\n\\x81\n";
    ASSERT_EQ(BuildTsv(source).exitCode, 0);
    ToolResult dump = RunTool(dir, "dump " + Quote(out));
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("entryCount: 3\n"), std::string::npos);
    // An entry line holds the index, the headword and then the whole record, with the separator
    // and the closing pair shown as \1 and \2\2.
    EXPECT_NE(dump.out.find("0\ta\\tb\\nc\\\\d\ta\\tb\\nc\\\\d\\1x\\ty\\\\z\\2\\2\n"),
              std::string::npos)
        << dump.out;
    EXPECT_NE(dump.out.find("1\tcat\tcat\\1猫\\5māo\\2\\2\n"), std::string::npos) << dump.out;
    const std::string tsv = RunTool(dir, "dump --tsv " + Quote(out)).out;
    EXPECT_EQ(tsv, source);
    // Read before the next build, which writes to the same path.
    const std::string first = Slurp(out);
    ASSERT_EQ(BuildTsv(tsv).exitCode, 0);
    EXPECT_EQ(Slurp(out), first);
}

TEST_F(LexDictTest, ReferenceListsPointIntoTheMainDictionary) {
    std::string tsv;
    // 520 entries, so that entry 514 exists. Its number is 0x0202, which stored low byte first
    // contains the pair that closes a record.
    for (int i = 0; i < 520; ++i) tsv += "w" + std::to_string(1000 + i) + "\tbody\n";
    std::string mainTsv = dir.Write("main.tsv", tsv);
    std::string main = dir.path() + "/main.dic";
    ASSERT_EQ(
        RunTool(dir, "build --source tsv --signature TAVIRONRC-Lexivant --encoding cp1252 -o " +
                         Quote(main) + " " + Quote(mainTsv))
            .exitCode,
        0);
    // main's headword encoding comes from its signature (R: gbk), which holds ASCII as is.
    std::string refs = dir.Write("refs.tsv", "狗\tw1005|w1514|w1002\n猫\tw1001\n");
    std::string rev = dir.path() + "/rev.dic";
    ToolResult built =
        RunTool(dir, "build --source refs --main " + Quote(main) +
                         " --signature TAVIRONCR-Lexivant -o " + Quote(rev) + " " + Quote(refs));
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_NE(built.err.find("refs.tsv:1: warning: entry 514"), std::string::npos)
        << "514 is 02 02 00 00: " << built.err;
    DictFile reverse, forward;
    ASSERT_TRUE(reverse.Open(Wide(rev).c_str()));
    ASSERT_TRUE(forward.Open(Wide(main).c_str()));
    // Entry numbers take four bytes, so 5 is stored as 05 00 00 00. Such a record contains zeros
    // and cannot be compared as a C string, which is why only the expanded text is checked.
    char record[64] = {}, text[64] = {};
    uint32_t index = 0;
    ASSERT_TRUE(reverse.Lookup("\xb9\xb7", record, 63, &index));
    ASSERT_TRUE(forward.ExpandReferences(record, text, 63));
    // The references come out in source order, not sorted, and w1514, the one warned about, is
    // missing from the list.
    EXPECT_EQ(std::string(text),
              "\xb9\xb7\x01"
              "w1005\nw1002\n");

    // A word that is not a headword of the main dictionary fails the whole build; the nearest
    // entry is not taken in its place.
    refs = dir.Write("refs.tsv", "狗\tw1005\n猫\tnothing\n");
    built = RunTool(dir, "build --source refs --main " + Quote(main) +
                             " --signature X --encoding gbk -o " + Quote(rev) + " " + Quote(refs));
    EXPECT_EQ(built.exitCode, 1);
    EXPECT_NE(built.err.find("refs.tsv:2:"), std::string::npos) << built.err;
}

// Hangul and kana bodies for the glyph fonts: built in EUC-KR or Shift_JIS, refused when a
// character has no code there, and read back by dump and lookup with the same option.
TEST_F(LexDictTest, BodiesInEucKrAndShiftJis) {
    struct Case {
        std::string encoding;
        std::string body;     // UTF-8 source
        std::string bytes;    // the stored body
        std::string outside;  // a character the encoding lacks
    };
    const Case cases[] = {
        {"euckr", "고양이 (goyangi)\\5개", "\xb0\xed\xbe\xe7\xc0\xcc (goyangi)\x05\xb0\xb3", "们"},
        {"sjis", "ねこ", "\x82\xcb\x82\xb1", "가"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        std::string source = dir.Write("src.tsv", "猫\t" + c.body + "\n");
        out = dir.path() + "/" + c.encoding + ".dic";
        std::string options = "--signature X --encoding gbk --body-encoding " + c.encoding;
        ToolResult built = RunTool(
            dir, "build --source tsv " + options + " -o " + Quote(out) + " " + Quote(source));
        ASSERT_EQ(built.exitCode, 0) << built.err;
        DictFile dict;
        ASSERT_TRUE(dict.Open(Wide(out).c_str()));
        char record[64] = {};
        ASSERT_TRUE(dict.ReadRecord(0, record, 63));
        // Only the body changes its encoding; the headword 猫 is still stored as gbk, C3 A8.
        EXPECT_EQ(std::string(record), "\xc3\xa8\x01" + c.bytes + "\x02\x02");

        ToolResult dump = RunTool(
            dir, "dump --tsv --encoding gbk --body-encoding " + c.encoding + " " + Quote(out));
        EXPECT_EQ(dump.out, "猫\t" + c.body + "\n") << dump.err;
        std::string shown = c.body;
        // Lookup prints the 0x05 mark as a line break. One replacement is enough because no body
        // in the cases has more than one mark.
        if (size_t mark = shown.find("\\5"); mark != std::string::npos)
            shown.replace(mark, 2, "\n");
        ToolResult looked = RunTool(
            dir, "lookup " + Quote(out) + " --stdin --encoding gbk --body-encoding " + c.encoding,
            "猫\n");
        EXPECT_EQ(looked.out, "index=0 exact=1 headword=c3a8\n" + shown + "\n\n") << looked.err;

        // The first line has just been built without error, so only the second can cause the
        // refusal.
        std::string bad = dir.Write("bad.tsv", "猫\t" + c.body + "\n狗\t" + c.outside + "\n");
        // A path not used before, so that the dictionary built above cannot be taken for output of
        // the refused run.
        std::string refusedOut = dir.path() + "/refused.dic";
        ToolResult refused = RunTool(
            dir, "build --source tsv " + options + " -o " + Quote(refusedOut) + " " + Quote(bad));
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("bad.tsv:2: body: \"" + c.outside + "\" cannot be encoded in " +
                                   c.encoding),
                  std::string::npos)
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(refusedOut));
    }
    EXPECT_NE(RunTool(dir, "build --help").out.find("euckr gives hangul bodies"),
              std::string::npos);
}

TEST_F(LexDictTest, UsageErrorsExitWith2AndHelpWith0) {
    // None of the files named here exist, yet the result must be 2: the command line is judged
    // before a file is opened. The missing dictionary at the end of the test, named in a correct
    // command, gives 1.
    for (const char* args :
         {"", "frobnicate", "build -o x.dic", "build --source tsv --signature S", "lookup",
          "lookup x.dic", "dump", "check", "check a b", "lookup x.dic --encoding latin9 k",
          "lookup x.dic --body-encoding latin9 k", "dump x.dic --body-encoding latin9",
          "build --source tsv --signature S --body-encoding latin9 -o x.dic s.tsv"}) {
        EXPECT_EQ(RunTool(dir, args).exitCode, 2) << args;
    }
    for (const char* command : {"build", "lookup", "dump", "check"}) {
        ToolResult help = RunTool(dir, std::string(command) + " --help");
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find("usage: lexivant-dict " + std::string(command)), std::string::npos)
            << command;
    }
    EXPECT_EQ(RunTool(dir, "lookup " + Quote(dir.path() + "/missing.dic") + " k").exitCode, 1);
}

}  // namespace

// The same entries built in byte order and in the folded order: every headword is found by its
// own bytes in both, a folded file finds the fold-equal forms, and check holds each file to its
// own order.
TEST_F(LexDictTest, FoldedAndByteOrderedFilesFindEveryHeadwordExactly) {
    // "\xA9" and "cole" are separate literals because c is a hex digit and would be drawn into the
    // escape.
    const std::string tsv =
        "china\tporcelain\nChina\tcountry\n\xC3\xA9"
        "cole\tschool\nEcole\tname\necole\tsic\n"
        "Monday\tday\n\xC5\x93uf\tegg\noeuvre\twork\n1,2-dimer\tchem\nzebra\tanimal\n";
    // The same words in cp1252, the form in which they are stored and searched: é is E9 and œ is
    // 9C.
    const std::vector<std::string> headwords = {"china",
                                                "China",
                                                "\xE9"
                                                "cole",
                                                "Ecole",
                                                "ecole",
                                                "Monday",
                                                "\x9C"
                                                "uf",
                                                "oeuvre",
                                                "1,2-dimer",
                                                "zebra"};
    // The folded build must come last, because the checks after the loop open the file it leaves
    // in out.
    for (const char* order : {"", "--fold"}) {
        SCOPED_TRACE(order);
        ASSERT_EQ(BuildTsv(tsv, order).exitCode, 0);
        EXPECT_EQ(RunTool(dir, "check " + Quote(out)).exitCode, 0);
        DictFile dict;
        ASSERT_TRUE(dict.Open(Wide(out).c_str()));
        for (const std::string& word : headwords) {
            uint32_t index = 0;
            ASSERT_TRUE(dict.FindNearest(word.c_str(), &index)) << word;
            // In the folded file "china" and "China" compare equal, as do the three forms of
            // "école", so the search must prefer the entry with the same bytes within such a run.
            EXPECT_EQ(std::string(dict.ReadHeadword(index)), word);
        }
    }
    // Folded: "monday", "oeuf" and "ECOLE" land on their words; digits come after the letters.
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(out).c_str()));
    EXPECT_NE(std::string(dict.Signature()).find(" fold=cp1252"), std::string::npos);
    uint32_t index = 0;
    ASSERT_TRUE(dict.FindNearest("monday", &index));
    EXPECT_STREQ(dict.ReadHeadword(index), "Monday");
    ASSERT_TRUE(dict.FindNearest("oeuf", &index));
    // Folding spells œ as "oe", so "oeuf" equals this entry, which stands before "oeuvre" because
    // f comes before v.
    EXPECT_EQ(std::string(dict.ReadHeadword(index)),
              "\x9C"
              "uf")
        << "oeuf and oeuvre";
    ASSERT_TRUE(dict.FindNearest("ECOLE", &index));
    EXPECT_STREQ(dict.ReadHeadword(index), "Ecole") << "no exact bytes: the first of the run";
    EXPECT_STREQ(dict.ReadHeadword(dict.header.entryCount - 1), "1,2-dimer");

    // A byte-ordered file's order is not a folded file's: check names the entries out of order.
    RawDict raw;
    raw.signature = "TAVIRONEC-Lexivant fold=cp1252";
    // Written by hand, because the builder would sort the records. In the folded order "apple"
    // before "Banana" is right and "Banana" before "apricot" is wrong, hence entries 1 and 2. A
    // check by bytes would already complain about entries 0 and 1, since "B" is 0x42 and "a" is
    // 0x61.
    raw.records = {Rec("apple"), Rec("Banana"), Rec("apricot")};
    std::string mixed = dir.Write("mixed.dic", raw.Bytes());
    ToolResult checked = RunTool(dir, "check " + Quote(mixed));
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.err.find("entries 1 and 2 are out of order"), std::string::npos)
        << checked.err;
}

TEST_F(LexDictTest, FoldingNeedsWesternOrCyrillicHeadwords) {
    // The source is plain ASCII, so the refusal comes from the headword encoding that the
    // signature implies and not from the text. It counts as a usage error.
    ToolResult built =
        RunTool(dir, "build --source tsv --signature TAVIRONJC-Lexivant --fold -o " +
                         Quote(dir.path() + "/j.dic") + " " + Quote(dir.Write("j.tsv", "a\tb\n")));
    EXPECT_EQ(built.exitCode, 2);
    EXPECT_NE(built.err.find("--fold"), std::string::npos) << built.err;
}
