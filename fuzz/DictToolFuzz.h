// What the source targets share: a built file must pass check, and a file built from TSV must
// come back byte for byte from its dump --tsv.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzFiles.h"
#include "tools/lexivant-dict/Commands.h"
#include "tools/lexivant-dict/DictEntry.h"
#include "tools/lexivant-dict/DictWriter.h"
#include "tools/lexivant-dict/Sources.h"
#include "tools/lexivant-dict/TextCodec.h"

namespace fuzz {

inline std::string ReadBack(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

// Writes the entries; a written file that check refuses is a fault of the writer or a source.
inline bool WriteAndCheck(const std::string& path, const std::string& signature,
                          std::vector<DictEntry>& entries) {
    std::string error;
    if (!DictWriter::Write(path, signature, entries, error)) return false;
    if (RunCheck({path}) != kExitOk) __builtin_trap();
    return true;
}

}  // namespace fuzz
