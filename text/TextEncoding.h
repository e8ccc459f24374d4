// Byte-level rules of the program's text: GB2312 Cyrillic letters and plain string copies.
#pragma once

#include <cstdint>

bool IsGbCyrillic(uint8_t lead, uint8_t trail);
void GbCyrillicToCp1251(uint8_t lead, uint8_t trail, uint8_t* output);
void GbTextToCp1251(const char* source, char* destination);
char* DuplicateString(const char* text);  // new[]-allocated copy owned by the caller, or null
