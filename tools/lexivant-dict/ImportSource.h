// Dictionaries of other programs read for import: StarDict sets (.ifo, .idx[.gz], .dict[.dz],
// .syn) and dictd databases (.index, .dict[.dz]). The readers give UTF-8 entries; the import
// (Importer.h) turns them into entries of a language pair. A fault in a file's structure stops
// the read with "FILE: where: reason"; an entry that cannot be read as text is left out and
// reported.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct SourceEntry {
    std::string headword;
    std::vector<std::string> synonyms;  // further headwords of the same entry
    std::vector<std::string> lines;     // the entry's text, one line each, none empty
    std::vector<std::string> readings;  // phonetic fields as given (StarDict t and y)
    std::string where;                  // "FILE: entry N", for messages
};

struct SourceDictionary {
    std::string name;  // the book name (StarDict bookname, dictd 00-database-short)
    std::vector<SourceEntry> entries;
    std::map<char, size_t> skippedFields;  // StarDict fields that are not text, by type
    size_t headerEntries = 0;              // dictd 00-database-* entries
    size_t synonyms = 0;                   // StarDict .syn entries
    size_t withoutText = 0;                // entries whose fields give no text
    std::vector<std::string> unreadable;   // entries left out: "WHERE: reason"
};

bool ReadStardict(const std::string& ifoPath, SourceDictionary& out, std::string& error);
bool ReadDictd(const std::string& indexPath, SourceDictionary& out, std::string& error);

// A word as messages quote it: in double quotes, control characters as '?', at most 60 bytes.
std::string Quoted(const std::string& word);
