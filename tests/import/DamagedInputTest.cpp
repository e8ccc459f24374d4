// Damaged StarDict and dictd files: each fault is named with its file and entry, the exit status
// is 1, and nothing is written.
#include <gtest/gtest.h>

#include <functional>

#include "ImportSupport.h"

using namespace import_test;
namespace fs = std::filesystem;

namespace {

// Reads the whole file, lets `change` edit the bytes in memory and writes them back. Truncating
// matters for the cases that shorten a file. The stream is a temporary, so the file is closed
// before the tool can read it.
void Rewrite(const std::string& path, const std::function<void(std::string&)>& change) {
    std::string bytes = Slurp(path);
    change(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Replaces the first occurrence only. Text that is not found is a test failure, so a fixture that
// comes out differently cannot pass for a damaged one; the ASSERT leaves this helper, not the
// calling test.
void ReplaceText(std::string& bytes, const std::string& from, const std::string& to) {
    size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
}

// Overwrites four bytes in place, high byte first, as StarDict stores its numbers: 99 becomes 00
// 00 00 63. The length stays the same, and `at + 3` must be inside the string.
void PutBe32(std::string& bytes, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
}

// One row of the table: which set to copy, how to spoil the copy and what the tool must say about
// it.
struct Damage {
    const char* name;
    const char* set;   // the fixture folder the damage is made in
    const char* file;  // the file given to build
    // Gets the folder of the case's own copy, never the fixture's.
    std::function<void(const std::string& folder)> damage;
    std::vector<std::string> says;  // every one of these is in the message
};

// Makes sound dictionaries with the formats' own tools; the test then damages copies of them, so
// each fault is the only thing wrong with its input.
class DamagedInput : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PROGRAM(kTabfile);
        REQUIRE_PROGRAM(kText2bin);
        REQUIRE_PROGRAM("dictfmt");
        REQUIRE_PROGRAM("dictzip");
        fs::create_directories(sets.path() + "/en");
        TempDir& d = sets;
        // Five entries. In the .idx each takes its word, a zero byte and two 4-byte numbers: 14 +
        // 12 + 14 + 14 + 14 = 68 bytes, the idxfilesize that the cases below count on.
        d.Write("en/en.txt", "café\t咖啡\ncat\t猫\nhello\t你好\\n问候\nParis\t巴黎\nzebra\t斑马\n");
        ASSERT_EQ(Shell(d, "cd en && " + Quote(kTabfile) + " en.txt && rm en.txt").exitCode, 0);
        fs::create_directories(sets.path() + "/plain");
        // The same dictionary with its .dict unpacked, for the case that cuts the plain file.
        ASSERT_EQ(Shell(d, "cp en/* plain/ && dictzip -d plain/en.dict.dz").exitCode, 0);
        fs::create_directories(sets.path() + "/syn");
        // Two entries and one synonym, "hi" for "hello"; the .syn cases rely on these counts.
        d.Write(
            "syn/syn.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" "
            "?>\n<stardict><info><version>2.4.2</version><bookname>syn</bookname>"
            "</info><article><key>hello</key><synonym>hi</synonym><definition "
            "type=\"m\">你好</definition></article>"
            "<article><key>cat</key><definition type=\"m\">猫</definition></article></stardict>\n");
        ASSERT_EQ(
            Shell(d, "cd syn && " + Quote(kText2bin) + " syn.xml syn.ifo && rm syn.xml").exitCode,
            0);
        fs::create_directories(sets.path() + "/fr");
        d.Write("fr/src.txt", "info\nmore\nbonjour\n  你好\nété\n  夏天\n");
        ASSERT_EQ(Shell(d,
                        "cd fr && dictfmt -f --utf8 -s fr -u x fr < src.txt && dictzip fr.dict && "
                        "rm src.txt")
                      .exitCode,
                  0);
    }
    TempDir sets;
};

TEST_F(DamagedInput, EachFaultIsNamedAndNothingIsWritten) {
    const std::vector<Damage> damages = {
        {"a bad .ifo line",
         "en",
         "en.ifo",
         [](const std::string& f) {
             Rewrite(f + "/en.ifo", [](std::string& b) {
                 ReplaceText(b, "\nversion", "\nno equals sign here\nversion");
             });
         },
         {"en.ifo:2: \"no equals sign here\" is not a key=value line"}},
        {"a wrong word count",
         "en",
         "en.ifo",
         [](const std::string& f) {
             // Only the .ifo changes, so its count disagrees with the five entries that the .idx
             // really holds.
             Rewrite(f + "/en.ifo",
                     [](std::string& b) { ReplaceText(b, "wordcount=5", "wordcount=6"); });
         },
         {"en.idx: holds 5 entries, but the .ifo says wordcount=6"}},
        {"an .ifo cut short",
         "en",
         "en.ifo",
         [](const std::string& f) {
             // The lines before wordcount stay whole, so the missing key is the fault reported and
             // not a broken line.
             Rewrite(f + "/en.ifo", [](std::string& b) { b.resize(b.find("wordcount")); });
         },
         {"en.ifo: the required key wordcount= is missing"}},
        {"an unknown version",
         "en",
         "en.ifo",
         [](const std::string& f) {
             Rewrite(f + "/en.ifo",
                     [](std::string& b) { ReplaceText(b, "version=2.4.2", "version=9.9"); });
         },
         {"en.ifo:2: version=9.9 is neither 2.4.2 nor 3.0.0"}},
        {"an .idx cut short",
         "en",
         "en.ifo",
         [](const std::string& f) {
             // 68 - 3 = 65 bytes, while the .ifo still promises 68.
             Rewrite(f + "/en.idx", [](std::string& b) { b.resize(b.size() - 3); });
         },
         {"en.idx: 65 bytes, but the .ifo says idxfilesize=68"}},
        {"an .idx cut short inside its last entry, the .ifo agreeing",
         "en",
         "en.ifo",
         [](const std::string& f) {
             // With both files saying 65 the size check has nothing to object to, and the fault
             // must be found in the entries. The last one, "zebra", keeps 11 of its 14 bytes, so
             // the message names the last whole entry before it.
             Rewrite(f + "/en.idx", [](std::string& b) { b.resize(b.size() - 3); });
             Rewrite(f + "/en.ifo",
                     [](std::string& b) { ReplaceText(b, "idxfilesize=68", "idxfilesize=65"); });
         },
         {"en.idx: entry 5 (after \"Paris\") is cut short"}},
        {"an .idx offset past the .dict.dz",
         "en",
         "en.ifo",
         [](const std::string& f) {
             // The first zero byte ends the word "café", so its offset begins one byte later.
             // 0x7FFFFFF0 is 2147483632, and the size 6 is two Chinese characters of three UTF-8
             // bytes each.
             Rewrite(f + "/en.idx",
                     [](std::string& b) { PutBe32(b, b.find('\0') + 1, 0x7FFFFFF0); });
         },
         {"en.idx: entry 1 \"café\": offset 2147483632 + size 6 passes the end of", "en.dict.dz"}},
        {"a .dict.dz cut short",
         "en",
         "en.ifo",
         [](const std::string& f) {
             Rewrite(f + "/en.dict.dz", [](std::string& b) { b.resize(b.size() / 2); });
         },
         {"en.dict.dz: the dictzip chunk table passes the end of the file"}},
        {"a .dict.dz whose gzip header is damaged",
         "en",
         "en.ifo",
         [](const std::string& f) { Rewrite(f + "/en.dict.dz", [](std::string& b) { b[0] = 0; }); },
         {"en.dict.dz: not a dictzip file"}},
        {"a .dict.dz whose chunk table is cut short",
         "en",
         "en.ifo",
         [](const std::string& f) {
             Rewrite(f + "/en.dict.dz", [](std::string& b) {
                 // Bytes 14 and 15 hold the length of dictzip's extra subfield, low byte first.
                 // Its version, chunk length and chunk count take 6 bytes, so a length of 6 leaves
                 // no room for the chunk sizes themselves.
                 b[14] = 6;
                 b[15] = 0;
             });
         },
         {"en.dict.dz: the dictzip chunk table is cut short"}},
        {"a .dict.dz chunk that does not inflate",
         "en",
         "en.ifo",
         [](const std::string& f) {
             Rewrite(f + "/en.dict.dz", [](std::string& b) {
                 // The 8 is the seven letters of "en.dict" and the zero byte after them; the
                 // compressed data starts there.
                 size_t data = b.find("en.dict") + 8;  // after the header's file name
                 // Stops before the last 8 bytes, gzip's checksum and length. The file keeps its
                 // size, so the chunk table still fits it. Data starting with 0xFF asks for
                 // deflate's reserved block type, which cannot be inflated.
                 for (size_t k = data; k + 8 < b.size(); ++k) b[k] = '\xFF';
             });
         },
         {"en.dict.dz: dictzip chunk 0 does not inflate"}},
        {"a .dict cut short",
         "plain",
         "en.ifo",
         [](const std::string& f) {
             // The end of the file is the definition of "zebra", 6 bytes long, so losing 4 touches
             // entry 5 alone. The parenthesis in the last expected part tells en.dict from
             // en.dict.dz.
             Rewrite(f + "/en.dict", [](std::string& b) { b.resize(b.size() - 4); });
         },
         {"en.idx: entry 5 \"zebra\": offset", "passes the end of", "en.dict ("}},
        {"a field without its terminating zero",
         "en",
         "en.ifo",
         [](const std::string& f) {
             Rewrite(f + "/en.ifo", [](std::string& b) {
                 // Declares a 't' field ahead of the 'm' one. Only the last field may do without a
                 // closing zero, and the stored data is a bare 'm' text, so the search for the end
                 // of 't' finds none.
                 ReplaceText(b, "sametypesequence=m", "sametypesequence=tm");
             });
         },
         {"en.idx: entry 1 \"café\" in", "its 't' field has no terminating zero byte"}},
        {"a .syn cut short",
         "syn",
         "syn.ifo",
         [](const std::string& f) {
             // The one synonym is "hi", a zero byte and a 4-byte entry number; two bytes of that
             // number are left.
             Rewrite(f + "/syn.syn", [](std::string& b) { b.resize(b.size() - 2); });
         },
         {"syn.syn: synonym 1 is cut short"}},
        {"a synonym pointing past the word list",
         "syn",
         "syn.ifo",
         [](const std::string& f) {
             // The last four bytes are the number of the entry that "hi" stands for. Entries count
             // from 0, so only 0 and 1 exist.
             Rewrite(f + "/syn.syn", [](std::string& b) { PutBe32(b, b.size() - 4, 99); });
         },
         {"syn.syn: synonym 1 \"hi\" points at entry 99, past the 2 entries"}},
        {"a wrong synonym count",
         "syn",
         "syn.ifo",
         [](const std::string& f) {
             Rewrite(f + "/syn.ifo",
                     [](std::string& b) { ReplaceText(b, "synwordcount=1", "synwordcount=2"); });
         },
         {"syn.syn: holds 1 synonyms, but the .ifo says synwordcount=2"}},
        {"a bad .index line",
         "fr",
         "fr.index",
         [](const std::string& f) {
             // The line is added at the end, where its number depends on what dictfmt wrote, so
             // the expected text leaves the number out.
             Rewrite(f + "/fr.index", [](std::string& b) { b += "no tabs here\n"; });
         },
         {"fr.index:", ": \"no tabs here\" is not word, offset and length separated by tabs"}},
        {"a bad base64 number",
         "fr",
         "fr.index",
         [](const std::string& f) {
             // "H" is a valid digit and "$" is not, so the number fails at its second character.
             // The length "B" is a good one, which leaves the offset as the only fault.
             Rewrite(f + "/fr.index", [](std::string& b) { b += "zzz\tH$\tB\n"; });
         },
         {"fr.index:", "entry \"zzz\": \"H$\" is not a number in dictd's base64 digits"}},
        {"an .index offset past the .dict.dz",
         "fr",
         "fr.index",
         [](const std::string& f) {
             // "/" is the digit 63, so four of them make 64^4 - 1 = 16777215, and "B" is 1.
             Rewrite(f + "/fr.index", [](std::string& b) { b += "zzz\t////\tB\n"; });
         },
         {"fr.index:", "entry \"zzz\": offset 16777215 + length 1 passes the end of",
          "fr.dict.dz"}},
        {"a dictd .dict.dz cut short",
         "fr",
         "fr.index",
         [](const std::string& f) {
             Rewrite(f + "/fr.dict.dz", [](std::string& b) { b.resize(b.size() - 20); });
         },
         {"fr.dict.dz: "}},
    };
    // Every case runs even after one fails, since the checks in the loop are EXPECTs; the trace
    // puts the case's name on each failure.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // A new folder for each round, so no damage carries over into the next case.
        TempDir work;
        fs::copy(sets.path() + "/" + d.set, work.path() + "/set");
        // The output folder starts empty, so whatever is in it after the build was left by the
        // tool.
        fs::create_directories(work.path() + "/out");
        d.damage(work.path() + "/set");
        // "fr" is the only dictd set; the others are StarDict.
        const std::string source = std::string(d.set) == "fr" ? "dictd" : "stardict";
        ToolResult built = RunTool(work, "build --source " + source + " --pair english -o " +
                                             Quote(work.path() + "/out/out.dic") + " " +
                                             Quote(work.path() + "/set/" + d.file));
        EXPECT_EQ(built.exitCode, 1) << built.err;
        // The parts are looked for one by one, which lets the message hold paths and numbers
        // between them that change from run to run.
        for (const std::string& part : d.says) {
            EXPECT_NE(built.err.find(part), std::string::npos)
                << "wants: " << part << "\ngot: " << built.err;
        }
        EXPECT_NE(built.err.find("nothing written"), std::string::npos) << built.err;
        EXPECT_TRUE(fs::is_empty(work.path() + "/out"))
            << "no output and no temporary file is left";
    }
}

}  // namespace
