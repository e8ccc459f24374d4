// The Cyrillic letter maps: the first input byte says how many of the following bytes form
// "CnRussian.txt"; the rest is "UniRussian.txt". Loaded, then every CP1251 byte converted.
#include "fuzz/FuzzFiles.h"
#include "text/CyrillicMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t first = data[0] < size - 1 ? data[0] : size - 1;
    std::u16string letters = fuzz::ScratchFile("CnRussian.txt", data + 1, first);
    std::u16string unicode =
        fuzz::ScratchFile("UniRussian.txt", data + 1 + first, size - 1 - first);
    CyrillicMap map;
    map.LoadMaps(letters.c_str(), unicode.c_str());
    char source[257] = {};
    for (int b = 1; b < 256; ++b) source[b - 1] = static_cast<char>(b);
    WCHAR out[300] = {};
    map.FromCyrillic(source, out, 255);
    for (int b = 0; b < 256; ++b) map.CyrillicIndex(static_cast<uint8_t>(b));
    return 0;
}
