// The curated dictionaries in the built device folders: each opens, selects its pair's profile,
// finds the words a learner would try, and holds well-formed records throughout.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "app/Startup.h"
#include "dict/DictFile.h"
#include "russian/GrammarTable.h"
#include "russian/WordRuleDict.h"
#include "tests/support/MarkedText.h"

namespace {

constexpr uint32_t kLimit = 1024;

std::string Folder(const std::string& pair) {
    return std::string(LEXIVANT_DEVICE_ROOT) + "/" + pair + "/";
}

// UTF-8 text in one of the dictionaries' byte encodings; empty when a character does not convert.
std::string Convert(const std::string& text, const char* to, const char* from = "UTF-8") {
    // Bodies are GBK with marked CP1252 runs.
    if (std::string(from) == "GBK" && std::string(to) == "UTF-8") return MarkedGbkToUtf8(text);
    return Iconv(text, to, from);
}

struct Probe {
    const char* word;         // UTF-8
    const char* translation;  // UTF-8, expected inside the record's text
};

struct Pair {
    const char* folder;
    const char* language;  // LanguageProfile::language
    const char* headwordEncoding;
    std::vector<Probe> main;
    const char* reverseBodyEncoding;  // null: the Russian reference lists
    std::vector<Probe> reverse;
};

const std::vector<Pair>& Pairs() {
    static const std::vector<Pair> pairs = {
        {"french",
         "French",
         "CP1252",
         {{"chat", "猫"},
          {"manger", "吃"},
          {"café", "咖啡"},
          {"élève", "学生"},
          {"théâtre", "剧院"},
          {"œuf", "鸡蛋"},
          {"français", "法语"}},
         "GBK",
         {{"猫", "chat n.m."}, {"医生", "médecin"}, {"吃", "manger"}}},
        {"japanese",
         "Japanese",
         "SHIFT_JIS",
         {{"ねこ", "猫"},
          {"さくら", "樱花"},
          {"たべる", "吃"},
          {"桜", "さくら"},
          {"食べる", "たべる"},
          {"コーヒー", "咖啡"},
          {"がっこう", "学校"}},
         "GBK",
         {{"猫", "ねこ"}, {"樱花", "さくら"}, {"咖啡", "コ—ヒ—"}, {"父亲", "ちち【父】"}}},
        {"korean",
         "Korean",
         "EUC-KR",
         {{"고양이", "猫"},
          {"학교", "学校"},
          {"사랑", "爱"},
          {"먹다", "吃"},
          {"안녕하세요", "你好"}},
         "EUC-KR",
         {{"猫", "고양이 (goyangi)"},
          {"学校", "학교 (hakgyo)"},
          {"吃", "먹다 (meokda)"},
          {"爱", "사랑하다"}}},
        {"russian",
         "Russian",
         "GBK",
         {{"вода", "水"},
          {"дом", "房子"},
          {"кошка", "猫"},
          {"читать", "读"},
          {"актёр", "演员"},
          {"большой", "大的"}},
         nullptr,
         {{"水", "вода"}, {"猫", "кошка"}, {"医生", "врач"}}},
    };
    return pairs;
}

// The record's text after its headword, in UTF-8 (its field marks left in place).
std::string BodyText(const char* record, const char* bodyEncoding) {
    const char* mark = std::strchr(record, 0x01);
    return mark == nullptr ? std::string() : Convert(mark + 1, "UTF-8", bodyEncoding);
}

}  // namespace

TEST(DeviceDictionaries, EachPairOpensInItsProfileAndFindsKnownWords) {
    for (const Pair& pair : Pairs()) {
        SCOPED_TRACE(pair.folder);
        DictFile main;
        DictFile reverse;
        OPEN_OR_SKIP(main, Folder(pair.folder) + "Lexivant.dic");
        OPEN_OR_SKIP(reverse, Folder(pair.folder) + "CnLexivant.dic");

        const LanguageProfile* profile = FindLanguageProfile(main.Signature());
        ASSERT_NE(profile, nullptr) << main.Signature();
        EXPECT_STREQ(profile->language, pair.language);
        EXPECT_EQ(FindLanguageProfile(reverse.Signature()), nullptr)
            << "only the main file names the pair";

        std::vector<char> buffer(kLimit + 1);
        for (const Probe& probe : pair.main) {
            SCOPED_TRACE(probe.word);
            std::string key = Convert(probe.word, pair.headwordEncoding);
            ASSERT_FALSE(key.empty());
            uint32_t index = 0;
            std::fill(buffer.begin(), buffer.end(), '\0');
            ASSERT_TRUE(main.Lookup(key.c_str(), buffer.data(), kLimit, &index));
            EXPECT_EQ(std::string(buffer.data(), key.size() + 1), key + '\x01');
            EXPECT_NE(BodyText(buffer.data(), "GBK").find(probe.translation), std::string::npos)
                << BodyText(buffer.data(), "GBK");
        }

        std::vector<char> expanded(kLimit + 1);
        for (const Probe& probe : pair.reverse) {
            SCOPED_TRACE(probe.word);
            std::string key = Convert(probe.word, "GBK");
            uint32_t index = 0;
            std::fill(buffer.begin(), buffer.end(), '\0');
            ASSERT_TRUE(reverse.Lookup(key.c_str(), buffer.data(), kLimit, &index));
            std::string text;
            if (pair.reverseBodyEncoding == nullptr) {
                std::fill(expanded.begin(), expanded.end(), '\0');
                ASSERT_TRUE(main.ExpandReferences(buffer.data(), expanded.data(), kLimit));
                text = BodyText(expanded.data(), "GBK");
            } else {
                text = BodyText(buffer.data(), pair.reverseBodyEncoding);
            }
            EXPECT_NE(text.find(probe.translation), std::string::npos) << text;
        }
    }
}

// Every record of every curated dictionary has a headword and a non-empty definition, and no
// headword is too long for the word list's row.
TEST(DeviceDictionaries, EveryRecordHasAHeadwordAndAText) {
    for (const Pair& pair : Pairs()) {
        for (const char* file : {"Lexivant.dic", "CnLexivant.dic"}) {
            SCOPED_TRACE(std::string(pair.folder) + "/" + file);
            DictFile dict;
            OPEN_OR_SKIP(dict, Folder(pair.folder) + file);
            EXPECT_GE(dict.header.entryCount, 500u);
            EXPECT_LE(dict.header.maxHeadwordLength, 31u);
            std::vector<char> buffer(kLimit + 1);
            for (uint32_t i = 0; i < dict.header.entryCount; i++) {
                std::fill(buffer.begin(), buffer.end(), '\0');
                ASSERT_TRUE(dict.ReadRecord(i, buffer.data(), kLimit)) << i;
                const char* mark = std::strchr(buffer.data(), 0x01);
                ASSERT_NE(mark, nullptr) << i;
                EXPECT_GT(mark - buffer.data(), 0) << i;
                // A body of text or of entry numbers: either way something before the closing pair.
                EXPECT_FALSE(mark[1] == 0x02 && mark[2] == 0x02) << "empty body at " << i;
            }
        }
    }
}

// The entry view draws a two-byte character only when both bytes are 0xA1 or above, so every
// body of the pairs whose bodies are Chinese text (Japanese words in kana included) must be
// GB2312 between its field marks, and the Korean reverse bodies, drawn from the Korean glyph
// font, EUC-KR. (Both byte ranges overlap, so each test is of one file in its own encoding.)
// The Japanese bodies are GBK: the written forms of Japanese words (漢字, 桜) need the GBK
// codes beyond GB2312.
TEST(DeviceDictionaries, BodiesHoldOnlyTheCodesTheirViewDraws) {
    struct Case {
        const char* folder;
        const char* file;
        const char* encoding;
    };
    for (const Case& test :
         {Case{"japanese", "Lexivant.dic", "GBK"}, Case{"japanese", "CnLexivant.dic", "GBK"},
          Case{"korean", "Lexivant.dic", "GB2312"}, Case{"korean", "CnLexivant.dic", "EUC-KR"}}) {
        SCOPED_TRACE(std::string(test.folder) + "/" + test.file);
        DictFile dict;
        OPEN_OR_SKIP(dict, Folder(test.folder) + test.file);
        std::vector<char> buffer(kLimit + 1);
        for (uint32_t i = 0; i < dict.header.entryCount; i++) {
            std::fill(buffer.begin(), buffer.end(), '\0');
            ASSERT_TRUE(dict.ReadRecord(i, buffer.data(), kLimit)) << i;
            const char* body = std::strchr(buffer.data(), 0x01);
            ASSERT_NE(body, nullptr) << i;
            std::string segment;
            for (const char* c = body + 1;; ++c) {
                if (static_cast<unsigned char>(*c) >= 0x20) {
                    segment += *c;
                    continue;
                }
                if (!segment.empty()) {
                    EXPECT_FALSE(Convert(segment, "UTF-8", test.encoding).empty())
                        << Convert(segment, "UTF-8", "GBK") << " in entry " << i;
                }
                segment.clear();
                if (*c == '\0') break;
            }
        }
    }
}

// Each line of a Korean reverse body gives one word in hangul and its romanization, as
// "고양이 (goyangi)": a body of romanization alone, or hangul the view cannot tell from
// Chinese, is a fault of the data.
TEST(DeviceDictionaries, KoreanReverseLinesAreHangulWithTheirRomanization) {
    DictFile reverse;
    OPEN_OR_SKIP(reverse, Folder("korean") + "CnLexivant.dic");
    std::vector<char> buffer(kLimit + 1);
    for (uint32_t i = 0; i < reverse.header.entryCount; i++) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        ASSERT_TRUE(reverse.ReadRecord(i, buffer.data(), kLimit)) << i;
        const char* body = std::strchr(buffer.data(), 0x01);
        ASSERT_NE(body, nullptr) << i;
        std::string text(body + 1, std::strcspn(body + 1, "\x02"));
        std::u32string wide;
        std::string utf32 = Convert(text, "UTF-32LE", "EUC-KR");
        ASSERT_FALSE(utf32.empty()) << "entry " << i;
        for (size_t k = 0; k + 3 < utf32.size(); k += 4) {
            wide.push_back(static_cast<unsigned char>(utf32[k]) |
                           static_cast<unsigned char>(utf32[k + 1]) << 8);
        }
        std::u32string line;
        for (size_t k = 0; k <= wide.size(); ++k) {
            if (k < wide.size() && wide[k] != 0x05) {
                line.push_back(wide[k]);
                continue;
            }
            SCOPED_TRACE("entry " + std::to_string(i) + ": " +
                         Convert(std::string(text), "UTF-8", "EUC-KR"));
            size_t space = line.find(U" (");
            ASSERT_NE(space, std::u32string::npos);
            ASSERT_GT(space, 0u);
            for (size_t j = 0; j < space; ++j) EXPECT_TRUE(line[j] >= 0xAC00 && line[j] <= 0xD7A3);
            ASSERT_EQ(line.back(), U')');
            ASSERT_GT(line.size(), space + 3) << "a romanization";
            for (size_t j = space + 2; j + 1 < line.size(); ++j)
                EXPECT_TRUE(line[j] >= U'a' && line[j] <= U'z');
            line.clear();
        }
    }
}

namespace {

bool IsRussianVowel(const char* letter) {
    static const std::string vowels = Convert("аеёиоуыэюяАЕЁИОУЫЭЮЯ", "GBK");
    for (size_t i = 0; i + 1 < vowels.size(); i += 2) {
        if (letter[0] == vowels[i] && letter[1] == vowels[i + 1]) return true;
    }
    return false;
}

}  // namespace

// Russian entries: a stress field on every word of two or more syllables that names one of its
// vowels, grammar codes the device's grammar table describes, and somewhere every mark the
// entry layout knows (stress, grammar, line break, and the removed 0x04 0x05 pair). The entry
// view puts the mark at byte 2e - 2, so a stress field counts only two-byte letters; a headword
// whose stressed vowel follows a one-byte character (из-за) shows its stress in the definition.
TEST(DeviceDictionaries, RussianStressAndGrammarOnEveryEntry) {
    DictFile main;
    OPEN_OR_SKIP(main, Folder("russian") + "Lexivant.dic");
    const std::string table = Folder("russian") + "Gramtabl.dic";
    if (!std::filesystem::exists(table)) GTEST_SKIP() << table << " not built";
    GrammarTable grammar;
    ASSERT_TRUE(grammar.Load(Wide(table).c_str()));

    WordRuleDict splitter;
    std::vector<char> record(kLimit + 1);
    bool lineMark = false, joinPair = false;
    for (uint32_t i = 0; i < main.header.entryCount; i++) {
        std::fill(record.begin(), record.end(), '\0');
        ASSERT_TRUE(main.ReadRecord(i, record.data(), kLimit));
        char headword[64] = {}, codes[50] = {}, stress[10] = {};
        std::vector<char> definition(kLimit + 1);
        ASSERT_EQ(
            splitter.SplitEntryRecord(record.data(), headword, codes, definition.data(), stress),
            1);
        SCOPED_TRACE(Convert(headword, "UTF-8", "GBK"));

        // Byte offsets of the headword's characters, and whether a one-byte one came before.
        std::vector<size_t> letterAt;
        int vowels = 0;
        bool oneByte = false;
        for (size_t k = 0; headword[k] != '\0';) {
            if (static_cast<unsigned char>(headword[k]) >= 0x80) {
                if (!oneByte) letterAt.push_back(k);
                vowels += IsRussianVowel(headword + k);
                k += 2;
            } else {
                oneByte = true;
                k += 1;
            }
        }
        int position = std::atoi(stress);
        if (vowels >= 2 && (position > 0 || !oneByte)) {
            ASSERT_GE(position, 1);
            ASSERT_LE(static_cast<size_t>(position), letterAt.size());
            ASSERT_EQ(letterAt[position - 1], 2u * (position - 1))
                << "only two-byte letters before the mark";
            EXPECT_TRUE(IsRussianVowel(headword + 2 * (position - 1)));
        } else if (vowels >= 2) {
            EXPECT_NE(std::strchr(definition.data(), '\''), nullptr)
                << "the stress shown in the definition";
        } else {
            EXPECT_EQ(stress[0], '\0');
        }
        EXPECT_NE(codes[0], '\0');
        EXPECT_NE(std::string(grammar.Describe(codes)), "") << codes;
        EXPECT_NE(definition[0], '\0');
        lineMark |= std::strchr(definition.data(), 0x05) != nullptr;
        joinPair |= std::strstr(definition.data(), "\x04\x05") != nullptr;
    }
    EXPECT_TRUE(lineMark);
    EXPECT_TRUE(joinPair);
}

// Every reference list of the Russian reverse dictionary expands into real headwords.
TEST(DeviceDictionaries, RussianReferencesNameMainEntries) {
    DictFile main, reverse;
    OPEN_OR_SKIP(main, Folder("russian") + "Lexivant.dic");
    OPEN_OR_SKIP(reverse, Folder("russian") + "CnLexivant.dic");
    std::vector<char> record(kLimit + 1), text(kLimit + 1);
    for (uint32_t i = 0; i < reverse.header.entryCount; i++) {
        std::fill(record.begin(), record.end(), '\0');
        std::fill(text.begin(), text.end(), '\0');
        ASSERT_TRUE(reverse.ReadRecord(i, record.data(), kLimit));
        ASSERT_TRUE(main.ExpandReferences(record.data(), text.data(), kLimit)) << i;
        const char* list = std::strchr(text.data(), 0x01) + 1;
        ASSERT_NE(*list, '\0') << "no reference at " << i;
        // An empty line would be a number past the main dictionary's end.
        EXPECT_EQ(std::strstr(list, "\n\n"), nullptr) << i;
        EXPECT_NE(list[0], '\n') << i;
    }
}

TEST(DeviceDictionaries, EveryFolderHasItsHelpPageWithTheDataLicences) {
    for (const char* folder : {"english", "french", "japanese", "korean", "russian"}) {
        SCOPED_TRACE(folder);
        std::string path = Folder(folder) + "DAZevo/DAZevoIndex.htm";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not built";
        std::ifstream in(path);
        std::stringstream page;
        page << in.rdbuf();
        for (const char* needle : {"CC-CEDICT", "CC BY-SA 4.0", "GNU Unifont", "</html>"}) {
            EXPECT_NE(page.str().find(needle), std::string::npos) << needle;
        }
    }
}
