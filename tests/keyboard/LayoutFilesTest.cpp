// The five layout files of the device folders, read as start-up reads them: a tap on each key of
// each page types what its cell says, every page has the four special keys, and each language
// types the characters its input line takes. Also lexivant-kbd's refusals.
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "KeyboardTestSupport.h"
#include "dict/DictFile.h"
#include "tests/support/TempDir.h"

namespace keyboard_tests {
namespace {

// One device layout and the last page the keyboard should count for it. Outside Russian 1 means 84
// to 167 bytes and 2 means 168 to 251; in Russian 1 means 168 to 335.
struct LayoutFile {
    const char* folder;
    const char* file;
    LanguageMode mode;
    uint32_t lastPage;
};

void PrintTo(const LayoutFile& f, std::ostream* os) {
    *os << f.file;
}

// A missing file gives an empty string, so the tests look for the file first and skip when it is
// not there.
std::string ReadLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(0, 512);  // start-up reads no more
}

class LayoutFileTest : public KeyboardTest, public ::testing::WithParamInterface<LayoutFile> {
protected:
    // The centre of a key, where a finger taps it.
    static POINT Centre(int row, int column) {
        RECT rect{};
        keyboard().KeyRect(row, column, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
};

TEST_P(LayoutFileTest, EveryKeyOfEveryPageTypesItsCell) {
    const LayoutFile& f = GetParam();
    const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/" + f.folder + "/" + f.file;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "not built: " << path;
    const std::string text = ReadLayout(path);
    // ReadLayout cuts the text at 512 bytes, so a longer file has to be caught by its size on
    // disk.
    ASSERT_LE(std::filesystem::file_size(path), 512u);
    UseMode(f.mode);
    AttachLine();
    AttachKeyboard();
    keyboard().SetLayout(text.c_str());
    ASSERT_EQ(keyboard().lastPage, f.lastPage);

    // The 42 cells of a page hold 38 keys: row 1 shows 13 and row 2 shows 11, so cells 27 and 39
    // to 41 are not tapped here.
    const int keys[3] = {14, 13, 11};
    for (uint32_t page = 0; page <= f.lastPage; ++page) {
        keyboard().currentPage = page;
        std::set<int> specials;
        int characters = 0;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < keys[row]; ++column) {
                const std::string cell = keyboard().KeyText(row, column);
                SCOPED_TRACE("page " + std::to_string(page) + " row " + std::to_string(row) +
                             " column " + std::to_string(column));
                if (cell.empty()) continue;
                // Backspace, Enter, page switch and space are only noted, not tapped: a tap on the
                // page switch would leave the page under test. A byte 5 is not let through here
                // and fails the character checks below.
                if (cell[0] >= 1 && cell[0] <= 4) {
                    specials.insert(cell[0]);
                    continue;
                }
                ++characters;
                if (f.mode == kLanguageRussian) {
                    ASSERT_EQ(cell.size(), 2u);
                    EXPECT_EQ(static_cast<uint8_t>(cell[0]), 0xA7);
                } else {
                    ASSERT_EQ(cell.size(), 1u) << "one character a key";
                    EXPECT_GT(static_cast<uint8_t>(cell[0]), 0x20);
                }
                // Typed returns the whole line, so the text of the key before must go first.
                ClearLine();
                const POINT at = Centre(row, column);
                keyboard().Tap(at.x, at.y);
                EXPECT_EQ(Typed(), cell);
                EXPECT_EQ(keyboard().CurrentPage(), page);
            }
        }
        // Comparing the whole set makes a page with one special key missing fail, also a last page
        // that is cut short.
        EXPECT_EQ(specials, (std::set<int>{1, 2, 3, 4})) << "page " << page;
        EXPECT_GT(characters, 20) << "page " << page;
    }
}

TEST_P(LayoutFileTest, PageSwitchReturnsToTheFirstPageAfterTheLast) {
    const LayoutFile& f = GetParam();
    const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/" + f.folder + "/" + f.file;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "not built: " << path;
    UseMode(f.mode);
    AttachKeyboard();
    keyboard().SetLayout(ReadLayout(path).c_str());
    // One step more than the last page number brings it round: for a last page of 2, steps 1, 2
    // and 3 give pages 1, 2 and 0.
    for (uint32_t step = 1; step <= f.lastPage + 1; ++step) {
        // The page switch sits at the start of the bottom row on every page.
        ASSERT_EQ(std::string(keyboard().KeyText(2, 0)), "\x03");
        const POINT at = Centre(2, 0);
        keyboard().Tap(at.x, at.y);
        EXPECT_EQ(keyboard().CurrentPage(), step % (f.lastPage + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LayoutFileTest,
    ::testing::Values(LayoutFile{"english", "English.kbd", kLanguageWestern, 2},
                      LayoutFile{"french", "French.kbd", kLanguageWestern, 2},
                      LayoutFile{"japanese", "japanese.kbd", kLanguageJapanese, 1},
                      LayoutFile{"korean", "korean.kbd", kLanguageKorean, 1},
                      LayoutFile{"russian", "russian.kbd", kLanguageRussian, 1}),
    [](const ::testing::TestParamInfo<LayoutFile>& info) {
        // The folder names the test because the file name has a dot, which GoogleTest does not
        // allow in a test name.
        return std::string(info.param.folder);
    });

TEST(FrenchLayout, TypesTheAccentedLettersInWindows1252) {
    const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/french/French.kbd";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "not built: " << path;
    const std::string text = ReadLayout(path);
    // The letters are é è ê à ç ù œ É; œ has the code 0x9C in Windows-1252 but not in Latin-1. The
    // bar is added to find the letter as a one-byte cell.
    for (const char* letter : {"\xE9", "\xE8", "\xEA", "\xE0", "\xE7", "\xF9", "\x9C", "\xC9"}) {
        EXPECT_NE(text.find(std::string(letter) + "|"), std::string::npos)
            << "0x" << std::hex << (static_cast<unsigned>(letter[0]) & 0xFF);
    }
}

// The Japanese keyboard's second page, which composes katakana, shows it by its capitals: each
// letter of the first page is a capital in the same place, every other key the same.
TEST(JapaneseLayout, SecondPageIsTheFirstInCapitals) {
    const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/japanese/japanese.kbd";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "not built: " << path;
    const std::string text = ReadLayout(path);
    // More than 84 bytes also means that each of the 42 cells read from the first page is whole,
    // so first[0] and first[1] exist.
    ASSERT_GT(text.size(), 84u) << "two pages";
    int letters = 0;
    for (size_t cell = 0; cell < 42; ++cell) {
        const std::string first = text.substr(2 * cell, 2);
        // The second page ends after its last key: a cell past the end is no key.
        const std::string second = 84 + 2 * cell < text.size() ? text.substr(84 + 2 * cell, 2) : "";
        SCOPED_TRACE("cell " + std::to_string(cell) + ": " + first);
        if (first[0] >= 'a' && first[0] <= 'z') {
            ++letters;
            // Stops before second[1] is read from a cell that is missing or cut to one byte.
            ASSERT_EQ(second.size(), 2u);
            EXPECT_EQ(second[0], first[0] - 'a' + 'A');
            EXPECT_EQ(second[1], first[1]);
        } else if (!second.empty()) {
            // Comparing only as many bytes as second has allows for a text that ends in the middle
            // of a cell.
            EXPECT_EQ(second, first.substr(0, second.size()));
        }
    }
    // Without this count a first page with no small letters would pass, since the loop would find
    // nothing to compare as capitals.
    EXPECT_EQ(letters, 26);
}

class JapaneseKeyboardTest : public KeyboardTest {
protected:
    // Taps each letter's key on the page shown and returns the line's text.
    static std::string TapWord(const std::string& letters) {
        ClearLine();
        for (char letter : letters) {
            bool found = false;
            for (int row = 0; row < 3 && !found; ++row) {
                for (int column = 0; column < 14 && !found; ++column) {
                    // The whole text of the key must equal the letter, so K is found only on a
                    // page that shows the capital, and two-byte keys never match.
                    if (std::string(keyboard().KeyText(row, column)) != std::string(1, letter))
                        continue;
                    RECT rect{};
                    keyboard().KeyRect(row, column, &rect);
                    keyboard().Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "no key " << letter << " on page " << keyboard().CurrentPage();
        }
        return Typed();
    }
};

// What the capitals of the second page type composes to katakana, with the doubled consonants,
// the syllabic n and the apostrophe of the small letters; on the first page small letters give
// hiragana.
TEST_F(JapaneseKeyboardTest, CapitalsOfTheSecondPageComposeKatakana) {
    const std::string folder = std::string(LEXIVANT_DEVICE_ROOT) + "/japanese/";
    if (!std::filesystem::exists(folder + "japanese.kbd") ||
        !std::filesystem::exists(folder + "japanese.ime")) {
        GTEST_SKIP() << "not built: " << folder;
    }
    UseMode(kLanguageJapanese);
    AttachLine();
    AttachKeyboard();
    const std::u16string ime(folder.begin(), folder.end());
    ASSERT_TRUE(AppGlobals::imeDictionary.Open((ime + u"japanese.ime").c_str()));
    keyboard().SetLayout(ReadLayout(folder + "japanese.kbd").c_str());

    struct Word {
        const char* letters;
        const char* shiftJis;
    };
    keyboard().currentPage = 1;
    for (const Word& w :
         {Word{"KO-HI-", "\x83\x52\x81\x5B\x83\x71\x81\x5B"},              // コーヒー
          Word{"KAPPU", "\x83\x4A\x83\x62\x83\x76"},                       // カップ
          Word{"MATCHI", "\x83\x7D\x83\x62\x83\x60"},                      // マッチ
          Word{"KANSAI", "\x83\x4A\x83\x93\x83\x54\x83\x43"},              // カンサイ
          Word{"KONNICHIHA", "\x83\x52\x83\x93\x83\x6A\x83\x60\x83\x6E"},  // コンニチハ
          Word{"KAN'I", "\x83\x4A\x83\x93\x83\x43"},                       // カンイ
          Word{"KANN'I", "\x83\x4A\x83\x93\x83\x43"},                      // カンイ
          Word{"TOUKYOU", "\x83\x67\x83\x45\x83\x4C\x83\x87\x83\x45"}}) {  // トウキョウ
        EXPECT_EQ(TapWord(w.letters), w.shiftJis) << w.letters;
    }
    keyboard().currentPage = 0;
    EXPECT_EQ(TapWord("sakura"), "\x82\xB3\x82\xAD\x82\xE7");  // さくら
}

// lexivant-kbd check on texts that break one rule each.
class LayoutCheckTest : public ::testing::Test {
protected:
    // Returns the tool's exit status, or -1 when the command did not exit normally, which matches
    // neither the 0 nor the 1 the cases expect.
    int Check(const std::string& text, const char* language) {
        const std::string file = folder.Write("layout.kbd", text);
        const std::string command = std::string(LEXIVANT_BIN_DIR) + "/lexivant-kbd check " + file +
                                    " " + language + " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir folder;
};

// A page with the four special keys and letters in every other key it shows.
std::string GoodPage(const char* letter = "a|") {
    Page page;
    const int keys[3] = {14, 13, 11};
    for (int row = 0; row < 3; ++row) {
        // The columns stop at the keys shown, so the cells past them keep the || of a new page.
        for (int column = 0; column < keys[row]; ++column) page.Set(row, column, letter);
    }
    page.Set(0, 13, "|0").Set(1, 12, "|1").Set(2, 0, "|2").Set(2, 10, "|3");
    return page.Bytes();
}

// Rows 0 and 1 take 28 cells and row 2 needs 11 up to its space key: 39 cells, 78 bytes. A good
// page with a cut one is 162 bytes, a last page of 1; two whole ones are 168, which outside
// Russian would add an empty page. Russian needs the full 168 to reach its second page, so there
// the cut is refused.
std::string Cut(const std::string& page) {
    return page.substr(0, 78);
}  // after row 2 column 10

TEST_F(LayoutCheckTest, AcceptsAGoodLayoutAndRefusesEachBrokenRule) {
    if (!std::filesystem::exists(std::string(LEXIVANT_BIN_DIR) + "/lexivant-kbd")) {
        GTEST_SKIP() << "lexivant-kbd not built";
    }
    std::string unreached = GoodPage();
    // Cell 27 is bytes 54 and 55; it lies past the 13 keys of row 1.
    unreached.replace(2 * (13 + 14), 2, "b|");  // row 1 column 13
    std::string noBackspace = GoodPage();
    // Byte 26 is cell 13, the Backspace at the end of row 0.
    noBackspace.replace(26, 2, "a|");
    std::string byteFive = GoodPage();
    byteFive.replace(0, 2, "|4");
    const struct {
        std::string text;
        const char* language;
        int status;
        const char* what;
    } cases[] = {
        {GoodPage() + Cut(GoodPage()), "english", 0, "two pages, the second cut"},
        {GoodPage("\xA7\xD1") + GoodPage("\xA7\xB1"), "russian", 0, "two whole Russian pages"},
        {GoodPage().substr(0, 83), "english", 1, "83 bytes"},
        {GoodPage() + GoodPage(), "english", 1, "ends on a page boundary"},
        {GoodPage() + GoodPage() + "a|", "english", 1, "cut short of the page's special keys"},
        {unreached + Cut(GoodPage()), "english", 1, "key in an unreached cell"},
        {noBackspace + Cut(GoodPage()), "english", 1, "page without Backspace"},
        {byteFive + Cut(GoodPage()), "english", 1, "a |4 key"},
        {GoodPage("\xA7\xD1") + Cut(GoodPage("\xA7\xD1")), "russian", 1,
         "Russian page unreachable"},
        {GoodPage() + GoodPage(), "russian", 1, "Latin keys in Russian"},
        {GoodPage("\xA7\xD1") + Cut(GoodPage("\xA7\xD1")), "japanese", 1,
         "double-byte keys in Japanese"},
        {GoodPage() + Cut(GoodPage()) + std::string(300, 'x'), "english", 1, "over 512 bytes"},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(c.text, c.language), c.status) << c.what;
}

}  // namespace
}  // namespace keyboard_tests
