// The pinyin keyboard of every device folder as the soft keyboard takes it in the Chinese
// direction: two pages, the first with the 26 small letters, the tone digits, the apostrophe and
// a Tab key; and lexivant-kbd taking a Tab cell but no other control byte.
#include <sys/wait.h>

#include <cstdlib>
#include <set>

#include "PinyinSupport.h"
#include "tests/keyboard/KeyboardTestSupport.h"
#include "tests/support/TempDir.h"

namespace pinyin_tests {
namespace {

using keyboard_tests::KeyboardTest;

// KeyboardTest is already a fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base. The parameter is a device folder's
// name.
class PinyinKeyboard : public KeyboardTest, public ::testing::WithParamInterface<const char*> {};

// Collects the distinct key texts of one page. Blank cells are dropped and repeated keys merge, so
// the result says which keys a page has, not where or how often. The keyboard is left on the page
// asked for.
std::set<std::string> PageKeys(SoftKeyboard& keyboard, uint32_t page) {
    keyboard.currentPage = page;
    std::set<std::string> keys;
    const int shown[3] = {14, 13, 11};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < shown[row]; ++column) {
            const std::string key = keyboard.KeyText(row, column);
            if (!key.empty()) keys.insert(key);
        }
    }
    return keys;
}

TEST_P(PinyinKeyboard, FirstPageTypesPinyinAndBothPagesHaveTab) {
    const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/" + GetParam() + "/pinyin.kbd";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not built";
    const std::string text = Slurp(path);
    ASSERT_LE(text.size(), 512u);
    UseMode(kLanguageChinese);
    AttachKeyboard();
    keyboard().SetLayout(text.c_str());
    // Pages count from 0, so a last page of 1 means two pages.
    ASSERT_EQ(keyboard().lastPage, 1u) << "the page switch reaches the second page and comes back";

    // With the letters added below this makes 37 keys. The first page must equal the set, so an
    // extra key fails as surely as a missing one; the second page is only searched for the keys
    // listed.
    std::set<std::string> expected = {"\x01", "\x02", "\x03", "\x04", "\t", "'",
                                      "1",    "2",    "3",    "4",    "5"};
    for (char c = 'a'; c <= 'z'; ++c) expected.insert(std::string(1, c));
    EXPECT_EQ(PageKeys(keyboard(), 0), expected);
    const std::set<std::string> second = PageKeys(keyboard(), 1);
    for (const char* key : {"\t", "\x01", "\x02", "\x03", "\x04", "A", "Z", "0", "9"}) {
        EXPECT_EQ(second.count(key), 1u) << static_cast<int>(key[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PinyinKeyboard,
                         ::testing::Values("english", "french", "japanese", "korean", "russian"));

// Returns the tool's exit code, or -1 when the shell did not exit normally, which matches neither
// status the cases expect.
int CheckLayout(const TempDir& dir, const std::string& text) {
    const std::string file = dir.Write("layout.kbd", text);
    const std::string command =
        std::string(LEXIVANT_BIN_DIR) + "/lexivant-kbd check " + file + " english 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PinyinKeyboardCheck, TakesATabCellAndRefusesOtherControlBytes) {
    if (!std::filesystem::exists(std::string(LEXIVANT_BIN_DIR) + "/lexivant-kbd")) {
        GTEST_SKIP() << "lexivant-kbd not built";
    }
    // Two pages of letters with the four special keys; the second cut after its last key.
    auto layout = [](const std::string& cell) {
        keyboard_tests::Page page;
        const int shown[3] = {14, 13, 11};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < shown[row]; ++column) page.Set(row, column, "a|");
        }
        // These cells overwrite the filler, so they must be set after the loops. The cell under
        // test sits just before the last key and so survives the cut: it appears on both pages.
        page.Set(0, 13, "|0").Set(1, 12, "|1").Set(2, 0, "|2").Set(2, 10, "|3").Set(2, 9, cell);
        return page.Bytes() + page.Bytes().substr(0, 78);
    };
    TempDir dir;
    // "a|" shows that the layout itself passes, so a refusal comes from the cell. "\t\t" is
    // refused although "\t|" passes: a Tab is taken as a cell's first byte, not as its second.
    const struct {
        std::string cell;
        int status;
    } cases[] = {{"\t|", 0}, {"a|", 0}, {"\x07|", 1}, {"\x0A|", 1}, {"\x1B|", 1}, {"\t\t", 1}};
    for (const auto& c : cases) {
        // The byte is printed as a number because control bytes would not show; both Tab cases
        // print 9.
        EXPECT_EQ(CheckLayout(dir, layout(c.cell)), c.status) << static_cast<int>(c.cell[0]);
    }
}

}  // namespace
}  // namespace pinyin_tests
