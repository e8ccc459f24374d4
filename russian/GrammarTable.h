// The grammar-code table of the Russian profile ("Gramtabl.dic"): codes to short descriptions.
#pragma once

#include <cstdint>

#include "platform/Types.h"

struct GrammarEntry {
    GrammarEntry();
    ~GrammarEntry();
    char* code;         // owned
    char* description;  // owned; may be absent
};

class GrammarTable {
public:
    GrammarTable();
    virtual ~GrammarTable();

    bool Load(LPCWSTR path);
    int Find(const char* code) const;
    const char* Describe(const char* codes);

    uint8_t loaded;
    char description[40];
    HANDLE file;
    GrammarEntry* entries;
    int32_t count;

private:
    // The next 28-byte record of the open file; false when the file has none left.
    bool ReadEntry(GrammarEntry* entry);
};
