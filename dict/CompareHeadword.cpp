#include "dict/DictFile.h"

// One pass over both strings: at the first difference the smaller byte sorts first, and a
// string that ends there (its zero is smaller than any byte) is the shorter, which sorts first.
int CompareHeadword(const char* headword, const char* key) {
    for (size_t i = 0;; ++i) {
        uint8_t a = static_cast<uint8_t>(headword[i]);
        uint8_t k = static_cast<uint8_t>(key[i]);
        if (a != k) return a < k ? -1 : 1;
        if (a == 0) return 0;
    }
}
