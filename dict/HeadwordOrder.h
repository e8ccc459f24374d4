// The two orders a dictionary's headwords can be sorted and searched in.
//
// Byte order (every file without a folding marker): CompareHeadword, unsigned bytes, the shorter
// prefix first.
//
// Folded order (a file whose signature holds a folding marker): headwords compare by their folded
// form, so that a word typed in lower case or without its accents lands on it. Case is folded,
// accents removed, œ becomes oe, æ ae, ß ss, þ th, ё е; digits come after the letters, so the
// list opens on words; spaces and signs keep their place before the letters. Western files fold
// CP1252 headwords; Cyrillic files fold the GB2312 Cyrillic letters of GBK headwords (and any
// ASCII letters among them). A writer sorts fold-equal headwords by their bytes, so China and
// china stand next to each other; a search compares the folded forms only.
#pragma once

#include <cstdint>

enum class HeadwordOrder : uint8_t {
    kBytes,
    kFoldedWestern,   // CP1252 headwords
    kFoldedCyrillic,  // GBK headwords of GB2312 Cyrillic letters
};

// The markers a signature holds to declare its order; a writer appends one (the profile texts
// are unaffected by it).
constexpr char kFoldedWesternMarker[] = " fold=cp1252";
constexpr char kFoldedCyrillicMarker[] = " fold=cyr";

HeadwordOrder OrderOfSignature(const char* signature);

// Negative, zero or positive as headword sorts before, equal to or after key in the order:
// the folded forms only in a folded order, CompareHeadword in byte order. Only the sign counts.
int CompareInOrder(HeadwordOrder order, const char* headword, const char* key);

// The writer's and the checker's order: the folded forms, then the bytes of fold-equal
// headwords; byte order alone in byte order.
int CompareForSorting(HeadwordOrder order, const char* a, const char* b);
