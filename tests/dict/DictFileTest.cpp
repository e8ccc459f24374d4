/*
 * Writes small dictionary images to a temporary folder, opens them and checks what the reader
 * returns for headwords, records, searches, neighbours and expanded references. One reader serves
 * a whole test and may be opened several times, so each new image has to replace the one before
 * it. Many outputs hold a marker value before the call, which tells a stored result from an
 * untouched one. Damaged images and handles closed early must still give bounded answers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "RawDict.h"
#include "dict/DictFile.h"
#include "platform/FileApi.h"

namespace {

class DictFileTest : public ::testing::Test {
protected:
    // Opens a reader on the bytes of raw.
    void Open(const RawDict& raw) {
        path = dir.Write("d.dic", raw.Bytes());
        ASSERT_TRUE(dict.Open(Wide(path).c_str()));
    }
    // A sorted dictionary of n entries with headwords w00000, w00002, ... (even numbers).
    static RawDict Numbered(uint32_t n) {
        // Padding to five digits makes byte order equal number order. Even numbers leave the odd
        // ones free as keys that miss: w00011 falls between entry 5 (w00010) and entry 6 (w00012).
        RawDict raw;
        char word[16];
        for (uint32_t i = 0; i < n; ++i) {
            std::snprintf(word, sizeof(word), "w%05u", 2 * i);
            raw.records.push_back(Rec(word, "body" + std::to_string(i)));
        }
        // With n a multiple of the block size, a block starts at entry n, which is no real entry.
        // The extra slot gives that block a head of 31 bytes 0xFF, above all the w headwords.
        if (n % kDictBlockSize == 0) raw.slotN = Rec(std::string(31, '\xFF'));
        return raw;
    }
    TempDir dir;
    std::string path;
    DictFile dict;
};

TEST_F(DictFileTest, HeadwordsAreCutAtTheirSeparatorOr31Bytes) {
    RawDict raw;
    // The four headwords end in different ways: at a 0x02 pair with no 0x01 before it, at the
    // 31-byte limit, at 0x01, and at the end of the file.
    raw.records = {"ABD\x02\x02", Rec(std::string(40, 'L')), Rec("mid"), "tail"};
    raw.slotFlags = {0, 0, 0x80000000u};
    Open(raw);
    EXPECT_STREQ(dict.ReadHeadword(0), "ABD");
    EXPECT_EQ(std::string(dict.ReadHeadword(1)), std::string(31, 'L'));
    EXPECT_STREQ(dict.ReadHeadword(2), "mid") << "bit 31 of a slot is not part of the offset";
    EXPECT_STREQ(dict.ReadHeadword(3), "tail")
        << "a headword that meets the end of the file keeps its bytes";
    // Entry 4 is one past the last. The table has no slot for it; the first record's bytes begin
    // where that slot would lie.
    EXPECT_STREQ(dict.ReadHeadword(4), "");
    EXPECT_STREQ(dict.ReadHeadword(0xFFFFFFFFu), "");
}

TEST_F(DictFileTest, RecordsStopAtTheFirstPairOrTheLimit) {
    RawDict raw;
    // The literal is split after \x01 because a hex escape takes in all the hex digits that follow
    // it. The record has 10 + 1 + 16 + 2 = 29 bytes.
    std::string thirty =
        "abcdefghij\x01"
        "0123456789012345\x02\x02";
    raw.records = {thirty,
                   Rec("w",
                       "\x02"
                       "A\x02"
                       "B"),
                   Rec("v", "A") + "junk"};
    Open(raw);
    char buffer[64];
    std::memset(buffer, '#', sizeof(buffer));
    // The limit counts text bytes without the terminator: limit 10 writes ten bytes and a zero, so
    // a buffer needs limit + 1 bytes. That is why 63 goes with the 64-byte buffer below.
    ASSERT_TRUE(dict.ReadRecord(0, buffer, 10));
    EXPECT_EQ(std::string(buffer, 11), std::string("abcdefghij") + '\0');
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_TRUE(dict.ReadRecord(0, buffer, 0));
    EXPECT_EQ(buffer[0], '#') << "limit 0 stores nothing";
    ASSERT_TRUE(dict.ReadRecord(1, buffer, 63));
    EXPECT_EQ(std::string(buffer),
              "w\x01\x02"
              "A\x02"
              "B\x02\x02")
        << "0x02 alone does not close a record";
    // The closing pair is kept in the result, and the junk behind it is not copied.
    ASSERT_TRUE(dict.ReadRecord(2, buffer, 63));
    EXPECT_EQ(std::string(buffer),
              "v\x01"
              "A\x02\x02");
    EXPECT_FALSE(dict.ReadRecord(3, buffer, 63));
}

TEST_F(DictFileTest, SearchMissesStoreTheEntryBelowTheKey) {
    // Blocks start at entries 0, 500, 1000 and 1500, so the last one is only partly filled. Entry
    // i holds the number 2 * i, which puts w03000 at entry 1500.
    Open(Numbered(1600));
    uint32_t index = 99;
    EXPECT_FALSE(dict.FindNearest("a", &index));
    EXPECT_EQ(index, 0u) << "below every headword";
    EXPECT_FALSE(dict.FindNearest("z", &index));
    EXPECT_EQ(index, 1599u) << "above every headword";
    EXPECT_FALSE(dict.FindNearest("w00011", &index));
    EXPECT_EQ(index, 5u) << "between w00010 and w00012";
    char buffer[32] = "untouched";
    // A missed Lookup still stores the index and moves CurrentIndex, but it writes nothing to the
    // buffer.
    EXPECT_FALSE(dict.Lookup("w00011", buffer, 31, &index));
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(dict.CurrentIndex(), 5u);
    EXPECT_TRUE(dict.FindNearest("w03000", &index));
    EXPECT_EQ(index, 1500u) << "the first headword of block 3";
    ASSERT_TRUE(dict.Lookup("w00010", buffer, 31, &index));
    EXPECT_EQ(index, 5u);
    EXPECT_STREQ(buffer,
                 "w00010\x01"
                 "body5\x02\x02");
}

// The empty key sorts below every headword, so the block search narrows towards entry 0; only
// with a single entry is the end probe the empty headword of entry N.
TEST_F(DictFileTest, EmptyKeyMatchesEntryNOnlyWithOneEntry) {
    Open(Numbered(1));
    uint32_t index = 0;
    EXPECT_TRUE(dict.FindNearest("", &index));
    EXPECT_EQ(index, 1u);
    char buffer[16] = {};
    EXPECT_FALSE(dict.Lookup("", buffer, 15, &index)) << "entry N cannot be read";
    EXPECT_EQ(index, 1u);
    // Ten entries fit in one block, while 600 reach into a second, so the empty key is tried both
    // with and without a choice of blocks.
    for (uint32_t n : {10u, 600u}) {
        dict.Close();
        Open(Numbered(n));
        EXPECT_FALSE(dict.FindNearest("", &index));
        EXPECT_EQ(index, 0u);
    }
}

TEST_F(DictFileTest, NeighboursStopAtBothEnds) {
    Open(Numbered(3));
    char buffer[32];
    uint32_t index = 7;
    // At either end the call fails and stores the index it was given, replacing the 7.
    EXPECT_FALSE(dict.ReadPrevious(0, buffer, 31, &index));
    EXPECT_EQ(index, 0u);
    EXPECT_FALSE(dict.ReadNext(2, buffer, 31, &index));
    EXPECT_EQ(index, 2u);
    // One past 0xFFFFFFFF wraps to 0 in 32 bits, so the next entry is the first one.
    EXPECT_TRUE(dict.ReadNext(0xFFFFFFFFu, buffer, 31, &index));
    EXPECT_EQ(index, 0u);
    EXPECT_STREQ(buffer,
                 "w00000\x01"
                 "body0\x02\x02");
    EXPECT_TRUE(dict.ReadPrevious(2, buffer, 31, &index));
    EXPECT_EQ(index, 1u);
}

TEST_F(DictFileTest, ClosedReaderAnswersNothing) {
    uint32_t index = 42;
    char buffer[8] = "keep";
    EXPECT_FALSE(dict.Open(u"/nonexistent/dir/Lexivant.dic"));
    EXPECT_STREQ(dict.Signature(), "");
    EXPECT_FALSE(dict.FindNearest("a", &index));
    EXPECT_FALSE(dict.Lookup("a", buffer, 7, &index));
    // Unlike a miss in an open dictionary, a search on a closed reader leaves the caller's index
    // alone.
    EXPECT_EQ(index, 42u);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(dict.ReadBlockHeadword(0), nullptr);
    EXPECT_STREQ(dict.ReadHeadword(0), "");
    EXPECT_FALSE(dict.ReadRecord(0, buffer, 7));
    EXPECT_FALSE(dict.ReadNext(0, buffer, 7, &index));
    Open(Numbered(3));
    EXPECT_STREQ(dict.Signature(), "TAVIRONEC-Lexivant test");
    EXPECT_EQ(dict.ReadBlockHeadword(1), nullptr) << "B is 0";
    // The search writes straight into the reader's own current index. It becomes 1, the entry of
    // w00002, so the 0 read after Close can only come from the reset.
    dict.FindNearest("w00002", &dict.currentIndex);
    dict.Close();
    EXPECT_EQ(dict.CurrentIndex(), 0u);
    EXPECT_STREQ(dict.Signature(), "");
}

TEST_F(DictFileTest, DamagedFilesGiveAnswersWithinBounds) {
    RawDict huge = Numbered(3);
    huge.entryCount = 0xFFFFFFF0u;  // far more than the file holds
    Open(huge);
    // Taken from the count alone, the number of blocks would be 0xFFFFFFF0 / 500 = 8,589,934.
    EXPECT_LE(dict.blockCount, 1u) << "the block index is bounded by the file";
    uint32_t index = 0;
    EXPECT_FALSE(dict.FindNearest("w00003", &index));
    EXPECT_STREQ(dict.ReadHeadword(0xFFFFFFEFu), "");
    char buffer[16];
    // 0xFFFFFFEF is the last index the false count allows, so the call succeeds where entry N
    // would be refused; only the text is empty.
    EXPECT_TRUE(dict.ReadRecord(0xFFFFFFEFu, buffer, 15));
    EXPECT_STREQ(buffer, "") << "a slot past the end reads as an empty record";

    RawDict pastEnd;
    pastEnd.records = {Rec("a")};
    std::string bytes = pastEnd.Bytes();
    // Overwrites slot 0 with an offset far beyond the end. Bit 31 is clear, so the whole value
    // counts as the offset.
    RawDict::Put(bytes, kDictHeaderSize, 0x7FFFFF00u);
    path = dir.Write("past.dic", bytes);
    ASSERT_TRUE(dict.Open(Wide(path).c_str()));
    EXPECT_STREQ(dict.ReadHeadword(0), "");

    // Thirteen bytes end inside the signature, well before the entry count at byte 76, and the
    // count then reads as 0.
    path = dir.Write("short.dic", std::string("TAVIRONEC-Lex", 13));
    ASSERT_TRUE(dict.Open(Wide(path).c_str())) << "header reads are not verified";
    EXPECT_EQ(dict.header.entryCount, 0u);
    EXPECT_FALSE(dict.FindNearest("a", &index));

    // No zero byte ends this signature, so the reader has to cut it at 63 characters itself.
    std::string unterminated(200, 'S');
    path = dir.Write("sig.dic", unterminated);
    ASSERT_TRUE(dict.Open(Wide(path).c_str()));
    EXPECT_EQ(std::strlen(dict.Signature()), 63u);
}

// An entry count above 2^31 puts both ends of the last block's search above half the index range;
// their midpoint must not wrap, or the search runs back and forth for ever (found by fuzzing).
TEST_F(DictFileTest, SearchEndsWhateverTheEntryCount) {
    alarm(20);  // a hang fails here instead of stalling the run
    // With 0x80000001 entries, ends of 0x7FFFFFFF and 0x80000001 add up to 0x100000000, which is 0
    // in 32 bits.
    for (uint32_t count : {0x80000001u, 0xC1A8B20Du, 0xFFFFFFFFu}) {
        RawDict raw = Numbered(3);
        raw.entryCount = count;
        Open(raw);
        for (const char* key : {"", "a", "w00002", "w00003", "zzz", "\xff\xff"}) {
            uint32_t index = 0;
            dict.FindNearest(key, &index);
            EXPECT_LT(index, count) << key;
        }
    }
    // Cancels the timer; left running, it would kill whichever test of this process ran when it
    // expired.
    alarm(0);
}

// A handle closed under the reader (a fresh program started in-process) is refused by the
// platform, so every read through it comes back empty.
TEST_F(DictFileTest, HandleClosedUnderTheReaderReadsNothing) {
    Open(Numbered(600));
    ASSERT_STREQ(dict.ReadHeadword(599), "w01198");
    ResetFiles();
    EXPECT_STREQ(dict.ReadHeadword(599), "");
    // Block 1 exists by the counts kept in memory, so the answer is an empty string and not the
    // null pointer given for a block out of range.
    EXPECT_STREQ(dict.ReadBlockHeadword(1), "") << "no search has read the block heads yet";
    char buffer[16] = "keep";
    EXPECT_TRUE(dict.ReadRecord(3, buffer, 15));
    EXPECT_STREQ(buffer, "");
    uint32_t index = 42;
    EXPECT_FALSE(dict.FindNearest("w00010", &index));
    EXPECT_EQ(index, 599u) << "every headword reads empty, so the key sorts above them all";
}

// The limit applies to the input record and to the expanded text alike. The expected text
// "refused" stands for a call that returns false.
struct ExpandCase {
    uint32_t limit;
    std::string expected;
};

class ExpandReferencesTest : public DictFileTest,
                             public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(ExpandReferencesTest, ListsHeadwordsWithinTheLimit) {
    RawDict main;
    for (const char* w :
         {"a0", "a1", "a2", "a3", "a4", "doggie", "f", "g", "h", "cattle", "eelgrass"})
        main.records.push_back(Rec(w));
    // Not sorted; the expansion reads by number only. The record is 17 bytes.
    Open(main);
    // The numbers 9, 5 and 10, each four bytes with the lowest first, name cattle, doggie and
    // eelgrass. The explicit lengths 3 and 12 keep the zero bytes, at which a plain literal would
    // stop.
    std::string record =
        std::string("ab\x01", 3) + std::string("\x09\0\0\0\x05\0\0\0\x0a\0\0\0", 12) + "\x02\x02";
    const uint32_t limit = GetParam().limit;
    std::vector<char> in(limit + 1, 0);
    // Limit 16 drops the last of the 17 bytes, which leaves half a closing pair.
    std::memcpy(in.data(), record.data(), std::min<size_t>(record.size(), limit));
    std::vector<char> out(limit + 1, 0);
    bool expanded = dict.ExpandReferences(in.data(), out.data(), limit);
    if (GetParam().expected == "refused") {
        EXPECT_FALSE(expanded);
    } else {
        ASSERT_TRUE(expanded);
        EXPECT_EQ(std::string(out.data()), GetParam().expected);
    }
}

// The full text takes 3 + 7 + 7 + 9 = 26 bytes, so 64 holds it all. At 19 there is room for 17 + 1
// = 18; at 17 the first two lines fill the limit and eelgrass adds nothing, not even its newline.
INSTANTIATE_TEST_SUITE_P(Limits, ExpandReferencesTest,
                         ::testing::Values(ExpandCase{64,
                                                      "ab\x01"
                                                      "cattle\ndoggie\neelgrass\n"},
                                           // cut to the one byte that keeps the text at L - 1
                                           ExpandCase{19,
                                                      "ab\x01"
                                                      "cattle\ndoggie\ne"},
                                           ExpandCase{17,
                                                      "ab\x01"
                                                      "cattle\ndoggie\n"},
                                           // longer than the limit: no closing pair is read
                                           ExpandCase{16, "refused"}));

TEST_F(DictFileTest, ExpandReferencesRefusesOtherRecords) {
    Open(Numbered(20));
    char out[64] = {};
    // Number 3 is w00006; the second number is 65535, far above the 20 entries.
    std::string farNumber =
        std::string("zh\x01", 3) + std::string("\x03\0\0\0\xff\xff\0\0", 8) + "\x02\x02";
    ASSERT_TRUE(dict.ExpandReferences(farNumber.c_str(), out, 63));
    EXPECT_EQ(std::string(out),
              "zh\x01"
              "w00006\n\n")
        << "a number beyond N gives an empty line";
    EXPECT_FALSE(dict.ExpandReferences("no separator\x02\x02", out, 63));
    EXPECT_FALSE(dict.ExpandReferences("\x01\x05\0\0\0\x02\x02", out, 63)) << "empty headword";
    EXPECT_FALSE(dict.ExpandReferences(nullptr, out, 63));
}

}  // namespace
