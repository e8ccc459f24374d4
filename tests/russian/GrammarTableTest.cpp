#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "russian/GrammarTable.h"
#include "tests/support/TempDir.h"

namespace {

// One 28-byte record: the text, then zero bytes (or spaces) to the end.
std::string Record(const std::string& text, char fill = '\0') {
    std::string record = text.substr(0, 28);
    record.resize(28, fill);
    return record;
}

std::string Header(const std::string& count) {
    return Record("[GRAMMAR-NUMS] " + count, ' ');
}

const std::string kMasculine = "\xD1\xF4\xD0\xD4";  // 阳性
const std::string kFeminine = "\xD2\xF5\xD0\xD4";   // 阴性

class GrammarTableTest : public ::testing::Test {
protected:
    bool Load(const std::string& bytes) {
        dir.Write("Gramtabl.dic", bytes);
        return table.Load(dir.WidePath("Gramtabl.dic").c_str());
    }
    std::string Describe(const char* codes) { return table.Describe(codes); }

    TempDir dir;
    GrammarTable table;
};

}  // namespace

TEST_F(GrammarTableTest, LoadsTheHeaderCountAndTheEntries) {
    ASSERT_TRUE(Load(Header("2") + Record("m " + kMasculine) + Record("f " + kFeminine)));
    EXPECT_EQ(table.loaded, 1);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.Find("m"), 0);
    EXPECT_EQ(table.Find("f"), 1);
    EXPECT_EQ(table.Find("n"), -1);
    EXPECT_EQ(table.Find(""), -1);
    EXPECT_EQ(table.Find(nullptr), -1);
    EXPECT_EQ(Describe("m,f"), kMasculine + "," + kFeminine);
}

TEST_F(GrammarTableTest, DescribesUpToThreeCodesAndStopsAtAnUnknownOne) {
    ASSERT_TRUE(Load(Header("3") + Record("m   " + kMasculine + " extra") +
                     Record("f " + kFeminine) + Record("bare")));
    struct Case {
        const char* codes;
        std::string text;
    };
    const Case cases[] = {
        {"m", kMasculine},  // only the description's first token is kept
        {"m,f,m,f", kMasculine + "," + kFeminine + "," + kMasculine},
        {"m,x,f", kMasculine + ","},
        {"x,m", ""},
        {"bare,m", "," + kMasculine},  // a code without description gives only its comma
        {"m,bare", kMasculine + ","},
        {"", ""},
        {"m,", kMasculine},  // a trailing comma makes no empty code
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.codes), c.text) << c.codes;
    EXPECT_EQ(table.Describe(nullptr), std::string());
}

TEST_F(GrammarTableTest, ADescriptionNeverExceeds39Bytes) {
    std::string longText(26, '\xB0');
    ASSERT_TRUE(Load(Header("3") + Record("a " + longText) + Record("b " + longText) +
                     Record("c " + longText)));
    std::string text = Describe("a,b,c");
    EXPECT_EQ(text, longText + "," + longText.substr(0, 12));
    EXPECT_EQ(text.size(), 39u);
}

TEST_F(GrammarTableTest, RefusesFilesWithoutTheHeader) {
    GrammarTable fresh;
    EXPECT_FALSE(fresh.Load(dir.WidePath("absent.dic").c_str()));
    EXPECT_FALSE(fresh.Load(u""));
    EXPECT_FALSE(fresh.Load(nullptr));
    EXPECT_FALSE(Load(Record("[GRAMMAR] 2") + Record("m " + kMasculine)));
    EXPECT_FALSE(Load(Record(" [GRAMMAR-NUMS] 1") + Record("m " + kMasculine)));
    EXPECT_FALSE(Load(""));
    EXPECT_EQ(table.loaded, 0);
    EXPECT_EQ(Describe("m"), "");
    EXPECT_EQ(table.Find("m"), -1);
}

TEST_F(GrammarTableTest, DamagedTablesLoadWithoutHarm) {
    // A count far beyond the file: the entries are the records that are there.
    ASSERT_TRUE(Load(Header("2000000000") + Record("m " + kMasculine)));
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(Describe("m"), kMasculine);
    // A last record cut short still gives its code.
    ASSERT_TRUE(Load(Header("5") + Record("m " + kMasculine) + "f " + kFeminine.substr(0, 2)));
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(Describe("m,f"), kMasculine + "," + kFeminine.substr(0, 2));
    // Zero and negative counts give a loaded, empty table; so does a header alone.
    for (const char* count : {"0", "-3", "x"}) {
        ASSERT_TRUE(Load(Header(count) + Record("m " + kMasculine))) << count;
        EXPECT_EQ(table.count, 0);
        EXPECT_EQ(Describe("m"), "");
    }
    ASSERT_TRUE(Load(Record("[GRAMMAR-NUMS] 4")));
    EXPECT_EQ(table.count, 0);
    // A record of zeros has an empty code, which nothing finds.
    ASSERT_TRUE(Load(Header("2") + Record("") + Record("m " + kMasculine)));
    EXPECT_EQ(table.Find("m"), 1);
    EXPECT_EQ(Describe("m"), kMasculine);
}

TEST_F(GrammarTableTest, ReloadingReplacesTheEntries) {
    ASSERT_TRUE(Load(Header("1") + Record("m " + kMasculine)));
    ASSERT_TRUE(Load(Header("1") + Record("f " + kFeminine)));
    EXPECT_EQ(table.Find("m"), -1);
    EXPECT_EQ(Describe("f"), kFeminine);
}

TEST_F(GrammarTableTest, ASparseHugeFileCostsNoMoreThanTheTablesOwnLimit) {
    // 2 GB that the file system holds as a hole: the claim and the size both pass the limit.
    dir.Write("Gramtabl.dic", Header("2000000000") + Record("m " + kMasculine));
    ASSERT_EQ(truncate(dir.File("Gramtabl.dic").c_str(), 2LL << 30), 0);
    ASSERT_TRUE(table.Load(dir.WidePath("Gramtabl.dic").c_str()));
    EXPECT_EQ(table.count, 16384);
    EXPECT_EQ(Describe("m"), kMasculine);

    // Below the limit every record is kept, however far the entries had to grow.
    std::string bytes = Header("300");
    for (int i = 0; i < 300; ++i)
        bytes += Record("c" + std::to_string(i) + " d" + std::to_string(i));
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(table.count, 300);
    EXPECT_EQ(table.Find("c299"), 299);
    EXPECT_EQ(Describe("c0,c150,c299"), "d0,d150,d299");
}
