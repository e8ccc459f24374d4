// Our dictionaries exported to StarDict and read back by sdcv: every headword is found, with the
// text the program's entry view shows for it.
#include <gtest/gtest.h>

#include "ImportSupport.h"
#include "dict/DictFile.h"

using namespace import_test;
namespace fs = std::filesystem;

namespace {

// Exports the built device dictionaries to StarDict, reads them back with sdcv and compares the
// result with what the headless program displays. A table gives the encodings of both directions
// of each language pair, and CheckSide uses it to turn headwords and displayed bytes into UTF-8.
// It first checks that headwords can be found, then that the texts agree. A second test feeds
// small hand-made dictionaries to the exporter to check its refusals and the exact bytes of a
// successful export.
struct Side {
    const char* headwords;  // iconv names
    const char* bodies;
    const char* tool;  // lexivant-dict's name of the headword encoding
};

struct Pair {
    // Also the folder's name under the device root, and compared with "russian" where that pair
    // behaves differently.
    const char* name;
    Side main, reverse;
};

// The encodings follow the side, not the pair: Korean text is EUC-KR as a main headword and again
// as a reverse body. Russian headwords use GBK, which has the Cyrillic letters.
const Pair kPairs[] = {
    {"english", {"CP1252", "GBK", "cp1252"}, {"GBK", "GBK", "gbk"}},
    {"french", {"CP1252", "GBK", "cp1252"}, {"GBK", "GBK", "gbk"}},
    {"japanese", {"SHIFT_JIS", "GBK", "sjis"}, {"GBK", "GBK", "gbk"}},
    {"korean", {"EUC-KR", "GBK", "euckr"}, {"GBK", "EUC-KR", "gbk"}},
    {"russian", {"GBK", "GBK", "gbk"}, {"GBK", "GBK", "gbk"}},
};

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, clang through __has_feature. The latter is
// evaluated only where it is defined, since other preprocessors cannot parse the call.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// The program shows at most this many entries per dictionary here (all of the curated ones);
// sdcv looks up every headword of a dictionary, or an even spread of kSampledWords of a larger
// one (it takes some 20 microseconds a word). The sanitizer build, ten times slower, checks the
// same paths on less: the curated dictionaries, a few hundred entries each.
constexpr uint32_t kShownLimit = kSanitized ? 300 : 1500;
constexpr size_t kSampledWords = kSanitized ? 1000 : 10000;
// No 32-bit count exceeds UINT32_MAX, so an ordinary build skips no dictionary for its size.
constexpr uint32_t kLargestChecked = kSanitized ? 20000 : UINT32_MAX;

// sdcv reads these as patterns, not words, and a word that begins with a hyphen (the Russian
// endings -ся, -ый) as an option.
bool SdcvTakesLiterally(const std::string& word) {
    // A hyphen, slash or bar matters only in first place, while *, ? and the backslash count
    // anywhere: -ся is passed over, кое-как is kept.
    return !word.empty() && word[0] != '/' && word[0] != '|' && word[0] != '-' &&
           word.find_first_of("*?\\") == std::string::npos;
}

// Works in two passes over the same export: a sample of headwords from the dump must all be found,
// then the entries the program shows must match in text. A failed ASSERT leaves only this
// function, so the caller goes on with the next dictionary.
void CheckSide(const TempDir& dir, const std::string& device, const Pair& pair, bool reverse) {
    const std::string file = device + (reverse ? "/CnLexivant.dic" : "/Lexivant.dic");
    const std::string data = dir.path() + (reverse ? "/reverse" : "/main");
    const Side& side = reverse ? pair.reverse : pair.main;
    const bool russianMain = !reverse && std::string(pair.name) == "russian";
    // A reverse dictionary's records may refer to main entries by number, so its export is given
    // the main dictionary that resolves them.
    ToolResult exported =
        RunTool(dir, "export --stardict " + Quote(data) + " " + Quote(file) +
                         (reverse ? " --main " + Quote(device + "/Lexivant.dic") : ""));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string stem = reverse ? "/CnLexivant" : "/Lexivant";
    for (const char* part : {".ifo", ".idx", ".dict"})
        EXPECT_TRUE(fs::exists(data + stem + part)) << part;
    EXPECT_EQ(fs::exists(data + stem + ".syn"), reverse && std::string(pair.name) == "russian")
        << "synonyms only where reference lists repeat";

    ToolResult dumped =
        RunTool(dir, "dump --tsv --encoding " + std::string(side.tool) + " " + Quote(file));
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    std::vector<std::string> lines = Split(dumped.out, '\n');
    // Keeps the sample within kSampledWords: 25000 lines with a limit of 10000 give a stride of 3
    // and at most 8334 words, while fewer than 10000 lines give 1 and every word is taken.
    const size_t stride = lines.size() / kSampledWords + 1;
    std::vector<std::string> words;
    for (size_t k = 0; k < lines.size(); k += stride) {
        std::string word = lines[k].substr(0, lines[k].find('\t'));
        // The dump's closing line break leaves an empty last piece after Split, which is dropped
        // here.
        if (!lines[k].empty() && SdcvTakesLiterally(word)) words.push_back(word);
    }
    std::vector<std::vector<SdcvHit>> hits = Sdcv(dir, data, words);
    // The loop below pairs hits with words by position, so unequal sizes must stop the check.
    ASSERT_EQ(hits.size(), words.size());
    size_t missing = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        // The count rises only for words without a hit. The first five are named, and the rest
        // appear just in the total below.
        if (hits[k].empty() && ++missing <= 5) ADD_FAILURE() << "sdcv does not find " << words[k];
    }
    EXPECT_EQ(missing, 0u) << "of " << words.size();

    // With the text the program shows.
    DictFile dict;
    ASSERT_TRUE(dict.Open(Wide(file).c_str()));
    // The dictionary was opened only for its entry count, so that no more Down keys are sent than
    // there are entries.
    std::vector<ShownEntry> shown =
        ShownEntries(device, reverse, std::min(dict.header.entryCount, kShownLimit));
    std::vector<std::string> shownWords;
    std::vector<std::string> shownTexts;
    for (const ShownEntry& entry : shown) {
        std::vector<std::string> lines = Split(entry.text, '\n');
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::string word = ToUtf8(entry.title, side.headwords);
        // The view's first line is the headword; a Russian headword with its stress mark keeps
        // it, since the export gives the stress that way.
        bool stressed = russianMain && word.find('\'') != std::string::npos;
        // The word is looked up without its mark, but its text keeps the marked line: the title
        // а'б is searched as аб and its text begins with а'б.
        if (stressed) word.erase(word.find('\''), 1);
        std::vector<std::string> text;
        for (size_t k = stressed ? 0 : 1; k < lines.size(); ++k) {
            text.push_back(ToUtf8(lines[k], k == 0 ? side.headwords : side.bodies));
        }
        if (!SdcvTakesLiterally(word)) continue;
        shownWords.push_back(word);
        // The added line break is sdcv's: its definitions are compared with one in front, though
        // the exported data has none, as the .dict bytes in the last test show. Word and text are
        // pushed together so that both lists share an index.
        shownTexts.push_back("\n" + Join(text, "\n"));
    }
    hits = Sdcv(dir, data, shownWords);
    size_t differing = 0;
    for (size_t k = 0; k < shownWords.size(); ++k) {
        bool same = false;
        // One headword can bring several hits, so it is enough that one of them has the shown
        // text.
        for (const SdcvHit& hit : hits[k]) same = same || hit.definition == shownTexts[k];
        if (!same && ++differing <= 5) {
            ADD_FAILURE() << shownWords[k] << ": the program shows\n"
                          << shownTexts[k] << "\nsdcv gives\n"
                          << (hits[k].empty() ? "nothing" : hits[k][0].definition);
        }
    }
    EXPECT_EQ(differing, 0u) << "of " << shownWords.size() << " entries shown";
}

TEST(StardictExport, EveryDeviceDictionaryReadsBackInSdcvWithTheTextTheProgramShows) {
    REQUIRE_PROGRAM("sdcv");
    size_t checked = 0;
    for (const Pair& pair : kPairs) {
        const std::string device = std::string(LEXIVANT_DEVICE_ROOT) + "/" + pair.name;
        // Both files are needed even for the main direction's turn, because the reverse export
        // reads the main dictionary as well.
        if (!fs::exists(device + "/Lexivant.dic") || !fs::exists(device + "/CnLexivant.dic"))
            continue;
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(pair.name) + (reverse ? " reverse" : " main"));
            DictFile dict;
            if (!dict.Open(
                    Wide(device + (reverse ? "/CnLexivant.dic" : "/Lexivant.dic")).c_str()) ||
                dict.header.entryCount > kLargestChecked) {
                continue;
            }
            TempDir dir;
            CheckSide(dir, device, pair, reverse);
            ++checked;
        }
    }
    // Without this, a tree with no built folders would pass without having compared anything.
    if (checked == 0) GTEST_SKIP() << "no device folder is built under " << LEXIVANT_DEVICE_ROOT;
}

TEST(StardictExport, RefusesWhatItCannotExportAndWritesNothing) {
    TempDir dir;
    RawDict sound;
    sound.signature = "TAVIRONFC-Lexivant";
    sound.records = {Rec("abc", "x"), Rec("abd", "y")};
    const std::string good = dir.Write("good.dic", sound.Bytes());
    std::string cut = sound.Bytes();
    // Three bytes fewer cut into the last record, so the expected message names entry 1 and not
    // entry 0.
    cut.resize(cut.size() - 3);
    const std::string damaged = dir.Write("damaged.dic", cut);
    RawDict refs;
    refs.signature = "Chinese reverse";
    // The length is given because the bytes contain zeros, which would end the string early. They
    // are read as the little-endian number 5, a reference that the Russian main dictionary with
    // its single entry cannot satisfy.
    refs.records = {Rec("\xB0\xAE", std::string("\x05\0\0\0", 4))};
    const std::string reverse = dir.Write("refs.dic", refs.Bytes());
    RawDict russian;
    russian.signature = "TAVIRONRC-Lexivant";
    russian.records = {Rec("\xA7\xD1", "x")};
    const std::string main = dir.Write("ru.dic", russian.Bytes());
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    // Code 1 goes with faults found in the files, 2 with options that are unknown or missing. The
    // same reverse dictionary appears three times: with no pair to go by, with a main dictionary
    // that is too small, and with the pair named but no main dictionary.
    const Case cases[] = {
        {Quote(damaged), 1, "damaged.dic: entry 1: the record at"},
        {Quote(reverse), 2, "names no pair"},
        {Quote(reverse) + " --main " + Quote(main), 1,
         "refs.dic: entry 0: refers to entry 5, past the 1 entries of"},
        {Quote(reverse) + " --pair russian --direction reverse", 2, "give --main MAIN.dic"},
        {Quote(good) + " --pair swedish", 2, "unknown --pair swedish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = dir.path() + "/out";
        ToolResult result = RunTool(dir, "export --stardict " + Quote(out) + " " + c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // The command may have created the folder before refusing, but it must hold no files. All
        // cases share this path, so a stray file would also show in the later ones.
        EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << "nothing written";
    }
    ToolResult result = RunTool(
        dir, "export --stardict " + Quote(dir.path() + "/out") + " --name fr " + Quote(good));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The size 24 is two index entries of 12 bytes: three letters, a zero, a four-byte offset and
    // a four-byte length. The --name option sets the file stem, while the description keeps the
    // source's file name.
    EXPECT_EQ(Slurp(dir.path() + "/out/fr.ifo"),
              "StarDict's dict ifo "
              "file\nversion=2.4.2\nbookname=TAVIRONFC-Lexivant\nwordcount=2\nidxfilesize=24\n"
              "sametypesequence=m\ndescription=french main dictionary exported by lexivant-dict "
              "from good.dic\n");
    EXPECT_EQ(Slurp(dir.path() + "/out/fr.dict"), "xy");
    // The numbers are big-endian: abc is at offset 0 and abd at 1, each one byte long, matching
    // "xy". The literals are split after \x01 because the letters a, b and d would otherwise be
    // read as more hex digits, and the length 24 keeps the zeros.
    EXPECT_EQ(Slurp(dir.path() + "/out/fr.idx"), std::string("abc\0"
                                                             "\0\0\0\0"
                                                             "\0\0\0\x01"
                                                             "abd\0"
                                                             "\0\0\0\x01"
                                                             "\0\0\0\x01",
                                                             24));
}

}  // namespace
