// The two-level search with arbitrary keys. The input is a dictionary file, a 0xFF 0x00 0xFF
// marker, then keys separated by zero bytes; without a marker the file is searched for a fixed
// set of keys.
#include <cstring>
#include <string>
#include <vector>

#include "dict/DictFile.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint8_t kMarker[] = {0xFF, 0x00, 0xFF};
    size_t fileSize = size;
    for (size_t i = 0; i + sizeof kMarker <= size; ++i) {
        if (std::memcmp(data + i, kMarker, sizeof kMarker) == 0) {
            fileSize = i;
            break;
        }
    }
    std::vector<std::string> keys;
    if (fileSize < size) {
        std::string key;
        // At most 64 keys: a long tail of zero bytes would otherwise make thousands of searches
        // of one input and slow the fuzzer down without finding more.
        for (size_t i = fileSize + sizeof kMarker; i < size && keys.size() < 64; ++i) {
            if (data[i] == 0) {
                keys.push_back(key);
                key.clear();
            } else {
                key += static_cast<char>(data[i]);
            }
        }
        keys.push_back(key);
    } else {
        keys = {"", "a", "m", "zzzz", "\xff\xff", std::string(40, 'k')};
    }
    std::u16string path = fuzz::ScratchFile("search.dic", data, fileSize);
    DictFile dict;
    if (!dict.Open(path.c_str())) return 0;
    std::vector<char> record(129);
    for (const std::string& key : keys) {
        uint32_t index = 0;
        dict.FindNearest(key.c_str(), &index);
        dict.Lookup(key.c_str(), record.data(), 128, &index);
    }
    return 0;
}
