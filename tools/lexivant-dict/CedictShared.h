// What both CC-CEDICT conversions share: reading the file, word weights, and encoding text for
// the program's bodies.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "CedictLine.h"

class TextCodec;

// The CC-CEDICT lines of a file and the line number of each (comments and empty lines skipped).
bool ReadCedict(const std::string& path, std::vector<CedictLine>& lines,
                std::vector<size_t>& numbers, std::string& error);

// Chinese word weights, "word<TAB>weight" a line (simplified, UTF-8), for the simplified words
// of lines (each present, 0 when the list lacks it). An empty path gives no weights, and every
// word then weighs 0.
bool ReadWordWeights(const std::string& path, const std::vector<CedictLine>& lines,
                     std::unordered_map<std::string, uint64_t>& weights, std::string& error);

// How much each reading of a word is used, and what kind of reading it is: for each line, of
// the reading (word and pinyin as written) the line gives.
struct ReadingUse {
    // 0 a reading of its own meanings; 1 one that only sends elsewhere ("used in 胡同[hu2
    // tong4]", "variant of 人[ren2]") or the erhua suffix r; 2 a name; 3 a surname alone.
    int rank = 0;
    double use = 0;  // see ReadingUses
    // The reading's part of the word written alone, which the English side ranks: much as its
    // use over the use of all the word's readings (equal parts when all are 0); see ReadingUses.
    double share = 1;
};
std::vector<ReadingUse> ReadingUses(const std::vector<CedictLine>& lines,
                                    const std::unordered_map<std::string, uint64_t>& weights);

// UTF-8 as body bytes the program draws: ASCII and GB2312 characters. Capital marked vowels,
// which GBK lacks, are written small when the codec cannot take them.
bool EncodeDrawn(TextCodec& codec, const std::string& utf8, std::string& out);

// The same for text that may hold any character of the codec (traditional characters in GBK).
bool EncodeAny(TextCodec& codec, const std::string& utf8, std::string& out);

// The number of characters of GBK bytes.
uint16_t GbkCharacters(const std::string& gbk);
