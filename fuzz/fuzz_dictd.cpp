// The dictd reader and the import of what it reads. The input holds the .index, then "\n@@\n",
// then the .dict (a .dict.dz when it starts as gzip does).
#include <unistd.h>

#include <string>

#include "fuzz/DictToolFuzz.h"
#include "fuzz/FuzzFiles.h"
#include "tools/lexivant-dict/ImportSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = fuzz::ScratchDir();
    unlink((dir + "/db.dict").c_str());
    unlink((dir + "/db.dict.dz").c_str());
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = input.find("\n@@\n");
    std::string index = input.substr(0, at);
    std::string dict = at == std::string::npos ? "" : input.substr(at + 4);
    const bool gzip = dict.size() >= 2 && static_cast<uint8_t>(dict[0]) == 0x1F &&
                      static_cast<uint8_t>(dict[1]) == 0x8B;
    fuzz::WriteFile(dir + "/db.index", reinterpret_cast<const uint8_t*>(index.data()),
                    index.size());
    fuzz::WriteFile(dir + (gzip ? "/db.dict.dz" : "/db.dict"),
                    reinterpret_cast<const uint8_t*>(dict.data()), dict.size());

    SourceDictionary source;
    std::string error;
    if (!ReadDictd(dir + "/db.index", source, error)) return 0;
    fuzz::ImportIntoPairs(source, {"french", "korean"});
    return 0;
}
