// Lengths of zero-terminated UTF-16 text, the one count every layer uses.
#pragma once

#include "platform/Types.h"

namespace platform {

// Units before the terminating zero; 0 for none.
inline int WideLength(const WCHAR* text) {
    int n = 0;
    if (text != nullptr) {
        while (text[n] != 0) ++n;
    }
    return n;
}

// Units before the terminating zero, at most limit: a buffer of limit units need not hold one.
inline int WideLength(const WCHAR* text, int limit) {
    int n = 0;
    if (text != nullptr) {
        while (n < limit && text[n] != 0) ++n;
    }
    return n;
}

}  // namespace platform
