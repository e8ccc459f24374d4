#include "dict/HeadwordOrder.h"

#include <cstring>

#include "dict/DictFile.h"

namespace {

// A folded headword is a run of ranks, compared in order; the shorter run first when one is the
// prefix of the other. Ranks group the characters: signs and spaces, then letters, then digits.
constexpr uint16_t kSign = 0x100;      // + the byte
constexpr uint16_t kLetter = 0x200;    // + 0..25 for a..z
constexpr uint16_t kCyrillic = 0x300;  // + the GB2312 trail byte of the small letter
constexpr uint16_t kOther = 0x400;     // + a byte of a two-byte character that is not a letter
constexpr uint16_t kDigit = 0x500;     // + 0..9

// The base letters of CP1252's bytes 0x80-0xFF, empty where the byte is not a letter.
// clang-format off
const char* const kWesternLetters[128] = {
    /* 0x80 */ "", "", "", "f", "", "", "", "", "", "", "s", "", "oe", "", "z", "",
    /* 0x90 */ "", "", "", "", "", "", "", "", "", "", "s", "", "oe", "", "z", "y",
    /* 0xA0 */ "", "", "", "", "", "", "", "", "", "", "a", "", "", "", "", "",
    /* 0xB0 */ "", "", "", "", "", "", "", "", "", "", "o", "", "", "", "", "",
    /* 0xC0 */ "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    /* 0xD0 */ "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
    /* 0xE0 */ "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    /* 0xF0 */ "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
};
// clang-format on

// Walks a headword and gives its ranks one at a time.
class Folder {
public:
    Folder(HeadwordOrder order, const char* text)
        : order_(order), at_(reinterpret_cast<const uint8_t*>(text)) {}

    // The next rank, or 0 at the end of the headword.
    uint16_t Next() {
        if (pending_ != nullptr && *pending_ != 0) return LetterRank(*pending_++);
        pending_ = nullptr;
        if (trail_ != 0) {
            uint16_t rank = trail_;
            trail_ = 0;
            return rank;
        }
        const uint8_t b = *at_;
        if (b == 0) return 0;
        ++at_;
        if (b < 0x80) return AsciiRank(b);
        if (order_ == HeadwordOrder::kFoldedWestern) {
            const char* base = kWesternLetters[b - 0x80];
            if (*base == 0) return static_cast<uint16_t>(kSign + b);
            pending_ = base + 1;
            return LetterRank(*base);
        }
        // Cyrillic order: a byte of 0x80 or above and the one after it are one character.
        const uint8_t t = *at_;
        if (t == 0) return static_cast<uint16_t>(kOther + b);
        ++at_;
        if (b == 0xA7 && ((t >= 0xA1 && t <= 0xC1) || (t >= 0xD1 && t <= 0xF1))) {
            uint8_t small = t <= 0xC1 ? static_cast<uint8_t>(t + 0x30) : t;
            if (small == 0xD7) small = 0xD6;  // ё is е
            return static_cast<uint16_t>(kCyrillic + small);
        }
        trail_ = static_cast<uint16_t>(kOther + t);
        return static_cast<uint16_t>(kOther + b);
    }

private:
    static uint16_t LetterRank(char letter) {
        return static_cast<uint16_t>(kLetter + (letter - 'a'));
    }

    static uint16_t AsciiRank(uint8_t b) {
        if (b >= 'a' && b <= 'z') return static_cast<uint16_t>(kLetter + (b - 'a'));
        if (b >= 'A' && b <= 'Z') return static_cast<uint16_t>(kLetter + (b - 'A'));
        if (b >= '0' && b <= '9') return static_cast<uint16_t>(kDigit + (b - '0'));
        return static_cast<uint16_t>(kSign + b);
    }

    HeadwordOrder order_;
    const uint8_t* at_;
    const char* pending_ = nullptr;  // the rest of an expanded letter (ae, oe, ss, th)
    uint16_t trail_ = 0;             // the second rank of a two-byte character
};

int CompareFolded(HeadwordOrder order, const char* a, const char* b) {
    // Characters the two share byte for byte fold alike: skip them, back to the start of the
    // character the first difference falls in (a Cyrillic file's characters may be pairs).
    size_t start = 0;
    for (size_t i = 0; a[i] == b[i]; ++i) {
        if (a[i] == 0) return 0;
        if (order == HeadwordOrder::kFoldedCyrillic && static_cast<uint8_t>(a[i]) >= 0x80) {
            if (a[i + 1] != b[i + 1] || a[i + 1] == 0) break;
            ++i;
        }
        start = i + 1;
    }
    Folder left(order, a + start);
    Folder right(order, b + start);
    for (;;) {
        const uint16_t x = left.Next();
        const uint16_t y = right.Next();
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

}  // namespace

HeadwordOrder OrderOfSignature(const char* signature) {
    if (signature == nullptr) return HeadwordOrder::kBytes;
    if (std::strstr(signature, kFoldedWesternMarker) != nullptr)
        return HeadwordOrder::kFoldedWestern;
    if (std::strstr(signature, kFoldedCyrillicMarker) != nullptr)
        return HeadwordOrder::kFoldedCyrillic;
    return HeadwordOrder::kBytes;
}

int CompareInOrder(HeadwordOrder order, const char* headword, const char* key) {
    if (order == HeadwordOrder::kBytes) return CompareHeadword(headword, key);
    return CompareFolded(order, headword, key);
}

int CompareForSorting(HeadwordOrder order, const char* a, const char* b) {
    if (order != HeadwordOrder::kBytes) {
        const int folded = CompareFolded(order, a, b);
        if (folded != 0) return folded;
    }
    return CompareHeadword(a, b);
}
