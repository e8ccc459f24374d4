// The reader while its file changes: a dictionary is opened and searched, then cut to a length
// the input chooses (its first four bytes) and searched and read again through the same open
// reader. Reads past the new end come back short; nothing crashes.
#include <unistd.h>

#include <string>
#include <vector>

#include "dict/DictFile.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint32_t cut = data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24);
    const std::string path = fuzz::ScratchDir() + "/shrinking.dic";
    fuzz::WriteFile(path, data + 4, size - 4);
    DictFile dict;
    if (!dict.Open(fuzz::Wide(path).c_str())) return 0;
    std::vector<char> record(1281), expanded(1281);
    uint32_t index = 0;
    const char* keys[] = {"a", "m", "zzzz", "\xff\xff"};
    for (const char* key : keys) dict.Lookup(key, record.data(), 1280, &index);
    if (truncate(path.c_str(), static_cast<off_t>(cut % (size - 3))) != 0) __builtin_trap();
    for (const char* key : keys) {
        dict.Lookup(key, record.data(), 1280, &index);
        dict.ReadRecord(index, record.data(), 1280);
        dict.ReadHeadword(index + 1);
        dict.ReadNext(index, record.data(), 1280, &index);
        std::fill(expanded.begin(), expanded.end(), 0);
        dict.ExpandReferences(record.data(), expanded.data(), 1280);
    }
    return 0;
}
