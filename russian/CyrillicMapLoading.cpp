// Loading of the Cyrillic letter maps ("CnRussian.txt" and "UniRussian.txt").
#include <cstring>

#include "platform/FileApi.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"

namespace {

constexpr DWORD kLetterFileBytes = 132;   // 66 GB2312 letters
constexpr DWORD kUnicodeFileBytes = 134;  // the byte-order mark and 66 UTF-16 units

HANDLE OpenForReading(LPCWSTR path) {
    if (path == nullptr) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool CyrillicMap::LoadMaps(LPCWSTR lettersPath, LPCWSTR unicodePath) {
    HANDLE file = OpenForReading(lettersPath);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    char letters[140] = {};
    DWORD read = 0;
    ReadFile(file, letters, kLetterFileBytes, &read, nullptr);
    CloseHandle(file);

    // The conversion never lengthens its input, so 132 bytes give at most 132; the table keeps
    // 69 of them and a terminator.
    char converted[140] = {};
    GbTextToCp1251(letters, converted);
    std::memset(cp1251Letters, 0, sizeof cp1251Letters);
    std::memcpy(cp1251Letters, converted, sizeof cp1251Letters - 1);

    file = OpenForReading(unicodePath);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    std::memset(unicodeLetters, 0, sizeof unicodeLetters);
    read = 0;
    ReadFile(file, unicodeLetters, kUnicodeFileBytes, &read, nullptr);
    CloseHandle(file);

    cyrillicLoaded = 1;
    return true;
}
