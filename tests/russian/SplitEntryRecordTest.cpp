/*
 * Pins down how SplitEntryRecord cuts one raw dictionary record into headword, stress, grammar and
 * definition. The control bytes steer the cut: 0x01 ends the headword, 0x04 the stress, 0x03
 * usually the grammar, and 0x02 or the end of the record the definition. Split runs the call on
 * prefilled buffers and gathers the results in a Fields value, so the tests can compare or inspect
 * them. Records without a headword end are tested directly, because Split expects success.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "russian/WordRuleDict.h"

namespace {

struct Fields {
    std::string headword, stress, grammar, definition;
    bool operator==(const Fields&) const = default;
};

// GoogleTest finds this operator through the namespace of Fields and prints the four texts when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "{" << f.headword << "|" << f.stress << "|" << f.grammar << "|" << f.definition
               << "}";
}

Fields Split(const std::string& record, int headwordLimit = 64) {
    char headword[128], grammar[50], stress[10];
    std::string definition(record.size() + 1, '\0');
    // The filler shows up in the result if a field is left unwritten or unterminated, so an absent
    // field has to be set to an empty string. The definition needs no more than the record's own
    // length plus a zero.
    std::memset(headword, '#', sizeof headword);
    std::memset(grammar, '#', sizeof grammar);
    std::memset(stress, '#', sizeof stress);
    WordRuleDict rules;
    EXPECT_EQ(rules.SplitEntryRecord(record.c_str(), headword, grammar, definition.data(), stress,
                                     headwordLimit),
              1);
    return {headword, stress, grammar, definition.c_str()};
}

}  // namespace

TEST(SplitEntryRecord, FindsTheFieldsOfEachRecordShape) {
    struct Case {
        const char* name;
        std::string record;
        Fields fields;
    };
    // Right after the headword, a field ended by 0x03 is read by its length: "m" and "12" become
    // stress, while "adj" becomes grammar. After a 0x04 the same byte ends a grammar of any length
    // shown here, such as "pl". The literals are broken after the control bytes because a hex
    // escape would otherwise swallow following letters such as "def".
    const Case cases[] = {
        {"headword and definition",
         "word\x01"
         "def\x02",
         {"word", "", "", "def"}},
        {"stress and grammar",
         "\xA7\xD1\xA7\xD2\x01"
         "2\x04"
         "m,sg\x03"
         "def\x02"
         "more",
         {"\xA7\xD1\xA7\xD2", "2", "m,sg", "def"}},
        {"grammar without stress",
         "w\x01"
         "adj\x03"
         "def",
         {"w", "", "adj", "def"}},
        {"stress without grammar",
         "w\x01"
         "12\x04"
         "def",
         {"w", "12", "", "def"}},
        // A 0x03 two bytes after the headword ends a two-digit stress field, not a grammar one.
        {"two-digit stress before 0x03",
         "w\x01"
         "12\x03"
         "def\x02",
         {"w", "12", "", "def"}},
        {"one-letter grammar reads as stress",
         "w\x01"
         "m\x03"
         "def",
         {"w", "m", "", "def"}},
        {"stress, then a short grammar",
         "w\x01"
         "3\x04"
         "pl\x03"
         "def",
         {"w", "3", "pl", "def"}},
        {"one leading space is skipped",
         "  w\x01"
         "def",
         {" w", "", "", "def"}},
        {"empty record body", "w\x01", {"w", "", "", ""}},
        // The searches reach into the definition: its 0x04 makes a stress field.
        {"0x04 inside the definition",
         "w\x01"
         "ab\x04\x05"
         "cd",
         {"w", "ab", "",
          "\x05"
          "cd"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.record), c.fields) << c.name;
}

TEST(SplitEntryRecord, CutsFieldsAtTheirWidths) {
    std::string longGrammar(60, 'g');
    std::string longStress(15, '7');
    // Each limit includes the terminating zero: 5 leaves "head", the 10-byte stress buffer keeps 9
    // digits and the 50-byte grammar buffer 49 letters. The surplus is dropped rather than
    // spilling into the next field, so the definition is still "d".
    Fields f = Split("headword\x01" + longStress + "\x04" + longGrammar + "\x03" + "d", 5);
    EXPECT_EQ(f.headword, "head");
    EXPECT_EQ(f.stress, std::string(9, '7'));
    EXPECT_EQ(f.grammar, std::string(49, 'g'));
    EXPECT_EQ(f.definition, "d");
}

TEST(SplitEntryRecord, ARecordWithoutHeadwordEndLeavesTheBuffers) {
    WordRuleDict rules;
    char headword[8] = "keep", grammar[50] = "keep", definition[8] = "keep", stress[10] = "keep";
    // With no 0x01, or with a null record, the call must return 0 before it writes to any buffer.
    EXPECT_EQ(rules.SplitEntryRecord("no separator", headword, grammar, definition, stress), 0);
    EXPECT_EQ(rules.SplitEntryRecord(nullptr, headword, grammar, definition, stress), 0);
    EXPECT_STREQ(headword, "keep");
    EXPECT_STREQ(grammar, "keep");
    EXPECT_STREQ(definition, "keep");
    EXPECT_STREQ(stress, "keep");
}
