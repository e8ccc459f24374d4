// StarDict dictionaries made by stardict-tools (and by hand where the tools cannot), imported
// into each kind of pair dictionary and looked up headword by headword.
#include <gtest/gtest.h>

#include <fstream>

#include "ImportSupport.h"
#include "dict/DictFile.h"

using namespace import_test;

namespace {

// Builds StarDict sets in a temporary directory, runs the tool's build command on them and judges
// each run by its exit code, by the messages on its error output and by what the finished
// dictionary holds. The sets come from tabfile, from stardict-text2bin or from bytes put together
// in a test. The fixture carries the directory and the path of the latest output, so a lookup
// after an import reads whatever that import wrote. Most checks compare looked-up text, while the
// Russian test compares raw records because their control bytes matter.
class StardictImport : public ::testing::Test {
protected:
    // Each call aims at the same out.dic, so a test that still needs an earlier dictionary must
    // move it away first, as the Russian test does with main.dic. The exit code is left to the
    // caller, since one call expects a failure. The string extra goes in unquoted and may
    // therefore hold several options.
    ToolResult Import(const std::string& ifo, const std::string& pair,
                      const std::string& extra = "") {
        out = dir.path() + "/out.dic";
        return RunTool(dir, "build --source stardict --pair " + pair + " " + extra + " -o " +
                                Quote(out) + " " + Quote(ifo));
    }
    // A StarDict set from stardict-text2bin's XML: articles of <key>, <synonym>s and
    // <definition type="X"> fields.
    std::string FromXml(const std::string& name, const std::string& articles) {
        // The name serves as file name, book name and unquoted command argument, so it has to be
        // one plain word without markup characters.
        dir.Write(name + ".xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" "
                  "?>\n<stardict>\n<info><version>2.4.2</version>"
                  "<bookname>" +
                      name + "</bookname></info>\n" + articles + "</stardict>\n");
        // The relative names work because the command runs in the directory where the XML was just
        // written; the path handed back is a full one, for use in Import.
        ShellResult made = Shell(dir, Quote(kText2bin) + " " + name + ".xml " + name + ".ifo");
        // An ASSERT would not compile in a function that returns a value. After a failure here the
        // path is still returned, and the import that follows fails too.
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return dir.path() + "/" + name + ".ifo";
    }
    TempDir dir;
    std::string out;
};

// CDATA lets a field carry tags and entities exactly as a dictionary would store them, so a text
// must not contain the closing "]]>". Keys and synonyms are not wrapped and must be free of
// markup. The fields are a vector because their order shows in the result: the 't' line of hello
// comes before its 'x' lines.
std::string Article(const std::string& key, const std::vector<std::pair<char, std::string>>& fields,
                    const std::vector<std::string>& synonyms = {}) {
    std::string xml = "<article><key>" + key + "</key>";
    for (const std::string& s : synonyms) xml += "<synonym>" + s + "</synonym>";
    for (const auto& [type, text] : fields) {
        xml +=
            std::string("<definition type=\"") + type + "\"><![CDATA[" + text + "]]></definition>";
    }
    return xml + "</article>\n";
}

TEST_F(StardictImport, TabfileDictionaryLooksUpEveryHeadwordWithItsTextInEachFileForm) {
    REQUIRE_PROGRAM(kTabfile);
    REQUIRE_PROGRAM("dictzip");
    // Chinese and Latin text; a duplicate headword; a headword and a text the English pair's
    // encodings cannot hold; entities that plain text keeps; and enough entries to fill several
    // dictzip chunks, so entries are read across chunk boundaries.
    std::map<std::string, std::string> expected = {
        {"hello", "你好\n(greeting)"},
        {"cat", "猫 māo\n另一个猫"},
        {"Paris", "巴黎"},
        {"café", "咖啡"},
        {"naïve", "天真的"},
        {"amp", "&lt;和&gt;"},
    };
    // The doubled backslash puts a literal \n into the tab file, and tabfile turns it into the
    // line break expected in hello. The word cat stands on two lines, and its texts are expected
    // joined in the order of the file.
    std::string source =
        "hello\t你好\\n(greeting)\ncat\t猫 "
        "māo\nParis\t巴黎\ncafé\t咖啡\ncat\t另一个猫\nnaïve\t天真的\n"
        "Ωmega\t欧米茄\nsmile\t微笑 ☺\namp\t&lt;和&gt;\n";
    // Each text is 51 to 54 bytes long, about 160 KB together. The number inside it makes every
    // text different, so an entry read from a wrong offset shows up as a mismatch.
    for (int k = 0; k < 3000; ++k) {
        std::string word = "word" + std::to_string(10000 + k);
        expected[word] =
            "词语第" + std::to_string(k) + "号 the entry of " + word + " in a long list";
        source += word + "\t" + expected[word] + "\n";
    }
    dir.Write("en.txt", source);
    ShellResult made = Shell(dir, Quote(kTabfile) + " en.txt");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Without the compressed file the first pass of the loop would not test reading dictzip data
    // at all.
    ASSERT_TRUE(std::filesystem::exists(dir.path() + "/en.dict.dz"));
    std::vector<std::string> keys;
    for (const auto& [word, text] : expected) keys.push_back(word);
    keys.push_back("smile");  // left out: looked up, not found

    // As tabfile wrote it, then with the data uncompressed, then with the word list gzipped.
    for (const char* form : {"en.dict.dz", "en.dict", "en.idx.gz"}) {
        SCOPED_TRACE(form);
        // The passes build on one another and must keep this order: the last one reads a gzipped
        // word list next to data that the second one uncompressed. Both commands remove the file
        // they convert, so the import has just the new form to read.
        if (std::string(form) == "en.dict") {
            ASSERT_EQ(Shell(dir, "dictzip -d en.dict.dz").exitCode, 0);
        } else if (std::string(form) == "en.idx.gz") {
            ASSERT_EQ(Shell(dir, "gzip -9 en.idx").exitCode, 0);
        }
        ToolResult built = Import(dir.path() + "/en.ifo", "english");
        ASSERT_EQ(built.exitCode, 0) << built.err;
        // Lost entries do not make the build fail. It exits with 0 and names the headword together
        // with the character that did not fit, whether that character stood in the headword or in
        // the text.
        EXPECT_NE(built.err.find("\"Ωmega\": the headword's \"Ω\" cannot be held in cp1252"),
                  std::string::npos)
            << built.err;
        EXPECT_NE(built.err.find("\"smile\": the text's \"☺\" cannot be held in gbk"),
                  std::string::npos)
            << built.err;
        EXPECT_NE(built.err.find("1 headwords met an equal one"), std::string::npos) << built.err;
        EXPECT_EQ(LookUp(dir, out, keys), expected);

        DictFile dict;
        ASSERT_TRUE(dict.Open(Wide(out).c_str()));
        // Of the nine short lines in the source, Ωmega and smile drop out and the two cat lines
        // become one entry, which leaves 6 + 3000 = 3006.
        EXPECT_EQ(dict.header.entryCount, expected.size());
        // The signature depends on the pair: this one has EC where the Japanese dictionary further
        // down has JC.
        EXPECT_NE(std::string(dict.Signature()).find("TAVIRONEC-Lexivant"), std::string::npos);
        EXPECT_EQ(RunTool(dir, "check " + Quote(out)).exitCode, 0);
    }
}

TEST_F(StardictImport, MarkupTypesAndSynonymsBecomeTheLinesTheEntryViewShows) {
    REQUIRE_PROGRAM(kText2bin);
    std::string articles =
        Article("hello",
                {{'t', "he'lou"},
                 {'x', "<k>hello</k>\n<b>int.</b> 你好 &amp; <i>hi</i><br/>问候 <tr>nǐ hǎo</tr>"}},
                {"hi", "hallo"}) +
        Article("cat",
                {{'h',
                  "<p>猫</p><p>a small &lt;pet&gt;&nbsp;animal<br>lives   with\npeople&#x3002;</p>"
                  "<script>var x = '<b>';</script><img src=\"cat.png\"><style>p{}</style>"}}) +
        Article(
            "river",
            {{'g', "<span foreground=\"blue\">河</span> hé\n<i>a stream</i>\n\n  of water  "}}) +
        Article("tea", {{'m', "茶\r\ntea  leaves"}}) +
        Article("chá", {{'m', "茶 (Portuguese)"}}, {"tea"});
    std::string ifo = FromXml("markup", articles);
    ToolResult built = Import(ifo, "english");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // The 't' field becomes a bracketed first line. In the 'x' field the <k> line that repeats the
    // headword disappears, <br/> breaks the line, and <tr> turns into brackets.
    const std::string hello = "[he'lou]\nint. 你好 & hi\n问候 [nǐ hǎo]";
    // Line breaks in the source count differently by type. In the 'h' text of cat the break before
    // "people" is plain white space and becomes one space, while <p> and <br> start lines; script,
    // style and image leave nothing. The 'g' text of river keeps its own breaks but loses the
    // blank line and the outer spaces.
    std::map<std::string, std::string> expected = {
        {"hello", hello},
        {"hi", hello},
        {"hallo", hello},
        {"cat", "猫\na small <pet> animal\nlives with people。"},
        {"river", "河 hé\na stream\nof water"},
        {"chá", "茶 (Portuguese)"},
        {"tea", "茶\ntea leaves\n茶 (Portuguese)"},  // a synonym meeting a headword merges with it
    };
    std::vector<std::string> keys;
    for (const auto& [word, text] : expected) keys.push_back(word);
    EXPECT_EQ(LookUp(dir, out, keys), expected);
    // The three are hi, hallo and tea, so a synonym that merges with an existing headword is
    // counted as well.
    EXPECT_NE(built.err.find("and 3 synonyms"), std::string::npos) << built.err;
}

// A set written byte by byte: version 3.0.0 with 64-bit offsets, no sametypesequence (a type
// byte before each field), pictures and sounds among the text fields.
TEST_F(StardictImport, SixtyFourBitOffsetsAndBinaryFieldsAreReadAndCounted) {
    // Writes the number with its highest byte first, the order StarDict uses: be(16, 4) gives 00
    // 00 00 10.
    auto be = [](uint64_t value, int bytes) {
        std::string out;
        for (int k = bytes - 1; k >= 0; --k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
        return out;
    };
    // The length is given because the bytes include zeros, at which a string made from the bare
    // literal would end.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // A text field is a lower-case type byte, the text and a closing zero: alpha's takes 1 + 9 + 1
    // = 11 bytes. A binary field has an upper-case type and a four-byte size instead, which a
    // reader needs to step over the sound in beta and reach the two texts behind it.
    std::vector<std::pair<std::string, std::string>> entries = {
        {"alpha", std::string("m阿尔法\0", 11) + "P" + be(png.size(), 4) + png},
        {"beta", "W" + be(4, 4) + std::string("RIF\0", 4) + std::string("tbeta\0", 6) +
                     std::string("m贝塔\0", 8)},
        {"gamma", "P" + be(png.size(), 4) + png},
    };
    // Data in reverse order of the word list, so a reader taking 32 of the 64 offset bits
    // (always 0 here) would read the wrong entries.
    std::string dict = std::string(100, 'z'), idx;
    // With 100 filler bytes in front, gamma (21 bytes) lies at 100, beta (23 bytes) at 121 and
    // alpha at 144. Offset 0 belongs to no entry.
    std::vector<uint64_t> offsets(entries.size());
    // The test happens before the decrement, so the body runs for 2, 1 and 0 and the unsigned
    // index never wraps inside it.
    for (size_t k = entries.size(); k-- > 0;) {
        offsets[k] = dict.size();
        dict += entries[k].second;
    }
    // The index keeps the alphabetical order of the entries. Its offset takes 8 bytes but the size
    // still takes 4, so alpha's record is 5 + 1 + 8 + 4 = 18 bytes.
    for (size_t k = 0; k < entries.size(); ++k) {
        idx += entries[k].first + std::string(1, '\0') + be(offsets[k], 8) +
               be(entries[k].second.size(), 4);
    }
    dir.Write("wide.dict", dict);
    dir.Write("wide.idx", idx);
    std::string ifo = dir.Write(
        "wide.ifo",
        "StarDict's dict ifo file\nversion=3.0.0\nbookname=wide\nwordcount=3\nidxfilesize=" +
            std::to_string(idx.size()) + "\nidxoffsetbits=64\n");
    ToolResult built = Import(ifo, "english");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // A key that is not found is simply absent from the map, which is how gamma, a lone picture,
    // is shown to have no entry.
    EXPECT_EQ(LookUp(dir, out, {"alpha", "beta", "gamma"}),
              (std::map<std::string, std::string>{{"alpha", "阿尔法"}, {"beta", "[beta]\n贝塔"}}));
    EXPECT_NE(built.err.find("2 'P' fields (picture) left out"), std::string::npos) << built.err;
    EXPECT_NE(built.err.find("1 'W' fields (sound) left out"), std::string::npos) << built.err;
    EXPECT_NE(built.err.find("1 entries had no text"), std::string::npos) << built.err;
}

// Japanese and Korean main dictionaries are typed in kana and hangul: entries keyed otherwise
// take a reading or are left out.
TEST_F(StardictImport, KanjiAndHanjaEntriesAreKeyedByTheirReadings) {
    REQUIRE_PROGRAM(kText2bin);
    // The readings come from different places: the 't' field for 愛, the 'y' field for 桜, the kana
    // before the brackets for あお【青】, and the first line of the text for 猫.
    std::string japanese = FromXml(
        "ja", Article("愛", {{'t', "あい"}, {'m', "爱"}}) +
                  Article("桜", {{'y', "さくら"}, {'m', "樱花"}}, {"サクラ"}) +
                  Article("さくら", {{'m', "樱"}}) + Article("あお【青】", {{'m', "蓝色"}}) +
                  Article("猫", {{'m', "ねこ\n猫"}}) + Article("漢字", {{'m', "汉字"}}) +
                  Article("CD", {{'m', "光盘"}}));
    ToolResult built = Import(japanese, "japanese");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // The written form moves into a 【】 line, and 愛 itself can no longer be looked up. The article
    // さくら merges with the one 桜 gives under the same reading, whereas the katakana synonym サクラ
    // stays an entry of its own. The line ねこ is used up as the reading and does not appear in the
    // text.
    EXPECT_EQ(LookUp(dir, out, {"あい", "さくら", "サクラ", "あお", "ねこ", "愛", "漢字", "CD"}),
              (std::map<std::string, std::string>{{"あい", "【愛】\n爱"},
                                                  {"さくら", "樱\n【桜】\n樱花"},
                                                  {"サクラ", "【桜】\n樱花"},
                                                  {"あお", "【青】\n蓝色"},
                                                  {"ねこ", "【猫】\n猫"}}));
    EXPECT_NE(built.err.find("\"漢字\": no kana headword or reading"), std::string::npos)
        << built.err;
    EXPECT_NE(built.err.find("\"CD\": no kana headword or reading"), std::string::npos)
        << built.err;
    EXPECT_NE(built.err.find("2 entries had no kana or hangul headword or reading: left out"),
              std::string::npos);
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(out).c_str()));
    EXPECT_NE(std::string(dict.Signature()).find("TAVIRONJC-Lexivant"), std::string::npos);

    std::string korean = FromXml(
        "ko", Article("學校(학교)", {{'m', "学校"}}) + Article("학교", {{'m', "学校 xuéxiào"}}) +
                  Article("사랑", {{'m', "爱"}}) + Article("Seoul", {{'m', "首尔"}}));
    built = Import(korean, "korean");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    // Here the article with the hanja comes first in the merged entry, although 학교 has an article
    // of its own.
    EXPECT_EQ(LookUp(dir, out, {"학교", "사랑", "Seoul"}),
              (std::map<std::string, std::string>{{"학교", "【學校】\n学校\n学校 xuéxiào"},
                                                  {"사랑", "爱"}}));
    EXPECT_NE(built.err.find("\"Seoul\": no hangul headword"), std::string::npos) << built.err;
}

// Russian: stress marks of the main headwords become the stress field; the reverse dictionary is
// made of references to the main one's entries.
TEST_F(StardictImport, RussianStressMarksAndReverseReferences) {
    REQUIRE_PROGRAM(kTabfile);
    dir.Write("ru.txt", "молоко́\t牛奶\nкни́га\t书\nкот\t猫\nМосква́\t莫斯科\n");
    ASSERT_EQ(Shell(dir, Quote(kTabfile) + " ru.txt").exitCode, 0);
    ToolResult built = Import(dir.path() + "/ru.ifo", "russian");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const std::string main = dir.path() + "/main.dic";
    // The next import writes to the same path and would replace the dictionary that the references
    // are to point into.
    std::filesystem::rename(out, main);
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(main).c_str()));
    // The record as read, with the zero bytes a reference list may hold.
    auto recordOf = [&](DictFile& file, const std::string& utf8Key) {
        // The lookup is given 255 of the 256 zeroed bytes, which keeps a zero at the end for the
        // c_str() comparisons below.
        std::string record(256, '\0');
        uint32_t index = 0;
        std::string key = FromUtf8(utf8Key, "GBK");
        EXPECT_TRUE(file.Lookup(key.c_str(), record.data(), 255, &index)) << utf8Key;
        return record;
    };
    // The digit is the place of the stressed letter, counted from 1: in молоко́ it is the sixth.
    // It stands between 01 and 03, and both are missing for кот, which has no mark. The literal is
    // split after \x01 because a 6 right behind it would be read as part of the hex escape.
    EXPECT_EQ(recordOf(dict, "молоко").c_str(), FromUtf8("молоко", "GBK") +
                                                    "\x01"
                                                    "6\x03" +
                                                    FromUtf8("牛奶", "GBK") + "\x02\x02");
    EXPECT_EQ(recordOf(dict, "Москва").c_str(), FromUtf8("Москва", "GBK") +
                                                    "\x01"
                                                    "6\x03" +
                                                    FromUtf8("莫斯科", "GBK") + "\x02\x02");
    EXPECT_EQ(recordOf(dict, "кот").c_str(),
              FromUtf8("кот", "GBK") + "\x01" + FromUtf8("猫", "GBK") + "\x02\x02");

    dir.Write("zh.txt", "牛奶\tмолоко\n读书\tкни́га; кот\n猫\t1) кот\\n2) кот\n书\tкнига, книжка\n");
    ASSERT_EQ(Shell(dir, Quote(kTabfile) + " zh.txt").exitCode, 0);
    EXPECT_EQ(Import(dir.path() + "/zh.ifo", "russian", "--direction reverse").exitCode, 2)
        << "references need --main";
    built = Import(dir.path() + "/zh.ifo", "russian", "--direction reverse --main " + Quote(main));
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_NE(built.err.find("\"книжка\" is not a headword of"), std::string::npos) << built.err;
    DictFile reverse;
    ASSERT_TRUE(reverse.Open(Wide(out).c_str()));
    // Four lines give three entries: one unknown word drops 书 altogether, even though книга beside
    // it is known.
    EXPECT_EQ(reverse.header.entryCount, 3u) << "书 names a word the main dictionary lacks";
    // The record comes from the reverse dictionary but is expanded by the main one, because its
    // references stand for entries there. They are valid just for the main dictionary named in the
    // build.
    auto expanded = [&](const std::string& chinese) {
        std::string record = recordOf(reverse, chinese);
        char text[256] = {};
        EXPECT_TRUE(dict.ExpandReferences(record.c_str(), text, 255));
        return ToUtf8(text, "GBK");
    };
    EXPECT_EQ(expanded("读书"), "读书\x01книга\nкот\n");
    EXPECT_EQ(expanded("猫"), "猫\x01кот\n")
        << "the senses' numbers dropped, the repeated word kept once";
    EXPECT_EQ(expanded("牛奶"), "牛奶\x01молоко\n");
}

}  // namespace
