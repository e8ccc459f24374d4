/*
 * Turns tone digits into accent marks, and capital marked vowels into small ones. TonePinyin
 * splits the text into tokens, sets punctuation and the tone digit aside, holds "u:" as the single
 * letter v, and passes tokens made of letters alone to MarkSyllable, which chooses the vowel and
 * takes the marked form from the tables. Other tokens come through as written. SmallMarkedCapitals
 * goes through the same tables from capital to small.
 */
#include "Pinyin.h"

#include <cctype>
#include <vector>

namespace {

// Marked vowels by vowel (a e i o u ü) and tone 1-4, small and capital.
const char* const kMarked[6][4] = {{"ā", "á", "ǎ", "à"}, {"ē", "é", "ě", "è"},
                                   {"ī", "í", "ǐ", "ì"}, {"ō", "ó", "ǒ", "ò"},
                                   {"ū", "ú", "ǔ", "ù"}, {"ǖ", "ǘ", "ǚ", "ǜ"}};
// Rows and columns must match kMarked one for one, since both tables are read with the same
// indexes.
const char* const kMarkedCapital[6][4] = {{"Ā", "Á", "Ǎ", "À"}, {"Ē", "É", "Ě", "È"},
                                          {"Ī", "Í", "Ǐ", "Ì"}, {"Ō", "Ó", "Ǒ", "Ò"},
                                          {"Ū", "Ú", "Ǔ", "Ù"}, {"Ǖ", "Ǘ", "Ǚ", "Ǜ"}};

// Gives the row in the mark tables for a vowel of either case, or -1. The cast matters because
// tolower is undefined for negative values.
int VowelIndex(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'a':
            return 0;
        case 'e':
            return 1;
        case 'i':
            return 2;
        case 'o':
            return 3;
        case 'u':
            return 4;
        case 'v':
            return 5;  // ü, written u: in the source and held as v here
        default:
            return -1;
    }
}

// One syllable without its tone digit, "u:" already turned into "v".
std::string MarkSyllable(const std::string& letters, int tone) {
    int at = -1;
    // An a or e takes the mark wherever it stands: "hao3" becomes "hǎo".
    for (size_t i = 0; i < letters.size() && at < 0; ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
        if (c == 'a' || c == 'e') at = static_cast<int>(i);
    }
    if (at < 0) {
        size_t ou = 0;
        std::string lower;
        for (char c : letters)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Without a or e, the o of "ou" is marked, so "zhou1" gives "zhōu"; the next rule alone
        // would pick the u.
        ou = lower.find("ou");
        if (ou != std::string::npos) at = static_cast<int>(ou);
    }
    if (at < 0) {
        // Otherwise the last vowel is marked: "gui4" gives "guì" and "liu2" gives "liú". With no
        // vowel, as in "r5", the position stays -1 and nothing is marked.
        for (size_t i = letters.size(); i-- > 0;) {
            if (VowelIndex(letters[i]) >= 0) {
                at = static_cast<int>(i);
                break;
            }
        }
    }
    std::string out;
    for (size_t i = 0; i < letters.size(); ++i) {
        int vowel = VowelIndex(letters[i]);
        bool capital = std::isupper(static_cast<unsigned char>(letters[i]));
        // Tone 0 (no digit) and tone 5 leave the letters bare; the range test also keeps tone - 1
        // inside the table.
        if (static_cast<int>(i) == at && tone >= 1 && tone <= 4 && vowel >= 0) {
            out += capital ? kMarkedCapital[vowel][tone - 1] : kMarked[vowel][tone - 1];
        } else if (vowel == 5) {
            // The v turns back into ü even when the mark falls elsewhere: "lu:e4" is held as "lve"
            // and comes out as "lüè".
            out += capital ? "Ü" : "ü";
        } else {
            out += letters[i];
        }
    }
    return out;
}

}  // namespace

std::string TonePinyin(const std::string& source) {
    // Syllables written together ("chong1ya1") are taken apart at their tone digits.
    std::string numbered;
    for (size_t k = 0; k < source.size(); ++k) {
        numbered += source[k];
        // A space is added only after a digit with letters on both sides, so "chong1ya1" becomes
        // "chong1 ya1" while a digit at the end or before a comma gets none.
        if (source[k] >= '1' && source[k] <= '5' && k > 0 &&
            std::isalpha(static_cast<unsigned char>(source[k - 1])) && k + 1 < source.size() &&
            std::isalpha(static_cast<unsigned char>(source[k + 1]))) {
            numbered += ' ';
        }
    }
    std::string out;
    size_t i = 0;
    while (i < numbered.size()) {
        size_t space = numbered.find(' ', i);
        std::string token =
            numbered.substr(i, space == std::string::npos ? std::string::npos : space - i);
        i = space == std::string::npos ? numbered.size() : space + 1;
        if (token.empty()) continue;
        // Punctuation after a syllable ("jing1,") stays after the marked syllable.
        std::string trailing;
        // At least one character stays, so a lone "," is a token of its own. Inserting at the
        // front keeps several marks in their order.
        while (token.size() > 1 &&
               (token.back() == ',' || token.back() == ';' || token.back() == '.')) {
            trailing.insert(trailing.begin(), token.back());
            token.pop_back();
        }
        std::string letters;
        for (size_t k = 0; k < token.size(); ++k) {
            // Swallowing the colon leaves letters only, which the syllable test below needs:
            // "lu:4" becomes "lv4", then "lǜ".
            if (token[k] == 'u' && k + 1 < token.size() && token[k + 1] == ':') {
                letters += 'v';
                ++k;
            } else if (token[k] == 'U' && k + 1 < token.size() && token[k + 1] == ':') {
                letters += 'V';
                ++k;
            } else {
                letters += token[k];
            }
        }
        int tone = 0;
        if (!letters.empty() && letters.back() >= '1' && letters.back() <= '5') {
            tone = letters.back() - '0';
            letters.pop_back();
        }
        bool syllable = !letters.empty();
        for (char c : letters) syllable = syllable && std::isalpha(static_cast<unsigned char>(c));
        if (!out.empty()) out += ' ';
        // What is not a syllable is written from the token, not from the stripped letters, so a
        // number such as "3" keeps the digit that was taken for a tone.
        out += syllable ? MarkSyllable(letters, tone) : token;
        out += trailing;
    }
    return out;
}

std::string SmallMarkedCapitals(const std::string& utf8) {
    std::string out = utf8;
    for (int vowel = 0; vowel < 6; ++vowel) {
        for (int tone = 0; tone < 4; ++tone) {
            const std::string capital = kMarkedCapital[vowel][tone];
            // Each search starts again from the front and still ends, because the small form put
            // in never contains the capital.
            for (size_t at; (at = out.find(capital)) != std::string::npos;)
                out.replace(at, capital.size(), kMarked[vowel][tone]);
        }
    }
    // The unmarked Ü is not in the tables and needs its own pass; 2 is its length in UTF-8 bytes.
    for (size_t at; (at = out.find("Ü")) != std::string::npos;) out.replace(at, 2, "ü");
    return out;
}
