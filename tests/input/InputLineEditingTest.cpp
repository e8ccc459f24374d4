// The line's editing rules: the key tables per mode, the limits, Russian half-typed letters,
// Escape on a highlighted text, SetText, End and Home, and the capacity of a pane.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "host/ProgramReport.h"
#include "tests/support/FreshProgram.h"
#include "wordlist/WordList.h"

namespace input_tests {
namespace {

// One input and the line's state after it.
struct Step {
    // Backspace (8), Enter (13) and Escape (27) arrive as characters and use kChar; kKey is for
    // keys such as Delete, Home and the arrows.
    enum Kind { kChar, kKey, kPress } kind;
    unsigned code;  // character or virtual key; for kPress the x of a press at y 10
    std::string text;
    int length;
    int hasText;
    int highlighted;
    int scroll;
};

Step Ch(unsigned c, std::string text, int length, int hasText, int highlighted, int scroll = 0) {
    return {Step::kChar, c, std::move(text), length, hasText, highlighted, scroll};
}
Step K(unsigned vk, std::string text, int length, int hasText, int highlighted, int scroll = 0) {
    return {Step::kKey, vk, std::move(text), length, hasText, highlighted, scroll};
}
// The press is always at x 100, and the expected scroll is fixed at 0, so this suits short texts
// that fit the box.
Step TapText(std::string text, int length, int hasText, int highlighted) {
    return {Step::kPress, 100, std::move(text), length, hasText, highlighted, 0};
}

struct Sequence {
    const char* name;
    LanguageMode mode;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& w, std::ostream* os) {
    *os << w.name;
}

class KeySequenceTest : public LineTest, public ::testing::WithParamInterface<Sequence> {};

// The whole state is compared after each input, since a wrong flag in the middle may be hidden
// again by a later key.
TEST_P(KeySequenceTest, StateAfterEachStep) {
    const Sequence& sequence = GetParam();
    UseMode(sequence.mode);
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step& step = sequence.steps[i];
        if (step.kind == Step::kChar) Char(step.code);
        if (step.kind == Step::kKey) Key(step.code);
        if (step.kind == Step::kPress) Press(static_cast<int>(step.code), 10);
        SCOPED_TRACE(std::string(sequence.name) + " step " + std::to_string(i));
        EXPECT_EQ(Bytes(), step.text);
        EXPECT_EQ(line().length, step.length);
        EXPECT_EQ(line().hasText, step.hasText);
        EXPECT_EQ(line().highlighted, step.highlighted);
        EXPECT_EQ(line().scroll, step.scroll);
    }
}

// Escape has two meanings. On plain text it empties the line; on highlighted text it keeps the
// bytes and the length but clears hasText, after which Backspace, Delete, Home and End change
// nothing and the next letter starts afresh. Backspace removes a whole two-byte character, or one
// byte if just the lead is there: A7 A7 A7 F1 becomes A7 A7, and so does A7 A7 A7. In Russian mode
// a byte other than A7 is refused unless a lead waits for it, and A7 after A7 completes a letter.
INSTANTIATE_TEST_SUITE_P(
    Modes, KeySequenceTest,
    ::testing::Values(
        Sequence{"western_editing",
                 kLanguageWestern,
                 {Ch('a', "a", 1, 1, 0), Ch('b', "ab", 2, 1, 0), Ch(13, "ab", 2, 1, 1),
                  Ch('c', "c", 1, 1, 0), Ch(8, "", 0, 0, 0), Ch(8, "", 0, 0, 0),
                  Ch(0x100, "", 0, 0, 0), Ch(0xE9, "\xE9", 1, 1, 0),
                  Ch('a',
                     "\xE9"
                     "a",
                     2, 1, 0),
                  Ch(8, "\xE9", 1, 1, 0), Ch(27, "", 0, 0, 0), Ch(27, "", 0, 0, 0)}},
        Sequence{"western_escape_on_highlight",
                 kLanguageWestern,
                 {Ch('x', "x", 1, 1, 0), Ch('y', "xy", 2, 1, 0), TapText("xy", 2, 1, 1),
                  Ch(27, "xy", 2, 0, 0), Ch(8, "xy", 2, 0, 0), K(VK_DELETE, "xy", 2, 0, 0),
                  K(VK_HOME, "xy", 2, 0, 0), K(VK_END, "xy", 2, 0, 0), Ch('z', "z", 1, 1, 0)}},
        Sequence{"western_highlight_cleared",
                 kLanguageWestern,
                 {Ch('q', "q", 1, 1, 0), Ch(13, "q", 1, 1, 1), K(VK_RIGHT, "q", 1, 1, 0),
                  TapText("q", 1, 1, 1), K(VK_LEFT, "q", 1, 1, 0), TapText("q", 1, 1, 1),
                  K(VK_DELETE, "", 0, 0, 0), Ch('r', "r", 1, 1, 0), TapText("r", 1, 1, 1),
                  Ch(8, "", 0, 0, 0), K(VK_UP, "", 0, 0, 0), K(VK_DOWN, "", 0, 0, 0)}},
        Sequence{"japanese_double_byte",
                 kLanguageJapanese,
                 {Ch(0x82, "\x82", 1, 1, 0), Ch(0xA9, "\x82\xA9", 2, 1, 0),
                  Ch('a',
                     "\x82\xA9"
                     "a",
                     3, 1, 0),
                  Ch(8, "\x82\xA9", 2, 1, 0), Ch(8, "", 0, 0, 0), Ch('k', "k", 1, 1, 0),
                  Ch(0x82, "k\x82", 2, 1, 0), Ch(8, "k", 1, 1, 0)}},
        Sequence{
            "korean_double_byte",
            kLanguageKorean,
            {Ch(0xC7, "\xC7", 1, 1, 0), Ch(0xD1, "\xC7\xD1", 2, 1, 0),
             Ch(0xB1, "\xC7\xD1\xB1", 3, 1, 0), Ch(8, "\xC7\xD1", 2, 1, 0),
             Ch(13, "\xC7\xD1", 2, 1, 1), Ch(27, "\xC7\xD1", 2, 0, 0), Ch(0xB1, "\xB1", 1, 1, 0)}},
        Sequence{"russian_letters",
                 kLanguageRussian,
                 {Ch('a', "", 0, 0, 0), Ch(0xA1, "", 0, 0, 0), Ch(0xA7, "\xA7", 1, 1, 0),
                  Ch(0xA7, "\xA7\xA7", 2, 1, 0), Ch(0xD1, "\xA7\xA7", 2, 1, 0),
                  Ch(0xF2, "\xA7\xA7", 2, 1, 0), Ch(0xA7, "\xA7\xA7\xA7", 3, 1, 0),
                  Ch(0xF1, "\xA7\xA7\xA7\xF1", 4, 1, 0), Ch(8, "\xA7\xA7", 2, 1, 0),
                  Ch(0xA7, "\xA7\xA7\xA7", 3, 1, 0), Ch(8, "\xA7\xA7", 2, 1, 0)}},
        Sequence{
            "russian_new_text_starts_with_a_lead",
            kLanguageRussian,
            {Ch(0xA7, "\xA7", 1, 1, 0), Ch(0xD1, "\xA7\xD1", 2, 1, 0), Ch(13, "\xA7\xD1", 2, 1, 1),
             Ch(0xD2, "\xA7\xD1", 2, 1, 1), Ch(0xA7, "\xA7", 1, 1, 0),
             Ch(0xD2, "\xA7\xD2", 2, 1, 0), Ch(13, "\xA7\xD2", 2, 1, 1),
             Ch(27, "\xA7\xD2", 2, 0, 0), Ch(0xD3, "\xA7\xD2", 2, 0, 0), Ch(0xA7, "\xA7", 1, 1, 0),
             // A half-typed letter that is about to be replaced lends no lead byte to the
             // new text: only a lead starts it.
             TapText("\xA7", 1, 1, 1), Ch(0xD4, "\xA7", 1, 1, 1), Ch(0xA7, "\xA7", 1, 1, 0),
             Ch(0xD4, "\xA7\xD4", 2, 1, 0)}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST_F(LineTest, ThirtySecondByteIsIgnoredButStillSearched) {
    UseMode(kLanguageWestern);
    const std::string full = "abcdefghijklmnopqrstuvwxyzabcde";  // 31 bytes, a headword's most
    Chars(full);
    ASSERT_EQ(Bytes(), full);
    // The stored text is wiped first, so finding it filled again proves that the refused letter
    // started a new search.
    std::memset(AppGlobals::wordList.storedText, 0, sizeof AppGlobals::wordList.storedText);
    Char('u');
    EXPECT_EQ(Bytes(), full);
    EXPECT_EQ(line().length, 31);
    EXPECT_STREQ(AppGlobals::wordList.storedText, full.c_str());
}

// A headword chosen in the list goes into the line whole, or, longer than the line, up to its
// last whole character.
TEST_F(LineTest, SetTextKeepsWholeCharactersUpToTheLimit) {
    std::string kana, letters;
    for (int i = 0; i < 16; ++i) kana += "\x82\xA9";
    for (int i = 0; i < 16; ++i) letters += "\xA7\xD1";
    // With the "a" in front, fifteen kana end at exactly 1 + 30 = 31 bytes. Sixteen Russian
    // letters are 32 bytes, and the 31st would be a lead without its trail, so the cut falls at 30
    // and one byte stays unused.
    struct Case {
        LanguageMode mode;
        std::string headword;
        std::string shown;
    } cases[] = {
        {kLanguageWestern, "when answering the phone", "when answering the phone"},
        {kLanguageWestern, std::string(40, 'x'), std::string(31, 'x')},
        {kLanguageJapanese, "a" + kana, "a" + kana.substr(0, 30)},  // 15 kana, not half a 16th
        {kLanguageRussian, letters, letters.substr(0, 30)},         // 15 letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headword);
        UseMode(c.mode);
        line().SetText(c.headword.c_str());
        EXPECT_EQ(Bytes(), c.shown);
        EXPECT_EQ(line().hasText, 1);
    }
    UseMode(kLanguageWestern);
    // The flag is raised by hand because, starting from 0, the last check could not tell an
    // untouched highlight from a cleared one.
    line().highlighted = 1;
    line().SetText("");
    EXPECT_EQ(Bytes(), "");
    EXPECT_EQ(line().hasText, 0);
    EXPECT_EQ(line().highlighted, 1) << "SetText leaves the highlight alone";
}

TEST_F(LineTest, EndShowsTheEndOfTheTextAndHomeReturns) {
    UseMode(kLanguageWestern);
    // The scroll counts bytes, not pixels. At 7 pixels a letter, 20 letters take 140 and leave
    // room for the caret, while 21 would take 147 and exceed the box, so 31 - 20 = 11 are hidden.
    line().SetText("abcdefghijklmnopqrstuvwxyzabcde");  // 31 letters, 217 pixels
    // The box is 146 pixels: the last 20 letters and the caret after them show.
    EXPECT_EQ(line().scroll, 11);
    Key(VK_HOME);
    EXPECT_EQ(line().scroll, 0);
    Key(VK_END);
    EXPECT_EQ(line().scroll, 11);
    // The old scroll of 11 would lie beyond the five letters of the new text and show an empty
    // box.
    line().SetText("short");
    EXPECT_EQ(line().scroll, 0);
}

TEST_F(LineTest, LeftPullsScrollBackToTheLastCharacter) {
    UseMode(kLanguageJapanese);
    line().SetText("ab\x82\xA9");
    // The text is 1 + 1 + 2 = 4 bytes long, so this scroll stands at its very end with nothing
    // visible.
    line().scroll = 4;
    Key(VK_LEFT);
    EXPECT_EQ(line().scroll, 2) << "the first byte of the last two-byte character";
    // This position is already before the last character. The key does not step further left; it
    // just limits the scroll.
    line().scroll = 1;
    Key(VK_LEFT);
    EXPECT_EQ(line().scroll, 1);
}

// The lead byte is neither searched nor shown: the first paint (which clears layoutPending)
// and the search (which stores the text in the list) wait for the trail byte.
TEST_F(LineTest, RussianLeadByteWaitsForItsTrail) {
    UseMode(kLanguageRussian);
    ASSERT_EQ(line().layoutPending, 1);
    Char(0xA7);
    EXPECT_EQ(line().layoutPending, 1);
    EXPECT_STREQ(AppGlobals::wordList.storedText, "");
    Press(100, 10);
    EXPECT_EQ(line().layoutPending, 1) << "no repaint while a letter is half typed";
    // The first press highlights the text and the second takes that off again. Otherwise the trail
    // byte below would be refused, because highlighted Russian text accepts nothing but a new
    // lead.
    Press(100, 10);
    Char(0xD1);
    EXPECT_EQ(line().layoutPending, 0);
    EXPECT_STREQ(AppGlobals::wordList.storedText, "\xA7\xD1");
}

// A Russian line holds 15 letters, never half of one: a lead byte needs room for its trail
// byte, and a half-typed letter can always be completed or taken back.
TEST_F(LineTest, RussianLineHoldsFifteenWholeLetters) {
    UseMode(kLanguageRussian);
    std::string zdravstvuyte;  // здравствуйте, 12 letters
    // These are the second bytes; each letter is A7 followed by one of them, so the word takes 24
    // bytes.
    for (uint8_t trail : {0xD9, 0xD4, 0xE2, 0xD1, 0xD3, 0xE3, 0xE4, 0xD3, 0xE5, 0xDB, 0xE4, 0xD6}) {
        zdravstvuyte += '\xA7';
        zdravstvuyte += static_cast<char>(trail);
    }
    Chars(zdravstvuyte);
    EXPECT_EQ(Bytes(), zdravstvuyte) << "all twelve letters";
    Chars("\xA7\xD1\xA7\xD1");  // 14 letters, 28 bytes
    Char(0xA7);
    EXPECT_EQ(line().length, 29) << "a lead byte with room for its trail";
    Char(8);
    EXPECT_EQ(line().length, 28) << "a half-typed letter can be taken back";
    Chars("\xA7\xD1");
    EXPECT_EQ(line().length, 30);
    // One byte would still fit within the limit of 31, but the trail would be the 32nd, so the
    // lead is turned away at 30.
    Char(0xA7);
    EXPECT_EQ(line().length, 30) << "no room for a 16th letter: its lead byte is refused";
    EXPECT_FALSE(line().EndsHalfTypedLetter());
}

// Control characters are no text in any mode: a zero byte is never stored.
TEST_F(LineTest, ControlCharactersAreIgnoredInEveryMode) {
    for (LanguageMode mode : {kLanguageWestern, kLanguageJapanese, kLanguageRussian}) {
        SCOPED_TRACE(mode);
        UseMode(mode);
        line().SetText("");
        // Russian mode refuses "ab", so it needs a letter of its own; with an empty line the
        // comparison below would say less.
        Chars(mode == kLanguageRussian ? "\xA7\xD1" : "ab");
        const std::string before = Bytes();
        // Codes 8, 13 and 27 are left out because they are editing keys and do change the line.
        for (unsigned code : {0u, 1u, 5u, 9u, 0x1Fu}) Char(code);
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(line().length, static_cast<int>(before.size()));
    }
    UseMode(kLanguageChinese);
    line().SetText("");
    Char(u'中');
    Char(0);
    EXPECT_EQ(Wide(), u"中");
}

// The desktop keyboard types UTF-16 units: the mode takes what its encoding holds.
TEST_F(LineTest, DesktopKeysTypeWhatTheModeCanHold) {
    // One typed unit may become one byte, two or none. In western mode œ (U+0153) is stored as 9C;
    // in Russian mode к (U+043A) is stored as A7 DC. A unit that the encoding lacks is dropped
    // alone, so the a and b around 中 and ж remain.
    struct Case {
        LanguageMode mode;
        std::u16string typed;
        std::string stored;
    } cases[] = {
        {kLanguageWestern, u"\u0153uf",
         "\x9C"
         "uf"},                                                     // œuf
        {kLanguageWestern, u"\u0152\u0178\u20AC", "\x8C\x9F\x80"},  // Œ Ÿ €
        {kLanguageWestern, u"caf\u00E9", "caf\xE9"},
        {kLanguageWestern, u"a\u4E2D\u0436b", "ab"},  // 中 and ж have no CP1252 byte
        {kLanguageRussian, u"\u043A\u043D\u0438\u0433\u0430",
         "\xA7\xDC\xA7\xDF\xA7\xDA\xA7\xD4\xA7\xD1"},
        {kLanguageRussian, u"\u0401\u0451", "\xA7\xA7\xA7\xD7"},  // Ё ё
        {kLanguageRussian, u"\u0153\u4E2D", ""},
        {kLanguageJapanese, u"\u3042", ""},  // kana come from composition, not as units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed[0]));
        UseMode(c.mode);
        line().SetText("");
        for (char16_t unit : c.typed) Char(unit);
        EXPECT_EQ(Bytes(), c.stored);
    }
}

// This mode keeps UTF-16 units, so its text is read with Wide() and its limit is 15 units instead
// of 31 bytes.
TEST_F(LineTest, ChineseModeLimitsAndConversion) {
    UseMode(kLanguageChinese);
    Char('a');
    EXPECT_EQ(line().length, 0) << "codes below 0x100 are refused";
    const std::u16string fifteen = u"一二三四五六七八九十百千万亿兆";
    for (char16_t unit : fifteen) Char(unit);
    EXPECT_EQ(Wide(), fifteen);
    Char(u'京');
    EXPECT_EQ(Wide(), fifteen) << "the 16th character is ignored";
    EXPECT_EQ(line().length, 15);
    EXPECT_GT(line().scroll, 0) << "the end of a long text stays in the box";
    Char(8);
    EXPECT_EQ(Wide(), fifteen.substr(0, 14));
    // Nothing is highlighted at this point, so Escape empties the line instead of merely marking
    // its text as old.
    Char(27);
    EXPECT_EQ(Wide(), u"");
    EXPECT_EQ(line().hasText, 0);

    // GBK: 中 D6D0, 文 CEC4.
    line().SetText("\xD6\xD0\xCE\xC4");
    EXPECT_EQ(Wide(), u"中文");
    // SetText takes GBK even here and converts it, and the length counts the result: four bytes
    // give two units.
    EXPECT_EQ(line().length, 2);
    // Twenty characters are 40 bytes of GBK; the first 15 units are kept and the other five
    // dropped.
    std::string twentyGbk;
    for (int i = 0; i < 20; ++i) twentyGbk += "\xD6\xD0";
    line().SetText(twentyGbk.c_str());
    EXPECT_EQ(line().length, 15) << "a longer headword keeps the units that fit";
    EXPECT_EQ(Wide(), std::u16string(15, u'中'));
}

TEST_F(LineTest, RefusedChineseCharacterStillRequestsASearch) {
    UseMode(kLanguageChinese);
    Char(u'中');
    // As in the western test, the stored copy is wiped so that only a new search can bring it
    // back.
    std::memset(AppGlobals::wordList.storedWideText, 0, sizeof AppGlobals::wordList.storedWideText);
    Char('a');
    EXPECT_EQ(std::u16string(AppGlobals::wordList.storedWideText), u"中");
}

std::string Report(const InputLine& line) {
    JsonWriter json;
    ReportInputLine(json, line);
    return json.Text();
}

TEST_F(LineTest, StateReportGivesTheCurrentModesText) {
    UseMode(kLanguageJapanese);
    Chars("k\x82\xA9");
    Char(13);
    // The text is reported as the hex of its bytes: k is 6b and か is 82a9. The length of 3 counts
    // bytes too.
    EXPECT_EQ(Report(line()),
              "{\"text\":\"6b82a9\",\"length\":3,\"hasText\":1,\"highlighted\":1,\"scroll\":0,"
              "\"capacity\":20,\"keyboardShown\":1,\"layoutPending\":0}");
    // Just the language setting changes, on the same line object, and the report follows it. It
    // now prints the UTF-16 unit, so GBK D6D0 appears as 4e2d.
    AppGlobals::sourceLanguage = kLanguageChinese;
    line().SetText("\xD6\xD0");
    EXPECT_NE(Report(line()).find("\"text\":\"4e2d\""), std::string::npos);
}

struct CapacityCase {
    int width;
    int western;
    int russian;
};

TEST_F(LineTest, CapacityFollowsThePaneWidth) {
    // Capacity describes the width of the box, not the storage limit: 54 is more than the 31 bytes
    // a line can hold. The western figures fit 7-pixel letters in a box 94 pixels narrower than
    // the pane, as in (240 - 94) / 7 = 20 and (478 - 94) / 7 = 54. A pane too narrow for one
    // letter gives 0, not a negative number.
    const CapacityCase cases[] = {{238, 20, 32}, {240, 20, 32}, {250, 22, 36}, {318, 32, 50},
                                  {478, 54, 84}, {100, 0, 2},   {60, 0, 0}};
    for (const CapacityCase& c : cases) {
        for (LanguageMode mode : {kLanguageWestern, kLanguageRussian}) {
            // Each combination starts from a new program, so no line laid out for an earlier width
            // or mode can influence the figure.
            StartFreshProgram();
            UseMode(mode, c.width);
            EXPECT_EQ(line().capacity, mode == kLanguageRussian ? c.russian : c.western)
                << "width " << c.width << " mode " << mode;
        }
    }
}

}  // namespace
}  // namespace input_tests
