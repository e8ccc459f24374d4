// Record reading and reference expansion: every entry's record at several limits, and each
// record expanded as a reference list against the same file.
#include <cstring>
#include <vector>

#include "dict/DictFile.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string path = fuzz::ScratchFile("records.dic", data, size);
    DictFile dict;
    if (!dict.Open(path.c_str())) return 0;
    const uint32_t n = dict.header.entryCount;
    const uint32_t limits[] = {0, 1, 13, 128, 1280};
    std::vector<char> record(1281), output(1281);
    for (uint32_t i = 0; i < n && i < 32; ++i) {
        for (uint32_t limit : limits) {
            std::memset(record.data(), 0, record.size());
            std::memset(output.data(), 0, output.size());
            if (!dict.ReadRecord(i, record.data(), limit)) continue;
            dict.ExpandReferences(record.data(), output.data(), limit);
        }
        uint32_t next = 0;
        dict.ReadNext(i, record.data(), 1280, &next);
        dict.ReadPrevious(i, record.data(), 1280, &next);
    }
    return 0;
}
