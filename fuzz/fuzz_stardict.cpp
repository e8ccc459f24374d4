// The StarDict reader and the import of what it reads. The input holds the set's files one after
// the other, separated by "\n@@\n": the .ifo, the .idx (an .idx.gz when it starts as gzip does),
// the .dict (a .dict.dz likewise) and the .syn.
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/DictToolFuzz.h"
#include "fuzz/FuzzFiles.h"
#include "tools/lexivant-dict/ImportSource.h"

namespace {

std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t most) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < most) {
        size_t at = input.find("\n@@\n", start);
        if (at == std::string::npos) break;
        parts.push_back(input.substr(start, at - start));
        start = at + 4;
    }
    parts.push_back(input.substr(start));
    return parts;
}

bool Gzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F &&
           static_cast<uint8_t>(bytes[1]) == 0x8B;
}

void Put(const std::string& name, const std::string& bytes) {
    fuzz::WriteFile(fuzz::ScratchDir() + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                    bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = fuzz::ScratchDir();
    for (const char* stale : {"/set.idx", "/set.idx.gz", "/set.dict", "/set.dict.dz", "/set.syn"}) {
        unlink((dir + stale).c_str());
    }
    std::vector<std::string> parts = Parts(data, size, 4);
    Put("set.ifo", parts[0]);
    if (parts.size() > 1) Put(Gzip(parts[1]) ? "set.idx.gz" : "set.idx", parts[1]);
    if (parts.size() > 2) Put(Gzip(parts[2]) ? "set.dict.dz" : "set.dict", parts[2]);
    if (parts.size() > 3) Put("set.syn", parts[3]);

    SourceDictionary source;
    std::string error;
    if (!ReadStardict(dir + "/set.ifo", source, error)) return 0;
    fuzz::ImportIntoPairs(source, {"english", "japanese", "russian"});
    return 0;
}
