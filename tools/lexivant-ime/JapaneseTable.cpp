#include "JapaneseTable.h"

#include <map>
#include <set>
#include <vector>

#include "tools/common/TextInput.h"

namespace ime {

namespace {

constexpr const char* kShiftJis = "SHIFT_JIS";
constexpr char32_t kSmallTsu = U'っ';
constexpr char32_t kSyllabicN = U'ん';

struct Spelling {
    size_t line = 0;  // in the source
    std::string letters;
    std::u32string hiragana;  // katakana where Shift_JIS has no hiragana form
};

std::u32string ToKatakana(const std::u32string& kana) {
    std::u32string out = kana;
    for (char32_t& c : out) {
        if (c >= U'ぁ' && c <= U'ゖ') c += 0x60;
    }
    return out;
}

bool IsVowel(char c) {
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}
bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Letters that double into a small tsu: every consonant that starts a syllable, but n (nn is
// the syllabic n) and the x and l of the small kana.
bool Doubles(char c) {
    return IsLetter(c) && !IsVowel(c) && c != 'n' && c != 'x' && c != 'l';
}

// Consonants after which a single n is the syllabic n: not n itself and not y (nya, nyu ...).
bool EndsSyllabicN(char c) {
    return IsLetter(c) && !IsVowel(c) && c != 'n' && c != 'y';
}

class Builder {
public:
    Builder(ImeTable* table, std::string* error) : table_(table), error_(error) {}

    // Letters to hiragana (item 1) and katakana (item 2); a leading kana and trailing letters
    // for the forms that wait for their next letter (kk -> っk).
    bool AddForward(const std::string& letters, const std::u32string& kana,
                    const std::string& tail = "") {
        if (table_->Has(letters)) return true;  // the source's own spelling wins
        std::string hira;
        std::string kata;
        if (!EncodeText(kana, kShiftJis, &hira) ||
            !EncodeText(ToKatakana(kana), kShiftJis, &kata)) {
            *error_ = letters + ": kana without a Shift_JIS code";
            return false;
        }
        return table_->Add(letters, {hira + tail, kata + tail}, error_);
    }

    // Encoded kana back to the letters listed first for it.
    bool AddReverse(const std::u32string& kana, const std::string& letters) {
        for (const std::u32string& form : {kana, ToKatakana(kana)}) {
            std::string bytes;
            if (!EncodeText(form, kShiftJis, &bytes)) {
                *error_ = letters + ": kana without a Shift_JIS code";
                return false;
            }
            if (!table_->Has(bytes) && !table_->Add(bytes, {letters}, error_)) return false;
        }
        return true;
    }

private:
    ImeTable* table_;
    std::string* error_;
};

bool ReadSpellings(const std::string& path, std::vector<Spelling>* spellings, std::string* error) {
    std::vector<TableRow> rows;
    if (!ReadTable(path, &rows, error)) return false;
    for (const TableRow& row : rows) {
        const auto& fields = row.fields;
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
            *error = Where(path, row.line) + "a line that is not letters<TAB>kana";
            return false;
        }
        spellings->push_back({row.line, fields[0], DecodeUtf8(fields[1])});
    }
    return true;
}

// The lenient syllabic n. A doubled n before a vowel or y is ん followed by the n-row syllable
// (konnichiha こんにちは, kanna かんな), so ん turns back into nn. To keep ん before a vowel or y
// the user types an apostrophe, which stays on the line until the next letter settles it
// (kan' かん', kan'i かんい); and ん already followed by such a kana turns back into nn' plus
// its spelling, so a word like かんい survives the next letter.
bool AddSyllabicN(const std::vector<Spelling>& spellings, Builder* builder) {
    const std::u32string n(1, kSyllabicN);
    for (const Spelling& s : spellings) {
        const char first = s.letters[0];
        if (first == 'n' && s.letters.size() > 1 &&
            (IsVowel(s.letters[1]) || s.letters[1] == 'y') &&
            !builder->AddForward("n" + s.letters, n + s.hiragana)) {
            return false;
        }
        if (!IsVowel(first) && first != 'y') continue;
        for (const char* mark : {"n'", "nn'"}) {
            if (!builder->AddForward(mark + s.letters, n + s.hiragana)) return false;
        }
    }
    for (const char* mark : {"n'", "nn'"}) {
        const std::string apostrophe(mark);
        if (!builder->AddForward(apostrophe, n, "'")) return false;
        if (!builder->AddForward(apostrophe + "y", n, "'y")) return false;
        // Before a consonant the apostrophe has nothing left to settle.
        for (char c = 'a'; c <= 'z'; ++c) {
            if (IsVowel(c) || c == 'y') continue;
            if (!builder->AddForward(apostrophe + c, n, std::string(1, c))) return false;
        }
    }
    std::set<std::u32string> reversed;
    for (const Spelling& s : spellings) {
        if (!IsVowel(s.letters[0]) && s.letters[0] != 'y') continue;
        if (!reversed.insert(s.hiragana).second) continue;
        if (!builder->AddReverse(n + s.hiragana, "nn'" + s.letters)) return false;
    }
    return true;
}

bool AddDerivedForms(const std::vector<Spelling>& spellings, Builder& builder);

}  // namespace

bool BuildJapanese(const std::string& sourcePath, ImeTable* table, std::string* error) {
    std::vector<Spelling> spellings;
    if (!ReadSpellings(sourcePath, &spellings, error)) return false;
    Builder builder(table, error);

    for (const Spelling& s : spellings) {
        if (!builder.AddForward(s.letters, s.hiragana)) {
            *error = Where(sourcePath, s.line) + *error;
            return false;
        }
    }
    if (!AddDerivedForms(spellings, builder)) {
        *error = ShownPath(sourcePath) + ": " + *error;
        return false;
    }
    return true;
}

namespace {

// The reverse entries, the doubled consonants and the syllabic n made from the spellings.
bool AddDerivedForms(const std::vector<Spelling>& spellings, Builder& builder) {
    // Each kana turns back into its first spelling, so the undo step gives letters that compose
    // to the same kana again.
    std::set<std::u32string> reversed;
    for (const Spelling& s : spellings) {
        if (!reversed.insert(s.hiragana).second) continue;
        if (!builder.AddReverse(s.hiragana, s.letters)) return false;
    }

    std::set<char> starts;
    for (const Spelling& s : spellings) {
        const char first = s.letters[0];
        if (Doubles(first)) {
            starts.insert(first);
            if (!builder.AddForward(std::string(1, first) + s.letters, kSmallTsu + s.hiragana))
                return false;
            // Hepburn writes the doubled ch as tch.
            if (s.letters.rfind("ch", 0) == 0 &&
                !builder.AddForward("t" + s.letters, kSmallTsu + s.hiragana)) {
                return false;
            }
        }
        if (EndsSyllabicN(first) && !builder.AddForward("n" + s.letters, kSyllabicN + s.hiragana)) {
            return false;
        }
    }
    // While only the doubled letter or the n has been typed, it shows as kana and the letter
    // stays to start the next syllable.
    for (char c : starts) {
        const std::string letter(1, c);
        if (!builder.AddForward(letter + letter, std::u32string(1, kSmallTsu), letter))
            return false;
    }
    if (!builder.AddForward("tc", std::u32string(1, kSmallTsu), "c")) return false;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (!EndsSyllabicN(c) || starts.count(c) == 0) continue;
        if (!builder.AddForward("n" + std::string(1, c), std::u32string(1, kSyllabicN),
                                std::string(1, c))) {
            return false;
        }
    }
    return AddSyllabicN(spellings, &builder);
}

}  // namespace

}  // namespace ime
