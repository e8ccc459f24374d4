/*
 * Picks apart the UTF-8 text of English glosses by scanning bytes, with no state kept between
 * calls, so the functions can be called in any order. GlossSenses and FindReferences do the basic
 * parsing: one splits a gloss at top-level semicolons, the other finds words followed by bracketed
 * pinyin. DropSelfReferences builds on both through PointsAtItself and returns the gloss rejoined
 * with "; ", which ReadCedictChinese then splits again. LabelPenalty turns the text of a note, in
 * the form TakeNotes returns it, into a number, and CrossReference tests how a sense begins.
 */
#include "CedictGloss.h"

#include <cstring>

namespace {

// Strips spaces only, not tabs or line ends. Text that is empty or all spaces gives an empty
// string.
std::string Trim(const std::string& text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    size_t end = text.find_last_not_of(' ');
    return text.substr(start, end + 1 - start);
}

// Text shorter than the prefix compares unequal, so no length check is needed first. A match may
// end in the middle of a word; callers that care must test the next character themselves.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// True for each byte of a multi-byte UTF-8 character, lead and continuation alike, so a backward
// walk over such bytes stops at a character boundary and not inside one. It does not tell Chinese
// characters from other non-ASCII text.
bool Han(unsigned char byte) {
    return byte >= 0x80;
}

// The order of the table does not matter, since LabelPenalty scans it whole and keeps the largest
// penalty that matches.
struct Label {
    const char* name;
    double penalty;
};

// Labels as CC-CEDICT writes them in notes, with how far each pushes a word down.
const Label kLabels[] = {
    {"literary", 1.0},
    {"archaic", 1.0},
    {"arch.", 1.0},
    {"old", 1.0},
    {"classical", 1.0},
    {"obsolete", 1.0},
    {"ancient", 1.0},
    {"old usage", 1.0},
    {"bird species of China", 1.5},
    {"bound form", 1.0},
    {"dialect", 0.8},
    {"Cantonese", 0.8},
    {"Tw", 0.8},
    {"HK", 0.8},
    {"Taiwan", 0.8},
    {"Hokkien", 0.8},
    {"Shanghainese", 0.8},
    {"Wu dialect", 0.8},
    {"northern dialect", 0.8},
    {"regional", 0.8},
    {"slang", 0.6},
    {"Internet slang", 0.6},
    {"vulgar", 0.6},
    {"derog.", 0.6},
    {"euphemism", 0.6},
    {"jocular", 0.6},
    {"fig.", 0.5},
    {"idiom", 0.5},
    {"onom.", 0.5},
    {"TCM", 0.5},
    {"Buddhism", 0.5},
    {"Taoism", 0.5},
    {"Daoism", 0.5},
    {"formal", 0.3},
    {"courteous", 0.5},
    {"honorific", 0.3},
    {"humble", 0.3},
    {"polite", 0.3},
    {"math.", 0.3},
    {"physics", 0.3},
    {"chemistry", 0.3},
    {"computing", 0.3},
    {"medicine", 0.3},
    {"law", 0.3},
    {"botany", 0.3},
    {"zoology", 0.3},
    {"anatomy", 0.3},
    {"linguistics", 0.3},
    {"military", 0.3},
    {"finance", 0.3},
    {"geology", 0.3},
    {"astronomy", 0.3},
    {"biology", 0.3},
    {"music", 0.3},
    {"sports", 0.3},
    {"electronics", 0.3},
    {"economics", 0.3},
    {"pharmacology", 0.3},
};

// The parts of a note between ", ", " or " and " and ": "literary or dialect" gives two.
std::vector<std::string> NoteParts(const std::string& note) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= note.size()) {
        size_t best = std::string::npos;
        size_t skip = 0;
        // The earliest separator wins, whichever it is. A failed find gives npos, the largest
        // size_t, so it can't beat a real position. In "literary or dialect" the match is at 8
        // with a length of 4, and the next part starts at 12.
        for (const char* separator : {", ", " or ", " and "}) {
            size_t at = note.find(separator, i);
            if (at < best) {
                best = at;
                skip = std::strlen(separator);
            }
        }
        // The last part runs to the end of the note. An empty note still gives one part, an empty
        // one.
        parts.push_back(
            Trim(note.substr(i, best == std::string::npos ? std::string::npos : best - i)));
        if (best == std::string::npos) break;
        i = best + skip;
    }
    return parts;
}

// "see " carries its own space because CrossReference checks no word boundary: without it, "seed"
// would count as a reference.
const char* const kCrossReferences[] = {"variant of",
                                        "old variant of",
                                        "archaic variant of",
                                        "ancient variant of",
                                        "Japanese variant of",
                                        "erhua variant of",
                                        "erroneous variant of",
                                        "see ",
                                        "see also",
                                        "used in",
                                        "also written",
                                        "abbr. for",
                                        "abbr. of",
                                        "abbr. to",
                                        "same as",
                                        "also pr.",
                                        "Taiwan pr.",
                                        "component in",
                                        "radical in"};

// Only the prefixes after which a reference to the word itself says nothing new.
const char* const kSelfReferences[] = {"variant of",
                                       "old variant of",
                                       "archaic variant of",
                                       "ancient variant of",
                                       "Japanese variant of",
                                       "erhua variant of",
                                       "erroneous variant of",
                                       "see also",
                                       "see",
                                       "also written",
                                       "same as",
                                       "written as",
                                       "used in"};

bool Separator(char c) {
    return c == ' ' || c == ',' || c == ';' || c == '.';
}

// True when text (after any leading notes such as "(Tw)") is one of the self-reference prefixes
// followed by references to simplified alone, e.g. "variant of 個|个[ge4]"; rest is then what
// follows the references: "" for that one, "warm" for "variant of 暖[nuan3], warm", and
// "classifier for plays" for "variant of 出[chu1] (classifier for plays)".
bool PointsAtItself(const std::string& text, const std::string& simplified, std::string& rest) {
    // From here on rest is working space, so it holds something useful only when the result is
    // true.
    rest = Trim(text);
    while (!rest.empty() && rest[0] == '(') {
        size_t close = rest.find(')');
        if (close == std::string::npos) return false;
        rest = Trim(rest.substr(close + 1));
    }
    bool prefixed = false;
    // The first match ends the search, so a longer prefix must stand before a shorter one that
    // opens it. Were "see" tried before "see also", "also" would be left in front of the reference
    // and the sense would not be recognised.
    for (const char* prefix : kSelfReferences) {
        size_t n = std::strlen(prefix);
        if (StartsWith(rest, prefix) && (rest.size() == n || rest[n] == ' ')) {
            rest = rest.substr(n);
            prefixed = true;
            break;
        }
    }
    if (!prefixed) return false;
    // The references right after the prefix, up to where the rest begins, must all be the word.
    size_t at = 0;
    bool any = false;
    for (const GlossReference& reference : FindReferences(rest)) {
        // Only separators may stand between the prefix and a reference, or between two references.
        // Other text ends the run, so in "variant of 吃[chi1], see 喝[he1]" the second reference is
        // not compared but left in rest.
        bool gap = false;
        for (size_t i = at; i < reference.start && !gap; ++i) gap = !Separator(rest[i]);
        if (gap) break;
        // One other word in the run makes the whole sense worth keeping, as in "variant of
        // 吃[chi1], 喝[he1]" under 吃.
        if (reference.simplified != simplified) return false;
        at = reference.end;
        any = true;
    }
    if (!any) return false;
    size_t from = at;
    while (from < rest.size() && Separator(rest[from])) ++from;
    // For "variant of 暖[nuan3], warm" the text after the prefix has its reference end at byte 11;
    // skipping the comma and space leaves "warm" from byte 13.
    rest = Trim(rest.substr(from));
    // Unwraps rest only when its first closing parenthesis is also its last character, so "(a) b
    // (c)" keeps its parentheses.
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')' &&
        rest.find(')') == rest.size() - 1) {
        rest = Trim(rest.substr(1, rest.size() - 2));
    }
    return true;
}

}  // namespace

// Semicolons inside parentheses do not split: "a; (b; c)" gives "a" and "(b; c)". Nor does one
// without a space after it. The result has at least one element, which is empty for an empty
// gloss, so callers must expect empty senses.
std::vector<std::string> GlossSenses(const std::string& gloss) {
    std::vector<std::string> senses;
    size_t i = 0;
    int depth = 0;
    size_t start = 0;
    for (; i < gloss.size(); ++i) {
        if (gloss[i] == '(') ++depth;
        if (gloss[i] == ')' && depth > 0) --depth;
        if (depth == 0 && gloss[i] == ';' && i + 1 < gloss.size() && gloss[i + 1] == ' ') {
            senses.push_back(Trim(gloss.substr(start, i - start)));
            start = i + 2;
            ++i;
        }
    }
    senses.push_back(Trim(gloss.substr(start)));
    return senses;
}

// Removes the outermost parenthesised notes from text, which is changed in place, and returns
// their contents in order. Nested parentheses stay within their note: "(old (Tw)) to eat (fig.)"
// returns "old (Tw)" and "fig." and leaves "to eat".
std::vector<std::string> TakeNotes(std::string& text) {
    std::vector<std::string> notes;
    std::string kept;
    std::string current;
    int depth = 0;
    for (char c : text) {
        if (c == '(') {
            if (depth++ > 0) current += c;
            continue;
        }
        if (c == ')' && depth > 0) {
            if (--depth == 0) {
                notes.push_back(Trim(current));
                current.clear();
            } else {
                current += c;
            }
            continue;
        }
        (depth > 0 ? current : kept) += c;
    }
    // Cutting a note out of the middle leaves the spaces from both its sides, which are reduced to
    // one here.
    std::string squeezed;
    for (char c : kept) {
        if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
        squeezed += c;
    }
    text = Trim(squeezed);
    return notes;
}

// Penalties are not added up: the largest one counts, so "slang, idiom" gives 0.6. The variant
// test must come before the labels, as "old variant of" would otherwise match the label "old" and
// give 1.0 instead of 0.5.
double LabelPenalty(const std::string& note) {
    // A word glossed "dictionary (variant of 詞典|词典[ci2 dian3])" is a rarer spelling.
    if (StartsWith(note, "variant of") || StartsWith(note, "old variant of")) return 0.5;
    // A term of address is no plain word for the thing: 兄台 "(polite appellation for a friend
    // one's age) brother".
    if (note.find("form of address") != std::string::npos ||
        note.find("appellation") != std::string::npos)
        return 0.5;
    double penalty = 0;
    for (const std::string& part : NoteParts(note)) {
        for (const Label& label : kLabels) {
            // The label alone, or opening the part: "polite", "polite term for ...".
            size_t n = std::strlen(label.name);
            bool labelled =
                part.compare(0, n, label.name) == 0 && (part.size() == n || part[n] == ' ');
            if (labelled && label.penalty > penalty) penalty = label.penalty;
        }
    }
    // A note that narrows the sense to some things only: "coat (of an animal)".
    if (penalty == 0 && StartsWith(note, "of ")) penalty = 0.3;
    return penalty;
}

// Accepts both "word[pinyin]" and "traditional|simplified[pinyin]". Positions are byte offsets
// into gloss, with end just past the bracket. In "個|个[ge4]" the bar is at 3 and the bracket opens
// at 7, so the simplified form is bytes 4 to 6 and end is 12.
std::vector<GlossReference> FindReferences(const std::string& gloss) {
    std::vector<GlossReference> references;
    size_t i = 0;
    while (i < gloss.size()) {
        size_t open = gloss.find('[', i);
        if (open == std::string::npos) break;
        size_t close = gloss.find(']', open);
        if (close == std::string::npos) break;
        size_t start = open;
        while (start > i && Han(static_cast<unsigned char>(gloss[start - 1]))) --start;
        size_t bar = std::string::npos;
        if (start > i && gloss[start - 1] == '|') {
            bar = start - 1;
            --start;
            while (start > i && Han(static_cast<unsigned char>(gloss[start - 1]))) --start;
        }
        // A bracket with no word before it, as in "Taiwan pr. [fa3]", leaves start at the bracket
        // and is passed over.
        if (start < open && (bar == std::string::npos || bar > start)) {
            GlossReference reference;
            reference.start = start;
            reference.end = close + 1;
            reference.simplified = bar == std::string::npos ? gloss.substr(start, open - start)
                                                            : gloss.substr(bar + 1, open - bar - 1);
            reference.pinyin = gloss.substr(open + 1, close - open - 1);
            references.push_back(reference);
        }
        // Going on past the bracket also bounds the backward walks, so the next reference can't
        // reach into this one.
        i = close + 1;
    }
    return references;
}

std::string FirstClassifier(const std::string& gloss) {
    size_t at = gloss.find("CL:");
    if (at == std::string::npos) return {};
    // The reference must follow "CL:" directly, at offset 0 of the remainder.
    // "CL:個|个[ge4],位[wei4]" gives 个.
    std::vector<GlossReference> references = FindReferences(gloss.substr(at + 3));
    return references.empty() || references[0].start != 0 ? std::string()
                                                          : references[0].simplified;
}

// Under 吃, "variant of 吃[chi1]; to eat (variant of 吃[chi1])" becomes "to eat": the first sense is
// left empty and skipped, the second loses its note. When no sense survives the result is empty.
std::string DropSelfReferences(const std::string& gloss, const std::string& simplified) {
    std::string out;
    for (std::string sense : GlossSenses(gloss)) {
        std::string rest;
        if (PointsAtItself(sense, simplified, rest)) sense = rest;
        // Notes inside the sense that only point at the word: "(variant of 和[he2])".
        std::string kept;
        size_t i = 0;
        while (i < sense.size()) {
            size_t open = sense.find('(', i);
            size_t close = open == std::string::npos ? open : sense.find(')', open);
            if (close == std::string::npos) break;
            kept += sense.substr(i, open - i);
            std::string inner = sense.substr(open + 1, close - open - 1);
            if (!PointsAtItself(inner, simplified, rest)) {
                kept += sense.substr(open, close + 1 - open);
            } else if (!rest.empty()) {
                // The parentheses were cut off with the note and must be put back: under 和,
                // "(variant of 和[he2], old)" becomes "(old)".
                kept += "(" + rest + ")";
            }
            i = close + 1;
        }
        kept += sense.substr(i);
        std::string squeezed;
        for (char c : kept) {
            if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
            squeezed += c;
        }
        squeezed = Trim(squeezed);
        if (squeezed.empty()) continue;
        if (!out.empty()) out += "; ";
        out += squeezed;
    }
    return out;
}

// Looks at the very start of the sense only. Unlike PointsAtItself it does not step over a leading
// note, so "(Tw) see 吃[chi1]" gives false.
bool CrossReference(const std::string& sense) {
    for (const char* prefix : kCrossReferences) {
        if (StartsWith(sense, prefix)) return true;
    }
    return false;
}
