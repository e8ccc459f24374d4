#include <cstring>

#include "dict/DictFile.h"

int CompareHeadword(const char* headword, const char* key) {
    size_t la = std::strlen(headword);
    size_t lk = std::strlen(key);
    for (size_t i = 0; i < la && i < lk; ++i) {
        uint8_t a = static_cast<uint8_t>(headword[i]);
        uint8_t k = static_cast<uint8_t>(key[i]);
        if (a > k) return 1;
        if (a < k) return -1;
    }
    // Lengths are far below INT_MAX for any headword; the sign is all callers use.
    if (la == lk) return 0;
    return la < lk ? -1 : 1;
}
