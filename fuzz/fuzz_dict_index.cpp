// The dictionary header and block index: open any bytes, walk every block and a few entries.
#include "dict/DictFile.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string path = fuzz::ScratchFile("index.dic", data, size);
    DictFile dict;
    if (!dict.Open(path.c_str())) return 0;
    (void)dict.Signature();
    for (uint32_t b = 0; b < dict.blockCount + 1 && b < 64; ++b) dict.ReadBlockHeadword(b);
    const uint32_t n = dict.header.entryCount;
    for (uint32_t i : {0u, 1u, n / 2, n - 1, n, n + 1, 0xFFFFFFFFu}) dict.ReadHeadword(i);
    dict.Close();
    dict.Close();
    return 0;
}
