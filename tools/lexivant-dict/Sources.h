// The sources lexivant-dict builds from. Each reads a UTF-8 file into encoded entries and
// reports a fault as "FILE:LINE: reason".
#pragma once

#include <string>
#include <vector>

#include "DictEntry.h"

class TextCodec;
class DictFile;

// headword<TAB>body, one entry a line, with the escapes of Escapes.h. Empty lines are skipped.
bool ReadTsvSource(const std::string& path, TextCodec& headwords, TextCodec& bodies,
                   std::vector<DictEntry>& entries, std::string& error);

// chinese<TAB>headword1|headword2|...: bodies are reference lists of the entries of the main
// dictionary whose headwords (encoded with mainHeadwords) are listed.
bool ReadRefsSource(const std::string& path, TextCodec& headwords, DictFile& main,
                    TextCodec& mainHeadwords, std::vector<DictEntry>& entries, std::string& error);

// Extra inputs of the CC-CEDICT conversions; an empty path is not read.
struct CedictOptions {
    std::string frequency;   // Chinese word weights, word<TAB>weight (ranks words and readings)
    std::string forms;       // English forms, form<TAB>word (EnglishForms.h; English side only)
    std::string firstWords;  // english<TAB>chinese: the word that leads the headword (English side)
};

// CC-CEDICT to English headwords (cp1252) with Chinese words and pinyin (gbk).
bool ReadCedictEnglish(const std::string& path, const CedictOptions& options, TextCodec& headwords,
                       TextCodec& bodies, std::vector<DictEntry>& entries, std::string& error);

// CC-CEDICT to simplified Chinese headwords (gbk) with pinyin and English (gbk), and its
// traditional forms as headwords leading to them.
bool ReadCedictChinese(const std::string& path, const CedictOptions& options, TextCodec& headwords,
                       TextCodec& bodies, std::vector<DictEntry>& entries, std::string& error);

// Reads a text file's lines, without their line ends (a trailing CR is dropped too).
bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
