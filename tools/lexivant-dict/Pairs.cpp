/*
 * Holds the fixed table of language pairs and finds a row by name or by signature text. Both
 * signature look-ups rebuild the text with PairSignature and search for it, so the written and the
 * recognised forms cannot drift apart. The pointers handed out lead into the static table, so
 * callers must not free them.
 */
#include "Pairs.h"

#include <cstring>

namespace {

const PairProfile kPairs[] = {
    {"english", 'E', "cp1252", "gbk", "gbk", false},
    {"french", 'F', "cp1252", "gbk", "cp1252", false},
    {"japanese", 'J', "sjis", "gbk", "gbk", true},
    {"korean", 'K', "euckr", "gbk", "euckr", true},
    {"russian", 'R', "gbk", "gbk", nullptr, false},
};

// The order in which the program tests the profiles' texts.
const char kProfileOrder[] = "FEJKR";

}  // namespace

const PairProfile* FindPair(const std::string& name) {
    for (const PairProfile& pair : kPairs) {
        if (name == pair.name) return &pair;
    }
    return nullptr;
}

const char* PairNames() {
    return "english, french, japanese, korean or russian";
}

std::string PairSignature(const PairProfile& pair, bool reverse) {
    // The std::string must come first: a letter added to a bare literal would move the pointer.
    return reverse ? std::string("TAVIRONC") + pair.letter + "-Lexivant"
                   : std::string("TAVIRON") + pair.letter + "C-Lexivant";
}

const PairProfile* ProfileOfSignature(const std::string& signature) {
    // The outer loop goes by letter, so a signature holding both texts gives French, although
    // English stands first in the table.
    for (const char* letter = kProfileOrder; *letter != 0; ++letter) {
        for (const PairProfile& pair : kPairs) {
            if (pair.letter == *letter &&
                signature.find(PairSignature(pair, false)) != std::string::npos)
                return &pair;
        }
    }
    return nullptr;
}

const PairProfile* ReversePairOfSignature(const std::string& signature) {
    for (const PairProfile& pair : kPairs) {
        if (signature.find(PairSignature(pair, true)) != std::string::npos) return &pair;
    }
    return nullptr;
}
