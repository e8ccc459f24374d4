// The painter's layout on small texts whose lines are known: where lines break, what each
// character advances, and how marked runs and the older rule read high bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/AppSettings.h"
#include "text/TextEncoding.h"
#include "text/TextPainter.h"

namespace {

// Each of these letters advances 7 pixels, so Letters(10) measures 70 pixels and is the longest
// run that a 71-pixel line holds uncut.
std::string Letters(int n, char letter = 'a') {
    return std::string(static_cast<size_t>(n), letter);
}
// The unit is a string because the Chinese and Cyrillic characters repeated here take two bytes
// each: Repeat(kChinese, 6) is six characters but 12 bytes.
std::string Repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += unit;
    return s;
}
const std::string kChinese = "\xB0\xA1";  // 啊
const std::string kYa = "\xA7\xD1";       // а
const std::string kPinyinA = "\xA8\xA3";  // ǎ
// The marks are wrapped in strings so that + joins them to literals; adding a bare char to a
// literal would move the pointer instead. The parentheses matter too: with braces the 1 would
// become a character of the string.
const std::string kOpen(1, kRunOpen);
const std::string kClose(1, kRunClose);

// Sets the two global language settings for one block and puts the former values back at its end,
// also when a test returns early. Tests in the same process share these settings, so a value left
// behind would change how later ones read their bytes.
class SettingsScope {
public:
    // The initialiser list copies the old values before the body overwrites them; saving them in
    // the body after the assignments would keep the new ones.
    SettingsScope(int32_t source, int32_t target)
        : saved{AppSettings::sourceLanguage, AppSettings::targetLanguage} {
        AppSettings::sourceLanguage = source;
        AppSettings::targetLanguage = target;
    }
    ~SettingsScope() {
        AppSettings::sourceLanguage = saved.first;
        AppSettings::targetLanguage = saved.second;
    }

private:
    std::pair<int32_t, int32_t> saved;
};

// The lines as the texts they hold.
std::vector<std::string> Lines(const std::string& text, int width, const TextRules& rules) {
    std::vector<std::string> out;
    for (const TextLine& line :
         LayOutLines(text.c_str(), static_cast<int>(text.size()), width, rules)) {
        // start and end are byte offsets into the original text, so run marks inside a line show
        // up in the result, while a line break or a space dropped at the edge lies between one
        // line's end and the next line's start.
        out.push_back(text.substr(line.start, line.end - line.start));
    }
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(PainterLayout, BreaksLinesAtSpacesAndBreaksOnlyOverlongWords) {
    SettingsScope settings(kLanguageWestern, kLanguageChinese);
    // Marked rules, so kOpen and kClose in the texts below count as run marks and not as
    // characters with a width.
    const TextRules body = TextRules::Body(true);
    struct Case {
        const char* name;
        std::string text;
        int width;
        // What the lines hold, in order. Joined together they need not give back the text, since
        // breaks and dropped spaces belong to no line.
        Strings lines;
    };
    // Widths are chosen around 7-pixel letters. Ten letters take 70 pixels and fit 71 but not 70,
    // where the tenth moves down. Five wide characters do fit 70, so here they advance at most 14
    // pixels each. The pinyin case has six narrow characters, 42 pixels in 43; one read as wide
    // would overflow. In the marked run, "th", two accents and "tre" take 49 pixels of 57, which
    // holds just because the marks add nothing; with "a " before them they would need 63, so the
    // whole word moves.
    const Case cases[] = {
        {"a word that does not fit goes whole", "when answering", 71, {"when ", "answering"}},
        {"the space at the edge ends the line", "abcdefghij klm", 71, {"abcdefghij", "klm"}},
        {"a word longer than a line is cut", "abcdefghijklm", 71, {"abcdefghij", "klm"}},
        {"a full line and its break: no empty line", Letters(10) + "\nb", 71, {Letters(10), "b"}},
        {"a space at the edge and a break", Letters(10) + " \nb", 71, {Letters(10), "b"}},
        {"a final break adds no line", "ab\n", 71, {"ab"}},
        {"an empty line stays", "a\n\nb", 71, {"a", "", "b"}},
        {"an empty text is one line", "", 71, {""}},
        {"a lone break is one empty line", "\n", 71, {""}},
        {"spaces closing a wrapped line are dropped", "abcdefghij   x", 71, {"abcdefghij", "x"}},
        {"a wide character may start a line anywhere",
         Letters(9) + kChinese,
         71,
         {Letters(9), kChinese}},
        {"a word after a wide character moves",
         Repeat(kChinese, 3) + "abcde",
         71,
         {Repeat(kChinese, 3), "abcde"}},
        {"wide characters fill a line", Repeat(kChinese, 6), 70, {Repeat(kChinese, 5), kChinese}},
        {"the last letter keeps a pixel free", Letters(10), 70, {Letters(9), "a"}},
        {"pinyin letters are narrow",
         "n" + kPinyinA + " h" + kPinyinA + "o",
         43,
         {"n" + kPinyinA + " h" + kPinyinA + "o"}},
        {"Cyrillic letters are narrow", Repeat(kYa, 10), 71, {Repeat(kYa, 10)}},
        {"a marked run is a word of CP1252 letters",
         "a th" + kOpen + "\xE9\xE2" + kClose + "tre",
         57,
         {"a ", "th" + kOpen + "\xE9\xE2" + kClose + "tre"}},
        {"an accent before a break keeps the break",
         "caf" + kOpen + "\xE9" + kClose + "\nx",
         71,
         {"caf" + kOpen + "\xE9" + kClose, "x"}},
    };
    // The expectations don't stop the loop, so one run reports each case that fails, by its name.
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width, body), c.lines) << c.name;
    }
}

TEST(PainterLayout, TheFamilyBannerStartsThreeLinesLower) {
    // The banner is eight two-byte characters, 16 bytes in all. It has to match byte for byte for
    // the layout to put the three empty lines before it.
    const std::string banner = "\xCB\xC9\xCC\xCE\xD7\xD6\xD6\xDB\xCF\xB5\xC1\xD0\xC8\xED\xBC\xFE";
    const TextRules rules = TextRules::Body(false);
    // At 300 pixels the banner and the four characters after it fit on one line, so the empty
    // strings come from the banner rule and not from wrapping.
    EXPECT_EQ(Lines(banner + "  ab", 300, rules), (Strings{"", "", "", banner + "  ab"}));
    // The banner alone, not longer than itself, is drawn from the top.
    EXPECT_EQ(Lines(banner, 300, rules), (Strings{banner}));
}

TEST(PainterLayout, MarkedAndUnmarkedBodiesReadHighBytes) {
    using Kind = TextCharacter::Kind;
    struct Case {
        const char* name;
        int32_t source, target;
        bool marked;
        std::string text;
        // One entry for each character in reading order. Marks are listed as well, so a run of two
        // accents gives four kinds, and a pair read as one character gives a single kind for two
        // bytes.
        std::vector<Kind> kinds;
    };
    // 中 is D6 D0, which also reads "ÖÐ"; 個 is 82 80, whose trail byte is below 0xA1.
    const Case cases[] = {
        {"marked: D6 D0 outside a run is 中",
         kLanguageChinese,
         kLanguageWestern,
         true,
         "\xD6\xD0",
         {Kind::kWide}},
        {"marked: inside a run two letters",
         kLanguageChinese,
         kLanguageWestern,
         true,
         kOpen + "\xD6\xD0" + kClose,
         {Kind::kMark, Kind::kSingle, Kind::kSingle, Kind::kMark}},
        {"marked: 個 is a pair",
         kLanguageChinese,
         kLanguageWestern,
         true,
         "\x82\x80",
         {Kind::kWide}},
        {"marked: a line break ends a run",
         kLanguageChinese,
         kLanguageWestern,
         true,
         kOpen + "\xE9\n\xD6\xD0",
         {Kind::kMark, Kind::kSingle, Kind::kBreak, Kind::kWide}},
        {"unmarked Western target: é before a letter",
         kLanguageChinese,
         kLanguageWestern,
         false,
         "\xE9t",
         {Kind::kSingle, Kind::kSingle}},
        {"unmarked Western target: two accents read as one pair",
         kLanguageChinese,
         kLanguageWestern,
         false,
         "\xE9\xE2",
         {Kind::kWide}},
        {"unmarked Western source: 個 reads as two bytes",
         kLanguageWestern,
         kLanguageChinese,
         false,
         "\x82\x80",
         {Kind::kSingle, Kind::kSingle}},
        {"unmarked: 0x0E is a byte of its own",
         kLanguageWestern,
         kLanguageChinese,
         false,
         kOpen + "\xB0\xA1",
         {Kind::kSingle, Kind::kWide}},
        {"a high byte before a break is one character",
         kLanguageRussian,
         kLanguageChinese,
         false,
         "\xE9\n",
         {Kind::kSingle, Kind::kBreak}},
        {"a Greek letter is a letter",
         kLanguageWestern,
         kLanguageChinese,
         true,
         "\xA6\xC1",
         {Kind::kLetter}},
        {"bopomofo stays wide",
         kLanguageWestern,
         kLanguageChinese,
         true,
         "\xA8\xC5",
         {Kind::kWide}},
    };
    for (const Case& c : cases) {
        // Set before the rules are made and kept until the reader is done, because the reading of
        // unmarked bytes depends on the languages: the cases differ in source and target as well
        // as in bytes.
        SettingsScope settings(c.source, c.target);
        const TextRules rules = TextRules::Body(c.marked);
        // The length is passed in bytes, not characters. The text belongs to the case, so the
        // pointer stays valid for the whole loop below.
        TextReader reader(c.text.c_str(), static_cast<int>(c.text.size()), rules);
        std::vector<Kind> kinds;
        TextCharacter character;
        while (reader.Next(&character)) kinds.push_back(character.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

TEST(PainterLayout, OneLineTextAdvancesAndFits) {
    SettingsScope settings(kLanguageRussian, kLanguageChinese);
    const TextRules russian = TextRules::Line(kLanguageRussian, true);
    // Letters 7, a Chinese glyph its 16-pixel cell.
    const std::string word = kYa + "a" + kChinese;
    // 7 for the Cyrillic letter, 7 for "a" and 16 for the Chinese glyph make 30. A wide character
    // is broader here than in the wrapped bodies above, where five of them fit 70 pixels.
    EXPECT_EQ(LineAdvance(word.c_str(), static_cast<int>(word.size()), russian), 30);
    int used = 0;
    // One pixel short of the full 30, the Chinese glyph is left out whole and never cut between
    // its bytes. What remains is two bytes of Cyrillic and one of Latin: 3 bytes, 14 pixels.
    EXPECT_EQ(FittingBytes(word.c_str(), static_cast<int>(word.size()), 29, russian, &used), 3);
    EXPECT_EQ(used, 14);
    // Western one-line text: every byte one letter, whatever follows it.
    const TextRules western = TextRules::Line(kLanguageWestern, false);
    // Four bytes at 7 pixels each. B0 A1 would be one wide character in the Chinese reading, but
    // here it counts as two letters.
    EXPECT_EQ(LineAdvance("\xE9\xE2\xB0\xA1", 4, western), 28);
    // Japanese glyph codes are all glyphs: no GB letter among them.
    const TextRules japanese = TextRules::Line(kLanguageJapanese, true);
    // The same two bytes are a 7-pixel Cyrillic letter under the Russian rules; read as a Japanese
    // glyph they take the full 16-pixel cell.
    EXPECT_EQ(LineAdvance("\xA7\xD1", 2, japanese), 16);
}

TEST(PainterMeasure, HeightAndLineStartsFollowTheLines) {
    SettingsScope settings(kLanguageWestern, kLanguageChinese);
    TextPainter painter;
    // At 71 pixels this wraps to "when ", "answering " and "the phone". The second line holds ten
    // characters, 70 pixels, with its space, and the final break adds no fourth line.
    const std::string text = "when answering the phone\n";
    const int length = static_cast<int>(text.size());
    EXPECT_EQ(painter.WrappedHeight(text.c_str(), length, 71), 3 * 17);
    // Starts are byte offsets: "when " is 5 bytes, and "answering " adds 10 more, which gives 15
    // for the third line.
    EXPECT_EQ(painter.LineStart(text.c_str(), length, 71, 1), 5);
    EXPECT_EQ(painter.LineStart(text.c_str(), length, 71, 2), 15);
    EXPECT_EQ(painter.LineStart(text.c_str(), length, 71, 3), 0);  // no such line
    // A null text has no height even with a length of 5, unlike the empty text above, which lays
    // out as one line.
    EXPECT_EQ(painter.WrappedHeight(nullptr, 5, 70), 0);
    EXPECT_EQ(painter.LineStart(nullptr, 5, 70, 1), 0);
    // Only the given bytes count, and never past the terminator.
    EXPECT_EQ(painter.WrappedHeight(text.c_str(), 4, 70), 17);
    // The length of 500 is far beyond the two letters, so the result stays at one line only if
    // reading stops at the terminator.
    EXPECT_EQ(painter.WrappedHeight("ab", 500, 70), 17);
}
