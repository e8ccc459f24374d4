// The Cyrillic letter map (loaded in the Russian profile) and the code-page conversions.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class CyrillicMap {
public:
    CyrillicMap();
    virtual ~CyrillicMap();

    // Conversions into caller buffers write no terminator; callers zero-fill their buffers.
    void FromCp1252(const char* text, WCHAR* destination, int capacity) const;
    void FromGbk(const char* text, WCHAR* destination, int capacity) const;
    void FromCyrillic(const char* letters, WCHAR* destination, int maximum) const;
    int CyrillicIndex(uint8_t letter) const;
    int ToGbk(const WCHAR* text, char* destination, int capacity) const;

    bool LoadMaps(LPCWSTR lettersPath, LPCWSTR unicodePath);

    uint8_t cyrillicLoaded;
    uint8_t cp1251Letters[70];
    uint8_t unicodeLetters[140];  // UTF-16LE: the byte-order mark, then one unit per letter
};
