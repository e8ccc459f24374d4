// Conversion between the UTF-8 of sources and terminals and the byte encodings of dictionary
// text (cp1252, gbk, sjis, euckr), strict towards the bytes, lenient back. Marked gbk is the text
// of marked bodies: GBK with runs of CP1252 letters between the run marks (text/TextEncoding.h).
#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CodePageTables.h"

class TextCodec {
public:
    TextCodec() = default;
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;
    ~TextCodec();

    static bool Known(const std::string& name);
    // The encoding a dictionary's headwords use, from its signature's "TAVIRON<X>" letter:
    // E and F cp1252, J sjis, K euckr, R and C gbk; cp1252 when there is none.
    static std::string ForSignature(const std::string& signature);

    // marked: gbk with marked CP1252 runs. Encoding puts every accented Latin letter CP1252
    // holds (é, œ, Ÿ) in a run, and any other character GBK lacks but CP1252 holds; the plain
    // characters between two such letters join their run; a run closes before a GBK character,
    // a control character or the end of the text. Decoding reads the runs back and drops the
    // marks. False for an unknown name, or marked with another encoding than gbk.
    bool Open(const std::string& name, bool marked = false);
    const std::string& Name() const { return name; }
    bool Marked() const { return marked; }
    // UTF-8 to bytes. False when a character has no code in this encoding; *badChar then holds
    // it in UTF-8.
    bool Encode(const std::string& utf8, std::string& out, std::string* badChar = nullptr);
    // Bytes to UTF-8; a byte the encoding cannot decode becomes a \xHH escape, and with
    // escaping a backslash of the text becomes \\, so the two cannot be confused.
    std::string Decode(const std::string& bytes, bool escaping = false);
    // The same, appended to out, for callers that convert many short texts.
    void DecodeAppend(const char* bytes, size_t length, std::string& out, bool escaping = false);
    // Text converts by the built-in code-page tables, and through iconv only where a table
    // cannot answer; this sends everything through iconv instead, as the tables are checked
    // against it.
    void UseIconvOnly(bool on);

private:
    bool EncodeChar(uint32_t codePoint, std::string& out);
    bool Ready(iconv_t& converter, bool towardBytes);
    bool EncodeMarked(const std::string& utf8, std::string& out, std::string* badChar);
    void DecodePlain(const char* bytes, size_t length, std::string& out, bool escaping);

    std::string name;
    const platform::CodePageTable* table = nullptr;  // none when the build had no table
    bool iconvOnly = false;
    iconv_t toBytes = reinterpret_cast<iconv_t>(-1);
    iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
    // What iconv said, for the characters a table does not answer. Per BMP code point: 0
    // unknown, 1 not encodable, else the byte count with the bytes above it. Sized on the
    // first character that needs it.
    std::vector<uint32_t> memo;
    bool marked = false;
    std::unique_ptr<TextCodec> runs;  // cp1252, for the runs of marked text
};

// CP1252 bytes to UTF-8, appended; the five bytes the page leaves undefined become \xHH escapes,
// and with escaping a backslash becomes \\.
void AppendCp1252(const char* bytes, size_t length, std::string& out, bool escaping = false);
// Whether a character goes into a CP1252 run of marked text when CP1252 holds it: the accented
// Latin letters and ligatures (À-ÿ but × and ÷, Œ œ Š š Ž ž Ÿ ƒ).
bool IsRunLetter(uint32_t codePoint);

// One code point of strict UTF-8 at text[i] (platform::DecodeUtf8), advancing i; false for
// malformed input (overlong forms, surrogates, values past U+10FFFF and cut sequences included).
bool NextCodePoint(const std::string& text, size_t& i, uint32_t& codePoint);
// A UTF-8 path as the UTF-16 the platform's CreateFileW takes; a byte that starts no whole
// character becomes U+FFFD.
std::u16string WidePath(const std::string& path);
