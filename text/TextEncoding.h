// Byte-level rules of the program's text: GB2312 Cyrillic letters and plain string copies.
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
