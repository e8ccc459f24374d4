// Turns the entries of an imported dictionary into entries of one side of a language pair:
// headwords and text in the pair's encodings, duplicate headwords merged, and for a Russian
// reverse dictionary reference lists into the main dictionary.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "DictEntry.h"
#include "ImportSource.h"

class DictFile;
class TextCodec;
struct PairProfile;

struct ImportOptions {
    const PairProfile* pair = nullptr;
    bool reverse = false;
    DictFile* main = nullptr;  // the main dictionary reference lists point into
    std::string mainName;      // its path, for messages
    // A line of text the encodings cannot hold leaves out that line (reported), not the whole
    // entry; an entry with no line left is still left out.
    bool dropLines = false;
};

struct ImportReport {
    std::vector<std::string> skipped;   // each entry or headword left out: "WHERE: reason"
    std::vector<std::string> warnings;  // written, with a remark
    size_t headwords = 0;               // headwords taken (the entries' own and synonyms)
    size_t merged = 0;                  // headwords that met an earlier equal one
    size_t readings = 0;                // kana or hangul readings taken as headwords
    size_t withoutReading = 0;          // entries left out for want of a typable headword
    size_t cannotHold = 0;              // headwords or texts the encodings cannot hold
    size_t droppedLines = 0;            // lines left out of entries kept (dropLines)
    size_t notInMain = 0;               // reverse entries naming a word the main one lacks
    size_t droppedSynonyms = 0;         // synonyms that cannot be typed on the pair's device
    size_t longRecords = 0;             // records longer than the entry view reads
};

// Appends to entries; false only when nothing at all could be taken (error says why).
bool ImportEntries(const SourceDictionary& source, const ImportOptions& options,
                   TextCodec& headwords, TextCodec& bodies, std::vector<DictEntry>& entries,
                   ImportReport& report, std::string& error);

// Whether a main headword of the pair can be typed: kana (Japanese) or hangul (Korean), with
// single spaces inside; any text for the other pairs.
bool IsTypableHeadword(const PairProfile& pair, const std::string& utf8);
