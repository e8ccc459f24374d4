/*
 * Turns parsed source entries into encoded records for one side of a language pair. ImportEntries
 * drives a Collector in a fixed order: Take for each source entry, then TakeSynonyms, then Finish,
 * and each finished record must pass EntryFault before the caller gets it. Take settles which
 * names can be typed, encodes the text or resolves it to indexes of the main dictionary, adds the
 * first name at once and queues the others. Add merges equal headwords, so the order of calls
 * decides the order of merged texts. The Collector's methods share one ImportReport for what they
 * skip, drop or merge.
 */
#include "Importer.h"

#include <algorithm>
#include <unordered_map>

#include "MarkupText.h"
#include "Pairs.h"
#include "TextCodec.h"
#include "dict/DictFile.h"

namespace {

// The program reads this many bytes of a record for its list and its entry view.
constexpr size_t kShownRecordBytes = 1280;
constexpr uint32_t kCombiningAcute = 0x301;

// Accepts the precomposed kana, the iteration and long vowel marks and a few punctuation signs.
// The combining marks U+3099 and U+309A fall between the ranges, so voiced kana in decomposed form
// are refused, as are half-width katakana and kanji.
bool IsKana(uint32_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x309E) ||
           (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FB && c <= 0x30FE) || c == 0x3001 ||
           c == 0x3002 || c == 0x300C || c == 0x300D || c == 0x301C;
}

// Whole syllables and compatibility jamo. The conjoining jamo from U+1100 lie outside both ranges,
// so a decomposed syllable is refused.
bool IsHangul(uint32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E);
}

// Removes only U+0020; tabs and the ideographic space stay. Text of spaces alone gives an empty
// string, which SplitAny and FindReading then discard.
std::string Trim(const std::string& text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

struct Brackets {
    const char* open;
    const char* close;
};
// Tried in this order; StripBrackets takes the first pair that fits. The slash opens and closes
// alike, which FindReading has to allow for.
const Brackets kBrackets[] = {{"【", "】"}, {"[", "]"},   {"(", ")"},
                              {"（", "）"}, {"「", "」"}, {"/", "/"}};

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // end.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A reading as phonetic fields and first lines give it, without the brackets around it.
std::string StripBrackets(const std::string& text) {
    std::string t = Trim(text);
    for (const Brackets& b : kBrackets) {
        const std::string open = b.open, close = b.close;
        // The text must be longer than both marks together, so "[]" stays as it is instead of
        // becoming empty. One pair is removed: "[あい]" gives "あい", and "[(あい)]" gives "(あい)".
        if (t.size() > open.size() + close.size() && t.compare(0, open.size(), open) == 0 &&
            EndsWith(t, close)) {
            return Trim(t.substr(open.size(), t.size() - open.size() - close.size()));
        }
    }
    return t;
}

// Cuts text at the separators, trims the parts and drops empty ones: "a, b;;c" gives a, b and c.
// No separator may be empty, as the loop would then never advance. Comparing byte by byte is
// enough in UTF-8, where one character's bytes cannot begin inside another's.
std::vector<std::string> SplitAny(const std::string& text,
                                  const std::vector<std::string>& separators) {
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i < text.size();) {
        bool cut = false;
        for (const std::string& s : separators) {
            if (text.compare(i, s.size(), s) == 0) {
                parts.push_back(Trim(part));
                part.clear();
                i += s.size();
                cut = true;
                break;
            }
        }
        if (!cut) part += text[i++];
    }
    parts.push_back(Trim(part));
    parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
    return parts;
}

// Used for phonetic fields and for reference lists, so a change here affects both the readings
// FindReading sees and the words References looks up.
const std::vector<std::string>& ListSeparators() {
    static const std::vector<std::string> separators = {",", ";", "，", "；", "、", "|"};
    return separators;
}

// Filled by FindReading only when it returns true. Take then puts headword before the typable
// names, removes dropLine from the text and sets note at its top.
struct Reading {
    std::string headword;  // the typable reading
    std::string note;      // the line that keeps the written form, e.g. 【愛】
    std::string dropLine;  // a line of the text the reading came from, shown no more
};

// A kana or hangul reading for an entry keyed otherwise: from its phonetic fields, from the
// headword itself ("あい【愛】", "愛 (あい)"), or from the text's first line.
bool FindReading(const PairProfile& pair, const SourceEntry& entry, Reading& reading) {
    const std::string& headword = entry.headword;
    // A field is tried whole before its parts, and the first typable candidate ends the search.
    // For the headword 愛 and the field "あい" this gives the headword あい, the note 【愛】 and "[あい]" as
    // the line to remove.
    for (const std::string& given : entry.readings) {
        std::vector<std::string> candidates = {given};
        for (const std::string& part : SplitAny(given, ListSeparators()))
            candidates.push_back(part);
        for (const std::string& candidate : candidates) {
            std::string stripped = StripBrackets(candidate);
            if (IsTypableHeadword(pair, stripped)) {
                // The line to remove is built from the whole field, even if only a part of it
                // became the reading. A field that begins with a bracket or slash is used as
                // given; another one is put in square brackets.
                bool bracketed = !given.empty() && (given.front() == '[' || given.front() == '/');
                reading = {stripped, "【" + headword + "】", bracketed ? given : "[" + given + "]"};
                return true;
            }
        }
    }
    for (const Brackets& b : kBrackets) {
        const std::string open = b.open, close = b.close;
        if (!EndsWith(headword, close)) continue;
        // With equal marks the search must start before the closing one, or rfind would find that
        // same slash again. In "愛 (あい)" the bracket is found at byte 4, after three bytes of 愛 and
        // a space, so outside is 愛 and inside is あい.
        size_t at = headword.rfind(open, headword.size() - close.size() - (open == close ? 1 : 0));
        if (at == std::string::npos || at == 0) continue;
        std::string outside = Trim(headword.substr(0, at));
        std::string inside = Trim(
            headword.substr(at + open.size(), headword.size() - close.size() - at - open.size()));
        if (outside.empty() || inside.empty()) continue;
        // The part outside is preferred, and then the bracketed part is kept as the note with its
        // own marks. If only the inside is typable, the outer word becomes the note in 【】. Neither
        // case removes a line of the text.
        if (IsTypableHeadword(pair, outside)) {
            reading = {outside, open + inside + close, ""};
            return true;
        }
        if (IsTypableHeadword(pair, inside)) {
            reading = {inside, "【" + outside + "】", ""};
            return true;
        }
    }
    // The last resort: the first line counts only if all of it, less its brackets, is typable.
    if (!entry.lines.empty()) {
        std::string first = StripBrackets(entry.lines.front());
        if (IsTypableHeadword(pair, first)) {
            reading = {first, "【" + headword + "】", entry.lines.front()};
            return true;
        }
    }
    return false;
}

// A Russian headword without its stress mark (U+0301 after the stressed letter); stress is the
// letter's place, counting from 1, or 0.
std::string TakeStress(const std::string& headword, uint32_t& stress) {
    stress = 0;
    std::string out;
    uint32_t letters = 0;
    size_t i = 0;
    // In "сло́во" the mark follows three letters, so stress becomes 3 and "слово" is returned.
    while (i < headword.size()) {
        size_t start = i;
        uint32_t c = 0;
        if (!NextCodePoint(headword, i, c)) return headword;
        // The grave accent U+0300 is removed too but sets no stress. Neither mark counts as a
        // letter, so places refer to the word as returned. Once an acute has set the place, later
        // ones do not change it.
        if (c == kCombiningAcute || c == 0x300) {
            if (c == kCombiningAcute && stress == 0) stress = letters;
            continue;
        }
        out.append(headword, start, i - start);
        ++letters;
    }
    return out;
}

// One record in the making for one distinct encoded headword. Within a run it gets either texts or
// references, not both, since the options decide which kind Take produces.
struct Pending {
    std::string headword;  // encoded
    // The first place other than 0 that a merged entry brought.
    uint32_t stress = 0;
    std::vector<std::string> texts;  // encoded bodies, one per source entry merged here
    std::vector<uint32_t> references;
    size_t number = 0;  // the first source entry, counting from 1
};

// Holds references to the options, codecs and report, so these must outlive it. Finish comes last,
// after TakeSynonyms.
class Collector {
public:
    Collector(const ImportOptions& options, TextCodec& headwords, TextCodec& bodies,
              ImportReport& report)
        : options(options), headwords(headwords), bodies(bodies), report(report) {}

    void Take(const SourceEntry& entry, size_t number);
    // The entries' synonyms, after every entry's own headword, so that an entry keyed by a word
    // comes first in the merged text of that word.
    void TakeSynonyms();
    std::vector<DictEntry> Finish();

private:
    bool EncodeText(const std::vector<std::string>& lines, const std::string& where,
                    std::string& body);
    bool References(const std::vector<std::string>& lines, const std::string& where,
                    std::vector<uint32_t>& numbers);
    void Add(const std::string& headword, uint32_t stress, const std::string* text,
             const std::vector<uint32_t>* refs, size_t number);

    const ImportOptions& options;
    TextCodec& headwords;
    TextCodec& bodies;
    ImportReport& report;
    // In the order in which headwords were first met. byHeadword stores positions in this vector,
    // which stay valid when it grows, as pointers would not.
    std::vector<Pending> pending;
    std::unordered_map<std::string, size_t> byHeadword;
    // A further name waiting for TakeSynonyms, with its own copy of the encoded text or of the
    // references.
    struct Synonym {
        std::string headword;
        uint32_t stress;
        std::string text;
        std::vector<uint32_t> references;
        size_t number;
    };
    std::vector<Synonym> synonyms;
    // Set by Take when an entry gets through to its names. It depends on the options alone, so it
    // is the same for a whole run.
    bool referencesOnly = false;
};

// Joins the encoded lines with kRecordLineMark. Without dropLines the first line that cannot be
// encoded gives up the entry; with it such lines are left out and the rest kept. On false the
// reason is already in the report.
bool Collector::EncodeText(const std::vector<std::string>& lines, const std::string& where,
                           std::string& body) {
    body.clear();
    std::string encoded, bad;
    // Remarks wait here until it is known that a line was kept, so an entry lost altogether is
    // reported once as skipped and not line by line as well.
    std::vector<std::string> dropped;
    for (const std::string& line : lines) {
        if (!bodies.Encode(line, encoded, &bad)) {
            if (options.dropLines) {
                dropped.push_back(where + ": the line " + Quoted(line) + " left out: its " +
                                  Quoted(bad) + " cannot be held in " + bodies.Name());
                continue;
            }
            report.skipped.push_back(where + ": the text's " + Quoted(bad) + " cannot be held in " +
                                     bodies.Name() + "; left out");
            ++report.cannotHold;
            return false;
        }
        if (!body.empty()) body += kRecordLineMark;
        body += encoded;
    }
    // Also reached when the entry came without any lines.
    if (body.empty()) {
        report.skipped.push_back(where + ": no line of its text can be held in " + bodies.Name() +
                                 "; left out");
        ++report.cannotHold;
        return false;
    }
    report.droppedLines += dropped.size();
    report.warnings.insert(report.warnings.end(), dropped.begin(), dropped.end());
    return true;
}

// Reads the text as a list of words and gives their indexes in the main dictionary, without
// repeats, in order of first mention. One word that cannot be encoded or found rejects the entry,
// so no list is stored with a gap. True with an empty list means the text named no word, which
// Take handles. options.main must be set on this path.
bool Collector::References(const std::vector<std::string>& lines, const std::string& where,
                           std::vector<uint32_t>& numbers) {
    numbers.clear();
    DictFile& main = *options.main;
    std::string key, bad;
    for (const std::string& line : lines) {
        for (std::string word : SplitAny(line, ListSeparators())) {
            // "1) слово", "2. слово": the numbering of senses is not part of the word.
            size_t digits = word.find_first_not_of("0123456789");
            // Digits count as numbering only when a bracket or dot follows them, so a word made of
            // digits alone is kept.
            if (digits != std::string::npos && digits > 0 &&
                (word[digits] == ')' || word[digits] == '.')) {
                word = Trim(word.substr(digits + 1));
            }
            uint32_t stress = 0;
            // The place of the stress is not used here. The mark has to go because Take stores
            // Russian main headwords without it.
            word = TakeStress(StripBrackets(word), stress);
            if (word.empty()) continue;
            if (!headwords.Encode(word, key, &bad)) {
                report.skipped.push_back(where + ": " + Quoted(word) + "'s " + Quoted(bad) +
                                         " cannot be held in " + headwords.Name() + "; left out");
                ++report.cannotHold;
                return false;
            }
            key = CutHeadword(key);
            uint32_t index = 0;
            // The search sets index to the nearest entry even without an exact match, so the
            // result must be tested before index is used.
            if (!main.FindNearest(key.c_str(), &index)) {
                report.skipped.push_back(where + ": " + Quoted(word) + " is not a headword of " +
                                         options.mainName + "; left out");
                ++report.notInMain;
                return false;
            }
            if (std::find(numbers.begin(), numbers.end(), index) == numbers.end())
                numbers.push_back(index);
        }
    }
    return true;
}

// Counts the headword offered, then opens a Pending or merges into the one with the same encoded
// bytes. Merging adds only texts and references not there yet, so a repeated source entry does not
// double its text. The number stays that of the first source entry.
void Collector::Add(const std::string& headword, uint32_t stress, const std::string* text,
                    const std::vector<uint32_t>* refs, size_t number) {
    ++report.headwords;
    auto found = byHeadword.find(headword);
    if (found == byHeadword.end()) {
        byHeadword.emplace(headword, pending.size());
        Pending entry;
        entry.headword = headword;
        entry.stress = stress;
        entry.number = number;
        if (text != nullptr) entry.texts.push_back(*text);
        if (refs != nullptr) entry.references = *refs;
        pending.push_back(std::move(entry));
        return;
    }
    ++report.merged;
    Pending& entry = pending[found->second];
    if (entry.stress == 0) entry.stress = stress;
    if (text != nullptr &&
        std::find(entry.texts.begin(), entry.texts.end(), *text) == entry.texts.end()) {
        entry.texts.push_back(*text);
    }
    if (refs != nullptr) {
        for (uint32_t n : *refs) {
            if (std::find(entry.references.begin(), entry.references.end(), n) ==
                entry.references.end()) {
                entry.references.push_back(n);
            }
        }
    }
}

// The text or reference list is settled before the names: if it fails, the entry gives no headword
// at all. After that each name stands alone, and one that cannot be encoded is reported while the
// others go on.
void Collector::Take(const SourceEntry& entry, size_t number) {
    const PairProfile& pair = *options.pair;
    // Only main headwords are held to kana or hangul; those of a reverse dictionary are not
    // tested.
    const bool composed = !options.reverse && pair.typedByComposition;
    const bool russianMain = !options.reverse && pair.letter == 'R';
    const std::string where = entry.where + " " + Quoted(entry.headword);

    std::vector<std::string> names;
    // A copy, because a reading may remove one line and put another in front.
    std::vector<std::string> lines = entry.lines;
    auto clean = [](const std::string& word) {
        std::string text = MarkupToText(word, Markup::Plain);
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    names.push_back(clean(entry.headword));
    for (const std::string& synonym : entry.synonyms) names.push_back(clean(synonym));
    if (composed) {
        std::vector<std::string> typable;
        for (const std::string& name : names) {
            if (IsTypableHeadword(pair, name)) typable.push_back(name);
        }
        // The headword is no synonym, so it is taken off the count when it is untypable itself. 愛
        // with the synonyms あい and 恋 has three names, one of them typable: 3 - 1 - 1 gives one
        // dropped synonym.
        report.droppedSynonyms +=
            names.size() - typable.size() - (IsTypableHeadword(pair, names[0]) ? 0 : 1);
        if (!IsTypableHeadword(pair, names[0])) {
            Reading reading;
            if (FindReading(pair, entry, reading)) {
                ++report.readings;
                // First place makes the reading the name that is added at once below, ahead of any
                // typable synonyms.
                typable.insert(typable.begin(), reading.headword);
                if (!reading.dropLine.empty()) {
                    auto at = std::find(lines.begin(), lines.end(), reading.dropLine);
                    if (at != lines.end()) lines.erase(at);
                }
                lines.insert(lines.begin(), reading.note);
            } else if (!typable.empty()) {
                // Without a reading the first typable synonym takes the headword's place, and the
                // written form is kept as a line of the text.
                lines.insert(lines.begin(), "【" + names[0] + "】");
            } else {
                report.skipped.push_back(where + ": no " +
                                         std::string(pair.letter == 'J' ? "kana" : "hangul") +
                                         " headword or reading to type it by; left out");
                ++report.withoutReading;
                return;
            }
        }
        names = typable;
    }

    std::string text;
    std::vector<uint32_t> refs;
    const bool references = options.reverse && pair.reverseBodies == nullptr;
    // Exactly one of refs and text is filled. The method that failed has already reported why.
    if (references ? !References(lines, where, refs) : !EncodeText(lines, where, text)) return;
    // A text of nothing but separators or numbering, such as "1)", ends here.
    if (references && refs.empty()) {
        report.skipped.push_back(where + ": names no headword of " + options.mainName +
                                 "; left out");
        ++report.notInMain;
        return;
    }

    std::vector<std::string> seen;
    std::string encoded, bad;
    for (size_t k = 0; k < names.size(); ++k) {
        uint32_t stress = 0;
        std::string name = russianMain ? TakeStress(names[k], stress) : names[k];
        // Compared after the stress mark is taken off, so a Russian synonym that differs from the
        // headword in stress alone is passed over.
        if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        if (!headwords.Encode(name, encoded, &bad)) {
            report.skipped.push_back(
                where + ": " + (k == 0 ? "the headword" : "the synonym " + Quoted(name)) + "'s " +
                Quoted(bad) + " cannot be held in " + headwords.Name() + "; left out");
            ++report.cannotHold;
            continue;
        }
        if (stress > 0) {
            // The entry view puts the stress mark before the stress-th two-byte letter.
            std::string before;
            size_t i = 0;
            uint32_t c = 0;
            for (uint32_t letter = 1; letter < stress && NextCodePoint(name, i, c); ++letter) {
            }
            // The prefix holds the letters before the stressed one; for stress 3 these two must
            // encode to 4 bytes. If a single-byte character stands among them the size differs,
            // and the stress is given up while the headword stays. The same goes for a place above
            // 99.
            if (!headwords.Encode(name.substr(0, i), before, &bad) ||
                before.size() != 2 * (stress - 1) || stress > 99) {
                stress = 0;
            }
        }
        if (k == 0) {
            Add(encoded, stress, references ? nullptr : &text, references ? &refs : nullptr,
                number);
        } else {
            // Queued even when the first name could not be encoded, so an entry can live on under
            // its synonyms alone.
            synonyms.push_back({encoded, stress, text, refs, number});
        }
    }
    referencesOnly = references;
}

// Uses the same Add as the headwords, so a synonym equal to another entry's headword puts its text
// after that entry's own.
void Collector::TakeSynonyms() {
    for (const Synonym& s : synonyms) {
        Add(s.headword, s.stress, referencesOnly ? nullptr : &s.text,
            referencesOnly ? &s.references : nullptr, s.number);
    }
    synonyms.clear();
}

// Builds the bodies in order of first appearance: the stress place in decimal closed by
// kRecordGrammarEnd, if there is one, then the texts joined by line marks, or the references at
// four bytes each.
std::vector<DictEntry> Collector::Finish() {
    std::vector<DictEntry> entries;
    entries.reserve(pending.size());
    for (Pending& p : pending) {
        DictEntry entry;
        entry.headword = p.headword;
        entry.line = p.number;
        if (p.stress > 0) entry.body = std::to_string(p.stress) + kRecordGrammarEnd;
        for (size_t k = 0; k < p.texts.size(); ++k) {
            if (k > 0) entry.body += kRecordLineMark;
            entry.body += p.texts[k];
        }
        for (uint32_t n : p.references) {
            std::string bytes(4, '\0');
            // Lowest byte first: index 300 (0x12C) becomes 2C 01 00 00.
            for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((n >> (8 * k)) & 0xFF);
            std::string body = entry.body + bytes;
            // Two 02 bytes in a row are refused anywhere in the body, as is a last byte equal to
            // kRecordBodyEnd. Index 514 gives 02 02 00 00 and is dropped, while the entry keeps
            // its other references.
            if (body.find("\x02\x02") != std::string::npos || bytes.back() == kRecordBodyEnd) {
                report.warnings.push_back(
                    "entry " + std::to_string(p.number) + ": the reference to entry " +
                    std::to_string(n) + " of " + options.mainName +
                    " cannot be stored (its bytes would close the record); dropped");
                continue;
            }
            entry.body = body;
        }
        // Only a reference list can end up empty: EncodeText passes on no empty text, and no
        // stress is taken in the reverse direction.
        if (entry.body.empty()) {
            report.skipped.push_back("entry " + std::to_string(p.number) +
                                     ": no reference of it can be stored; left out");
            continue;
        }
        // Such a record is counted and still stored.
        if (entry.headword.size() + entry.body.size() + 3 > kShownRecordBytes) ++report.longRecords;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

bool IsTypableHeadword(const PairProfile& pair, const std::string& utf8) {
    // Tested before the kind of pair, so a space at either end is refused even where any other
    // text will do.
    if (utf8.empty() || utf8.front() == ' ' || utf8.back() == ' ') return false;
    if (!pair.typedByComposition) return true;
    size_t i = 0;
    uint32_t previous = 0;
    while (i < utf8.size()) {
        uint32_t c = 0;
        if (!NextCodePoint(utf8, i, c)) return false;
        if (c == ' ') {
            if (previous == ' ') return false;
        } else if (pair.letter == 'J' ? !IsKana(c) : !IsHangul(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

bool ImportEntries(const SourceDictionary& source, const ImportOptions& options,
                   TextCodec& headwords, TextCodec& bodies, std::vector<DictEntry>& entries,
                   ImportReport& report, std::string& error) {
    Collector collector(options, headwords, bodies, report);
    // Numbers count from 1; they reach DictEntry::line and the messages.
    for (size_t k = 0; k < source.entries.size(); ++k) collector.Take(source.entries[k], k + 1);
    collector.TakeSynonyms();
    std::vector<DictEntry> taken = collector.Finish();
    for (DictEntry& entry : taken) {
        std::string fault =
            EntryFault(entry, options.reverse && options.pair->reverseBodies == nullptr);
        if (!fault.empty()) {
            // The readers and the encodings give no framing bytes; this guards the format.
            error = "entry " + std::to_string(entry.line) + ": " + fault;
            // The first fault ends the import. Entries appended before it stay, so the vector can
            // hold part of the import when the result is false.
            return false;
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        error = "no entry could be imported";
        return false;
    }
    return true;
}
