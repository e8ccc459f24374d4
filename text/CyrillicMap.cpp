#include "text/CyrillicMap.h"

#include <cstring>
#include <new>

#include "platform/CodePages.h"
#include "platform/WideText.h"

namespace {

constexpr UINT kCodePageWestern = 1252;
constexpr UINT kCodePageGbk = 936;
constexpr int kLetterCount = 66;

// Converts through MultiByteToWideChar and keeps at most `capacity` units. A conversion that
// does not fit is done into a scratch buffer and cut, so a long text still gives its first units.
void ToUnits(UINT codePage, DWORD flags, const char* text, WCHAR* destination, int capacity) {
    if (text == nullptr || destination == nullptr || capacity <= 0) return;
    int bytes = static_cast<int>(std::strlen(text));
    if (bytes == 0) return;
    int needed = MultiByteToWideChar(codePage, flags, text, bytes, nullptr, 0);
    if (needed <= 0) return;
    if (needed <= capacity) {
        MultiByteToWideChar(codePage, flags, text, bytes, destination, capacity);
        return;
    }
    WCHAR* scratch = new (std::nothrow) WCHAR[needed];
    if (scratch == nullptr) return;
    int written = MultiByteToWideChar(codePage, flags, text, bytes, scratch, needed);
    if (written > 0) std::memcpy(destination, scratch, sizeof(WCHAR) * capacity);
    delete[] scratch;
}

// Length of the longest prefix of GBK bytes that ends on a character boundary within limit.
int WholeCharacters(const char* bytes, int length, int limit) {
    int i = 0;
    while (i < length) {
        int step = (static_cast<uint8_t>(bytes[i]) >= 0x80) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i > length ? length : i;
}

}  // namespace

CyrillicMap::CyrillicMap() : cyrillicLoaded(0) {
    std::memset(cp1251Letters, 0, sizeof cp1251Letters);
    std::memset(unicodeLetters, 0, sizeof unicodeLetters);
}

CyrillicMap::~CyrillicMap() {}

void CyrillicMap::FromCp1252(const char* text, WCHAR* destination, int capacity) const {
    ToUnits(kCodePageWestern, MB_PRECOMPOSED, text, destination, capacity);
}

void CyrillicMap::FromGbk(const char* text, WCHAR* destination, int capacity) const {
    ToUnits(CP_ACP, 0, text, destination, capacity);
}

void CyrillicMap::FromCyrillic(const char* letters, WCHAR* destination, int maximum) const {
    if (letters == nullptr || destination == nullptr || !cyrillicLoaded) return;
    const auto* in = reinterpret_cast<const uint8_t*>(letters);
    for (int i = 0; in[i] != 0; i++) {
        int position = CyrillicIndex(in[i]);
        if (i >= maximum) break;
        // A byte that is no loaded letter (an unassigned code in damaged text) gives no unit.
        if (position < 0) continue;
        int unit = position + 1;  // unit 0 is the byte-order mark
        destination[i] =
            static_cast<WCHAR>(unicodeLetters[2 * unit] | (unicodeLetters[2 * unit + 1] << 8));
    }
}

int CyrillicMap::CyrillicIndex(uint8_t letter) const {
    for (int k = 0; k < kLetterCount; k++) {
        if (cp1251Letters[k] == letter) return k;
    }
    return -1;
}

int CyrillicMap::ToGbk(const WCHAR* text, char* destination, int capacity) const {
    if (text == nullptr || destination == nullptr || capacity <= 0) return 0;
    int units = platform::WideLength(text);
    if (units == 0) return 0;
    int needed = WideCharToMultiByte(kCodePageGbk, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return 0;
    if (needed <= capacity) {
        int written = WideCharToMultiByte(kCodePageGbk, 0, text, units, destination, capacity,
                                          nullptr, nullptr);
        return written > 0 ? written : 0;
    }
    // Too long for the caller: keep the whole characters that fit, never half of one.
    char* scratch = new (std::nothrow) char[needed];
    if (scratch == nullptr) return 0;
    int written =
        WideCharToMultiByte(kCodePageGbk, 0, text, units, scratch, needed, nullptr, nullptr);
    int kept = written > 0 ? WholeCharacters(scratch, written, capacity) : 0;
    std::memcpy(destination, scratch, kept);
    delete[] scratch;
    return kept;
}
