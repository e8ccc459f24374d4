// Writes a dictionary-format file from entries: sorted in the order the signature declares over
// the cut headwords (dict/HeadwordOrder.h: bytes, or folded forms and then bytes), records framed
// and scrambled, header counts filled, slot N written when the count
// is a multiple of 500, and the file read back with DictFile before it takes the target's name.
#pragma once

#include <string>
#include <vector>

#include "DictEntry.h"

class DictWriter {
public:
    // Sorts the entries in place (stable, so equal headwords keep their source order).
    static bool Write(const std::string& path, const std::string& signature,
                      std::vector<DictEntry>& entries, std::string& error);

private:
    static std::string Layout(const std::string& signature, const std::vector<DictEntry>& entries,
                              std::string& error);
    static bool Verify(const std::string& path, const std::vector<DictEntry>& entries,
                       std::string& error);
};
