#include <gtest/gtest.h>

#include <string>

#include "settings/AppSettings.h"
#include "text/TextPainter.h"

namespace {

std::string Letters(int n) {
    return std::string(static_cast<size_t>(n), 'a');
}
std::string Cyrillic(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "\xA7\xD1";
    return s;
}
const std::string kChinese = "\xB0\xA1";

class LanguageScope {
public:
    explicit LanguageScope(int32_t text) : saved(AppSettings::textLanguage) {
        AppSettings::textLanguage = text;
    }
    ~LanguageScope() { AppSettings::textLanguage = saved; }

private:
    int32_t saved;
};

}  // namespace

TEST(WrappedHeight, CountsLinesOnTheCellGrid) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        int32_t textLanguage;
        int height;
    };
    const Case cases[] = {
        {"only a line break", "\n", 70, kLanguageWestern, 34},
        {"empty text is one line", "", 70, kLanguageWestern, 17},
        {"nine letters fit", Letters(9), 70, kLanguageWestern, 17},
        {"ten letters fill the line", Letters(10), 70, kLanguageWestern, 34},
        {"width rounds down to cells", Letters(10), 76, kLanguageWestern, 34},
        {"wide character may end one cell past", Letters(9) + kChinese, 70, kLanguageWestern, 34},
        {"and the next line starts after it", Letters(9) + kChinese + "b", 70, kLanguageWestern,
         34},
        {"break after a full line", Letters(10) + "\nb", 70, kLanguageWestern, 51},
        {"Cyrillic is one cell in Russian", Cyrillic(9), 70, kLanguageRussian, 17},
        {"Cyrillic is two cells elsewhere", Cyrillic(5), 70, kLanguageWestern, 34},
        {"unassigned row-7 code counts as a letter", Cyrillic(8) + "\xA7\xC5", 70, kLanguageRussian,
         17},
        {"Chinese is two cells in Russian", Cyrillic(8) + kChinese, 70, kLanguageRussian, 34},
    };
    TextPainter painter;
    for (const Case& c : cases) {
        LanguageScope language(c.textLanguage);
        EXPECT_EQ(painter.WrappedHeight(c.text.c_str(), static_cast<int>(c.text.size()), c.width),
                  c.height)
            << c.name;
    }
}

TEST(WrappedHeight, NullTextAndShortLengths) {
    TextPainter painter;
    EXPECT_EQ(painter.WrappedHeight(nullptr, 5, 70), 0);
    std::string text = Letters(12);
    EXPECT_EQ(painter.WrappedHeight(text.c_str(), 9, 70), 17);  // only the given bytes count
    EXPECT_EQ(painter.WrappedHeight(text.c_str(), 0, 70), 17);
    // A length beyond the terminator measures only the string.
    EXPECT_EQ(painter.WrappedHeight("ab", 500, 70), 17);
}

TEST(LineStart, FindsTheOffsetOfAWrappedLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        int offset;
    };
    const std::string nineAndWide = Letters(9) + kChinese + "x";
    const Case cases[] = {
        {"after a break", "ab\ncd", 1, 3},
        {"beyond the last line", "ab\ncd", 5, 0},
        {"line 0", "ab\ncd", 0, 0},
        {"after a full line", Letters(12), 1, 10},
        {"break after a full line", Letters(10) + "\nb", 2, 11},
        {"wide character ending past the line", nineAndWide, 1, 11},
        {"0x80 is a single byte", Letters(9) + "\x80" + "bb", 1, 10},
        {"0x81 starts a pair", Letters(9) + "\x81\x40" + "bb", 1, 11},
        {"no Cyrillic rule", Cyrillic(6), 1, 10},
        {"pair cut by the end stays inside the text", Letters(9) + "\xB0", 1, 10},
    };
    TextPainter painter;
    LanguageScope language(kLanguageRussian);
    for (const Case& c : cases) {
        EXPECT_EQ(painter.LineStart(c.text.c_str(), static_cast<int>(c.text.size()), 70, c.line),
                  c.offset)
            << c.name;
    }
    EXPECT_EQ(painter.LineStart(nullptr, 4, 70, 1), 0);
}
