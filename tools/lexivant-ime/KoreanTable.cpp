/*
 * Fills an ImeTable for typing Korean in Latin letters, in two steps that build on each other.
 * BuildKorean reads the jamo list, takes the syllables from iconv's EUC-KR converter and has
 * Builder turn them into entries from spelling to code, from code back to spelling, and from code
 * plus one letter to a new spelling. AddKoreanWords then simulates typing each listed word on that
 * same table and adds whole-word keys where the letters alone do not give it. Both write into the
 * caller's table as they go, so after a false return it may hold part of the entries.
 */
#include "KoreanTable.h"

#include <iconv.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tools/common/TextInput.h"

namespace ime {

namespace {

// These counts drive the syllable arithmetic: 19 * 21 * 28 = 11172 syllables follow U+AC00, the
// final changing fastest, then the vowel.
constexpr int kInitials = 19;
constexpr int kVowels = 21;
constexpr int kFinals = 28;  // index 0: no final
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr int kSilentInitial = 11;  // ㅇ starts a syllable that is spelled by its vowel alone
constexpr char kKeep = '\'';        // after a syllable: it keeps its final before a vowel

// A jamo's position in its list is its number in the syllable arithmetic, so the order of the
// source rows matters as much as their content.
struct Jamo {
    std::u32string letter;
    std::vector<std::string> spellings;  // the first is the one a syllable turns back into
    // A double final such as ㄳ can leave ㄱ here and move ㅅ; 0 leaves the syllable open.
    int stays = 0;                       // finals: the final left when a vowel follows
    int moves = -1;                      // finals: the initial it becomes on the next syllable
};

// The three numbers index the lists of Jamos; final 0 means the syllable has none.
struct Syllable {
    int initial, vowel, final;
    std::string code;  // EUC-KR
};

// finals starts with an empty Jamo, so that the rows read after it get the numbers 1 to 27.
struct Jamos {
    std::vector<Jamo> initials, vowels, finals{Jamo{}};
};

// Gives the position, which is also the jamo's number, or -1, which ReadJamos turns into an error.
int IndexOf(const std::vector<Jamo>& list, const std::string& letter) {
    const std::u32string wanted = DecodeUtf8(letter);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].letter == wanted) return static_cast<int>(i);
    }
    return -1;
}

// Works in two passes: the first fills the three lists, the second resolves each final's stays and
// moves, which may name a jamo listed further down. Rows of another kind are skipped without an
// error.
bool ReadJamos(const std::string& path, Jamos* jamos, std::string* error) {
    std::vector<TableRow> table;
    if (!ReadTable(path, &table, error)) return false;
    std::vector<std::vector<std::string>> finalMoves;
    for (const TableRow& line : table) {
        const std::vector<std::string>& row = line.fields;
        if (row.size() < 3) {
            *error = Where(path, line.line) + "a line without kind, jamo and spellings";
            return false;
        }
        Jamo jamo{DecodeUtf8(row[1]), {}, 0, -1};
        std::istringstream words(row[2]);
        // Splitting on blanks cannot yield an empty word, so "-" stands for the empty spelling.
        for (std::string word; words >> word;) jamo.spellings.push_back(word == "-" ? "" : word);
        if (row[0] == "initial") jamos->initials.push_back(jamo);
        if (row[0] == "vowel") jamos->vowels.push_back(jamo);
        if (row[0] == "final") {
            jamos->finals.push_back(jamo);
            finalMoves.push_back(row);
        }
    }
    // The placeholder counts too, so 27 final rows make 28. Builder indexes these lists with
    // numbers from the syllable arithmetic and would read past the end of a shorter one.
    if (jamos->initials.size() != kInitials || jamos->vowels.size() != kVowels ||
        jamos->finals.size() != kFinals) {
        *error = ShownPath(path) + ": not 19 initials, 21 vowels and 27 finals";
        return false;
    }
    for (size_t f = 0; f < finalMoves.size(); ++f) {
        const auto& row = finalMoves[f];
        // finalMoves has no entry for the placeholder, hence the shift by one.
        Jamo& jamo = jamos->finals[f + 1];
        // A missing or "-" fourth column means no final stays. The fifth column is required:
        // without it moves is -1 and the table is refused.
        jamo.stays = row.size() > 3 && row[3] != "-" ? IndexOf(jamos->finals, row[3]) : 0;
        jamo.moves = row.size() > 4 ? IndexOf(jamos->initials, row[4]) : -1;
        if (jamo.stays < 0 || jamo.moves < 0) {
            *error = ShownPath(path) + ": a final whose stays/moves jamo is unknown";
            return false;
        }
    }
    return true;
}

// The 2350 syllables of KS X 1001, rows 0xB0 to 0xC8 of EUC-KR.
bool ReadSyllables(std::map<char32_t, Syllable>* syllables, std::string* error) {
    // UTF-32LE fixes the byte order and writes no byte order mark, so the four bytes can be put
    // together below in the same way on any host.
    iconv_t cd = iconv_open("UTF-32LE", "EUC-KR");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        *error = "iconv has no EUC-KR";
        return false;
    }
    for (int lead = 0xB0; lead <= 0xC8; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[4] = {};
            char* inPtr = in;
            size_t inLeft = 2;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            // Resets the converter, so that a pair it refused leaves no state behind for the next
            // one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
            const char32_t code =
                out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t(out[3]) << 24);
            // 한 is U+D55C, index 10588: 10588 / 588 = 18 is the initial, 10588 / 28 = 378 and 378
            // % 21 = 0 the vowel, 10588 % 28 = 4 the final.
            const int index = static_cast<int>(code) - static_cast<int>(kFirstSyllable);
            if (index < 0 || index >= kInitials * kVowels * kFinals) continue;
            (*syllables)[code] = {index / (kVowels * kFinals), (index / kFinals) % kVowels,
                                  index % kFinals, std::string(in, 2)};
        }
    }
    iconv_close(cd);
    // 25 lead bytes times 94 trail bytes are 2350 pairs, so the count is right only when every
    // pair gave a syllable of its own.
    if (syllables->size() != 2350) {
        *error = "EUC-KR gave " + std::to_string(syllables->size()) + " syllables, not 2350";
        return false;
    }
    return true;
}

// Keeps a reference to the jamos and, from Build on, pointers into the syllable map. Both must
// outlive its use, and the map must not lose elements meanwhile.
class Builder {
public:
    Builder(const Jamos& jamos, ImeTable* table, std::string* error)
        : jamos_(jamos), table_(table), error_(error) {}

    bool Build(const std::map<char32_t, Syllable>& syllables) {
        for (const auto& [code, s] : syllables) {
            byJamo_[Key(s.initial, s.vowel, s.final)] = &s;
            for (const std::string& spelling : Spellings(s)) {
                if (!table_->Add(spelling, {s.code}, error_)) return false;
                bySpelling_[spelling] = &s;
            }
        }
        // This needs a loop of its own: AddFollowed looks up other syllables, some of them later
        // in the map, so both indexes must be complete first.
        for (const auto& [code, s] : syllables) {
            if (!AddForms(s)) return false;
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                if (!AddFollowed(s, letter)) return false;
            }
        }
        return true;
    }

private:
    // Reverses the split made in ReadSyllables: 18, 0 and 4 give (18 * 21 + 0) * 28 + 4 = 10588.
    static int Key(int initial, int vowel, int final) {
        return (initial * kVowels + vowel) * kFinals + final;
    }

    // Combines each initial spelling with each final spelling but takes only the vowel's first, so
    // two initial and three final spellings give six. The first-listed pair comes out in front,
    // which Canonical relies on.
    std::vector<std::string> Spellings(const Syllable& s) const {
        std::vector<std::string> out;
        for (const std::string& i : jamos_.initials[s.initial].spellings) {
            // Final 0 has no spellings. The single empty string makes the inner loop run once;
            // without it open syllables would get no spelling at all.
            for (const std::string& f : jamos_.finals[s.final].spellings.empty()
                                            ? std::vector<std::string>{""}
                                            : jamos_.finals[s.final].spellings) {
                out.push_back(i + jamos_.vowels[s.vowel].spellings[0] + f);
            }
        }
        return out;
    }
    std::string Canonical(const Syllable& s) const { return Spellings(s)[0]; }

    // The syllable kept as it is ("gag'"), the letters each syllable turns back into, and a
    // vowel-initial syllable after the apostrophe that kept the final before it ("'a").
    bool AddForms(const Syllable& s) {
        // The two entries mirror each other. Since the kept form is built from the canonical
        // spelling, a syllable typed with another spelling still turns back into the canonical
        // one.
        const std::string kept = Canonical(s) + kKeep;
        if (!table_->Add(kept, {s.code}, error_) || !table_->Add(s.code, {kept}, error_))
            return false;
        if (s.initial != kSilentInitial) return true;
        for (const std::string& spelling : Spellings(s)) {
            if (!table_->Add(kKeep + spelling, {s.code}, error_)) return false;
        }
        return true;
    }

    // A syllable at the end of the line with one letter typed after it: a vowel takes the final
    // over as the next syllable's initial (한 + a -> ha'na); a letter that completes a longer
    // syllable joins it (하 + n -> han, 한 + g -> hang, 고 + e -> goe).
    bool AddFollowed(const Syllable& s, char letter) {
        // w and y count as vowels because romanized vowels such as wa and ya begin with them.
        const bool vowelStart = std::string("aeiouwy").find(letter) != std::string::npos;
        std::string letters;
        if (vowelStart && s.final != 0) {
            const Jamo& final = jamos_.finals[s.final];
            auto kept = byJamo_.find(Key(s.initial, s.vowel, final.stays));
            // The syllable without its moved final may not be among the 2350. The pair then gets
            // no entry, which is not an error.
            if (kept == byJamo_.end()) return true;
            letters = Canonical(*kept->second) + kKeep + jamos_.initials[final.moves].spellings[0] +
                      letter;
        } else {
            // Takes the first spelling that, with the letter added, is itself a full spelling:
            // "han" + "g" is found as "hang", so the result is the letters of 항. If none is found,
            // letters stays empty.
            for (const std::string& spelling : Spellings(s)) {
                auto joined = bySpelling_.find(spelling + letter);
                if (joined == bySpelling_.end()) continue;
                letters = Canonical(*joined->second);
                break;
            }
        }
        if (letters.empty()) return true;
        return table_->Add(s.code + letter, {letters}, error_);
    }

    const Jamos& jamos_;
    ImeTable* table_;
    std::string* error_;
    std::map<int, const Syllable*> byJamo_;
    std::map<std::string, const Syllable*> bySpelling_;
};

}  // namespace

bool BuildKorean(const std::string& jamoPath, ImeTable* table, std::string* error) {
    Jamos jamos;
    std::map<char32_t, Syllable> syllables;
    if (!ReadJamos(jamoPath, &jamos, error) || !ReadSyllables(&syllables, error)) return false;
    Builder builder(jamos, table, error);
    // ReadJamos puts the path into its own messages; an error from adding to the table lacks it,
    // so it is put in front here.
    if (builder.Build(syllables)) return true;
    *error = ShownPath(jamoPath) + ": " + *error;
    return false;
}

namespace {

struct Word {
    std::string hangul;    // EUC-KR
    std::string spelling;  // Latin letters
    bool own = true;       // the word's romanization, not one of its other spellings
};

// Turns each comma-separated spelling from the second field on into a Word if it consists of a to
// z only; others, even with a blank in them, are dropped uncounted. The headword enters `hangul`
// even when none of its spellings qualify.
bool ReadWords(const std::string& path, std::vector<Word>* words, std::set<std::string>* hangul,
               std::string* error, std::ostream& report) {
    std::vector<TableRow> table;
    if (!ReadTable(path, &table, error)) return false;
    int unencodable = 0;
    for (const TableRow& line : table) {
        const std::vector<std::string>& row = line.fields;
        if (row.size() < 2) {
            *error = Where(path, line.line) + "a line without hangul and romanization";
            return false;
        }
        std::string code;
        if (!EncodeText(DecodeUtf8(row[0]), "EUC-KR", &code)) {
            ++unencodable;
            continue;
        }
        hangul->insert(code);
        for (size_t i = 1; i < row.size(); ++i) {
            std::istringstream spellings(row[i]);
            for (std::string spelling; std::getline(spellings, spelling, ',');) {
                const bool letters =
                    !spelling.empty() && std::all_of(spelling.begin(), spelling.end(),
                                                     [](char c) { return c >= 'a' && c <= 'z'; });
                if (letters) words->push_back({code, spelling, i == 1});
            }
        }
    }
    if (unencodable > 0) report << "  " << unencodable << " words left out: not EUC-KR\n";
    return true;
}

}  // namespace

// Needs the table as BuildKorean filled it, because the words are typed on it. Each word also
// meets the keys of the words handled before it, so the order of processing affects the result.
bool AddKoreanWords(const std::string& wordsPath, ImeTable* table, std::string* error,
                    std::ostream& report) {
    std::vector<Word> words;
    std::set<std::string> headwords;
    if (!ReadWords(wordsPath, &words, &headwords, error, report)) return false;
    // Shorter spellings first: the line a longer word passes through may hold a shorter word, and
    // the longer word's keys are made for the line as it then is. Among equals the list's order.
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return a.spelling.size() < b.spelling.size();
    });
    std::map<std::string, std::vector<std::string>> left;  // reason -> the spellings
    int byLetters = 0, added = 0, longKeys = 0;
    for (const Word& w : words) {
        if (w.spelling.size() > ImeTable::kLongestKey) {
            left["spelling longer than the longest key"].push_back(w.spelling);
            continue;
        }
        // Leaves in `line` what the input line holds as the last letter arrives. ReadWords lets no
        // empty spelling through, so size() - 1 cannot wrap.
        const std::string before = TypeLetters(*table, w.spelling.substr(0, w.spelling.size() - 1));
        const std::string line = before + w.spelling.back();
        if (before.size() >= kLineLimit) {
            left["too long for the line"].push_back(w.spelling);
            continue;
        }
        const std::string shown = ComposeLine(*table, line);
        // This also counts words that an earlier word's keys already produce, such as a repeated
        // row.
        if (shown == w.hangul) {
            ++byLetters;
            continue;
        }
        if (headwords.count(shown) != 0) {
            left["the letters give another word of the list"].push_back(w.spelling);
            continue;
        }
        if (table->Has(w.spelling)) {
            left["the spelling is already a key"].push_back(w.spelling);
            continue;
        }
        // A first byte of 0x80 or more is EUC-KR: the letters have already been composed, so the
        // line needs a key of its own leading back to the spelling. 한구k, 5 bytes, is such a line.
        // One that still starts with a Latin letter gets the spelling key alone.
        const bool back = static_cast<unsigned char>(line[0]) >= 0x80;
        if (back && table->Has(line)) {
            left["the line before the last letter already has a meaning"].push_back(w.spelling);
            continue;
        }
        if (!table->Add(w.spelling, {w.hangul}, error) ||
            (back && !table->Add(line, {w.spelling}, error))) {
            *error = ShownPath(wordsPath) + ": " + *error;
            return false;
        }
        // Tries the new keys against the whole table. The Has checks above made sure that neither
        // existed before, so removing them takes away nothing that belongs to another entry.
        if (ComposeLine(*table, line) != w.hangul) {
            table->Remove(w.spelling);
            if (back) table->Remove(line);
            left["keys that would not compose it"].push_back(w.spelling);
            continue;
        }
        ++added;
        if (w.spelling.size() > 12 || line.size() > 12) ++longKeys;
    }
    // Every word again through the finished table: a later word's keys may have changed the way
    // an earlier one is typed.
    int composes = 0;
    // Each comparison adds 1 or 0.
    for (const Word& w : words) composes += TypeLetters(*table, w.spelling) == w.hangul;
    report << "korean words: " << words.size() << " spellings of " << headwords.size() << " words; "
           << byLetters << " compose by their letters, " << added << " through whole-word keys ("
           << longKeys << " of them with a key over 12 bytes)\n";
    for (const auto& [reason, spellings] : left) {
        report << "  " << spellings.size() << " left to the letters: " << reason << ":";
        for (size_t i = 0; i < spellings.size() && i < 8; ++i) report << " " << spellings[i];
        report << (spellings.size() > 8 ? " ...\n" : "\n");
    }
    report << "  " << composes << " of " << words.size() << " spellings compose into their word\n";
    return true;
}

}  // namespace ime
