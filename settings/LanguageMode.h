// The integers naming a side's language, read by every layer above the platform.
#pragma once

#include <cstdint>

typedef int32_t LanguageMode;

constexpr LanguageMode kLanguageChinese = 1;       // GB2312/GBK
constexpr LanguageMode kLanguageWestern = 0x1000;  // English or French, CP1252
constexpr LanguageMode kLanguageJapanese = 0x20;   // Shift_JIS codes
constexpr LanguageMode kLanguageKorean = 0x20000;  // EUC-KR codes
constexpr LanguageMode kLanguageRussian = 0x4000;  // GB2312 row 0xA7 Cyrillic letters
