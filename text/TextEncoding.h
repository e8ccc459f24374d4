// Byte-level rules of the program's text: GB2312 Cyrillic letters, the letters of GB2312 rows
// 6-8, the marked CP1252 runs of dictionary bodies, and plain string copies.
#pragma once

#include <cstdint>

bool IsGbCyrillic(uint8_t lead, uint8_t trail);
void GbCyrillicToCp1251(uint8_t lead, uint8_t trail, uint8_t* output);
void GbTextToCp1251(const char* source, char* destination);
char* DuplicateString(const char* text);
// Bytes of the longest prefix of the text's first `length` bytes that holds at most `limit` bytes
// and ends on a character boundary. In two-byte text a byte of 0x80 or above starts a character
// of two bytes (one alone at the very end is a character by itself); otherwise every byte is one.
int WholeCharacterPrefix(const char* text, int length, int limit,
                         bool twoByteText);  // new[]-allocated copy owned by the caller, or null

// Letters among the two-byte codes: the Greek letters of row 6 (0xA6A1-0xA6B8, 0xA6C1-0xA6D8),
// the Cyrillic letters of row 7 (0xA7A1-0xA7C1, 0xA7D1-0xA7F1) and the Latin letters of row 8 with
// GBK's six additions (0xA8A1-0xA8C0: the tone-marked pinyin vowels, ü, ê, ɑ, ḿ, ń, ň, ǹ, ɡ).
// They are drawn as letters, as narrow as Latin ones; the rest of those rows (bopomofo, GBK's
// vertical forms and signs) stays wide.
bool IsGbLetter(uint8_t lead, uint8_t trail);

// Marked bodies. In a dictionary whose signature carries the marker " mark" (a word of its own),
// a body is GBK text in which runs of CP1252 characters stand between kRunOpen and kRunClose:
// inside a run every byte is one CP1252 character; a run also ends at a line mark (0x05), a line
// break (0x0A) or the end of the body. Outside a run every byte of 0x80 or above starts a GBK
// pair. The writer puts the accented Latin letters in runs (café, œuf, théâtre); the bytes of
// the marks are no byte a record uses otherwise. Bodies of files without the marker are read by
// the older rule that tells CP1252 from GBK by the byte after a high byte.
constexpr char kRunOpen = 0x0E;
constexpr char kRunClose = 0x0F;
constexpr char kMarkedBodiesMarker[] = " mark";
bool SignatureMarksBodies(const char* signature);
