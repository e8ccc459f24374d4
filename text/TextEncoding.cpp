#include "text/TextEncoding.h"

#include <cstring>
#include <new>

bool IsGbCyrillic(uint8_t lead, uint8_t trail) {
    if (lead != 0xA7) return false;
    return (trail >= 0xA1 && trail <= 0xC1) || (trail >= 0xD1 && trail <= 0xF1);
}

// GB2312 row 7 lists the letters in alphabetical order with Ё/ё after Е/е; CP1251 keeps А-я in
// one run and puts Ё and ё apart at 0xA8 and 0xB8, hence the two offsets on each side of Ё.
void GbCyrillicToCp1251(uint8_t lead, uint8_t trail, uint8_t* output) {
    if (lead != 0xA7 || output == nullptr) return;
    if (trail >= 0xA1 && trail <= 0xA6) {
        *output = static_cast<uint8_t>(trail + 0x1F);
    } else if (trail == 0xA7) {
        *output = 0xA8;
    } else if (trail >= 0xA8 && trail <= 0xC1) {
        *output = static_cast<uint8_t>(trail + 0x1E);
    } else if (trail >= 0xD1 && trail <= 0xD6) {
        *output = static_cast<uint8_t>(trail + 0x0F);
    } else if (trail == 0xD7) {
        *output = 0xB8;
    } else if (trail >= 0xD8 && trail <= 0xF1) {
        *output = static_cast<uint8_t>(trail + 0x0E);
    }
}

// The walk looks only at the next two bytes at every position, without tracking two-byte
// characters, so the output is never longer than the input.
void GbTextToCp1251(const char* source, char* destination) {
    if (destination == nullptr) return;
    if (source == nullptr) {
        destination[0] = 0;
        return;
    }
    const auto* in = reinterpret_cast<const uint8_t*>(source);
    auto* out = reinterpret_cast<uint8_t*>(destination);
    while (*in != 0) {
        if (IsGbCyrillic(in[0], in[1])) {
            GbCyrillicToCp1251(in[0], in[1], out++);
            in += 2;
        } else if (*in == 0x0D || *in == 0x0A) {
            break;
        } else {
            *out++ = *in++;
        }
    }
    *out = 0;
}

char* DuplicateString(const char* text) {
    if (text == nullptr) return nullptr;
    size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text, length + 1);
    return copy;
}

int WholeCharacterPrefix(const char* text, int length, int limit, bool twoByteText) {
    if (text == nullptr || length <= 0 || limit <= 0) return 0;
    const int end = length < limit ? length : limit;
    if (!twoByteText) return end;
    int position = 0;
    while (position < end) {
        const bool pair = static_cast<uint8_t>(text[position]) >= 0x80 && position + 1 < length;
        const int step = pair ? 2 : 1;
        if (position + step > end) break;
        position += step;
    }
    return position;
}

bool IsGbLetter(uint8_t lead, uint8_t trail) {
    switch (lead) {
        case 0xA6:
            return (trail >= 0xA1 && trail <= 0xB8) || (trail >= 0xC1 && trail <= 0xD8);
        case 0xA7:
            return IsGbCyrillic(lead, trail);
        case 0xA8:
            return trail >= 0xA1 && trail <= 0xC0;
        default:
            return false;
    }
}

bool SignatureMarksBodies(const char* signature) {
    if (signature == nullptr) return false;
    const size_t marker = sizeof kMarkedBodiesMarker - 1;
    for (const char* at = std::strstr(signature, kMarkedBodiesMarker); at != nullptr;
         at = std::strstr(at + 1, kMarkedBodiesMarker)) {
        if (at[marker] == 0 || at[marker] == ' ') return true;
    }
    return false;
}
