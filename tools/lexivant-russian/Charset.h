// Text between character sets through iconv.
#pragma once

#include <string>

// Converts all of `in`; false when iconv refuses a byte or a character.
bool ConvertText(const std::string& in, const char* from, const char* to, std::string* out);
