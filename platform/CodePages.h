// Code pages 1252, 936 (GBK) and CP_ACP (= 936): the Win32-style calls, and the conversions
// behind them with their replacement rules (see CodePages.cpp). Part of the platform's base.
// Text normally converts by table; with throughIconv it goes through iconv as a whole, which is
// what the tables are built from and must agree with.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Types.h"

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, LPWSTR dest,
                        int destUnits);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceUnits, char* dest,
                        int destBytes, LPCSTR defaultChar, BOOL* usedDefault);

namespace platform {

bool DecodeBytes(UINT codePage, const char* source, size_t length, std::u16string& out,
                 bool throughIconv = false);
// Sets usedDefault when a character was replaced by `fallback`; never clears it.
bool EncodeUnits(UINT codePage, const char16_t* source, size_t units, const std::string& fallback,
                 std::string& out, bool& usedDefault, bool throughIconv = false);

}  // namespace platform
