// One entry as a source gives it: the encoded headword and body bytes and where they came from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct DictEntry {
    std::string headword;  // encoded; no byte 0x00-0x05
    std::string body;      // encoded; the record is headword 0x01 body 0x02 0x02
    size_t line = 0;       // line of the source, for messages
};

// Why the format cannot hold the entry, or empty. Text bodies may not hold a zero byte; a
// reference list may. Neither may hold the closing pair 0x02 0x02 or end in 0x02, which would
// close the record early.
std::string EntryFault(const DictEntry& entry, bool binaryBody);

// The headword as readers see it: its first 31 bytes.
std::string CutHeadword(const std::string& headword);
