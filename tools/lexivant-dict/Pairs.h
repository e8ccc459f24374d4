// The five language pairs as dictionary files see them: the signature text that selects the
// pair's profile, and the encodings of headwords and bodies on each side.
#pragma once

#include <string>

struct PairProfile {
    const char* name;           // english, french, japanese, korean, russian
    char letter;                // E, F, J, K, R: TAVIRON<letter>C in a main dictionary
    const char* mainHeadwords;  // encoding of the main dictionary's headwords
    const char* mainBodies;     // and of its bodies
    const char* reverseBodies;  // bodies of the reverse dictionary; nullptr: reference lists
    bool typedByComposition;    // main headwords are kana or hangul composed from letters
};

const PairProfile* FindPair(const std::string& name);
// "english|french|japanese|korean|russian", for messages.
const char* PairNames();

// The signature text of a main dictionary ("TAVIRONEC-Lexivant") or of a reverse one
// ("TAVIRONCE-Lexivant").
std::string PairSignature(const PairProfile& pair, bool reverse);

// The pair whose profile the program chooses for a main dictionary with this signature: the
// first of French, English, Japanese, Korean and Russian whose text it contains; nullptr for
// none.
const PairProfile* ProfileOfSignature(const std::string& signature);
// The pair a reverse signature (TAVIRONC<letter>) names, or nullptr.
const PairProfile* ReversePairOfSignature(const std::string& signature);
