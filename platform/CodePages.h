// The conversions behind MultiByteToWideChar and WideCharToMultiByte for pages 1252 and 936,
// with their replacement rules (see CodePages.cpp). Text normally converts by table; with
// throughIconv it goes through iconv as a whole, which is what the tables are built from and
// must agree with.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Types.h"

namespace platform {

bool DecodeBytes(UINT codePage, const char* source, size_t length, std::u16string& out,
                 bool throughIconv = false);
// Sets usedDefault when a character was replaced by `fallback`; never clears it.
bool EncodeUnits(UINT codePage, const char16_t* source, size_t units, const std::string& fallback,
                 std::string& out, bool& usedDefault, bool throughIconv = false);

}  // namespace platform
