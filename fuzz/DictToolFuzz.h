// What the source targets share: a built file must pass check, a file built from TSV must come
// back byte for byte from its dump --tsv, and an imported dictionary is framed rightly.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzz/FuzzFiles.h"
#include "tools/lexivant-dict/Commands.h"
#include "tools/lexivant-dict/DictEntry.h"
#include "tools/lexivant-dict/DictWriter.h"
#include "tools/lexivant-dict/ImportSource.h"
#include "tools/lexivant-dict/Importer.h"
#include "tools/lexivant-dict/Pairs.h"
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

// Imports what a reader gave into each pair's main encodings; an entry the import frames wrongly
// is a fault.
inline void ImportIntoPairs(const SourceDictionary& source,
                            std::initializer_list<const char*> pairs) {
    std::string error;
    for (const char* pair : pairs) {
        const PairProfile* profile = FindPair(pair);
        TextCodec headwords, bodies;
        if (!headwords.Open(profile->mainHeadwords) || !bodies.Open(profile->mainBodies)) return;
        ImportOptions options;
        options.pair = profile;
        std::vector<DictEntry> entries;
        ImportReport report;
        ImportEntries(source, options, headwords, bodies, entries, report, error);
        for (const DictEntry& entry : entries) {
            if (!EntryFault(entry, false).empty())
                __builtin_trap();  // the import never frames a record wrongly
        }
    }
}

}  // namespace fuzz
