// The pixel art of every icon, 32 rows of 32 characters each.
#pragma once

// Rows of text that IconFromArt turns into pixels, one string a row. RegisterIcons passes each
// array with a fixed row count of 32, so an array must keep all its rows. The width comes from the
// first row, and the other rows are read to that same width, so none may be shorter. A new picture
// also needs an entry in the tables of Icons.cpp to be registered.
extern const char* const kIconKeyboardRaisedArt[32];
extern const char* const kIconKeyboardPressedArt[32];
extern const char* const kIconHelpArt[32];
extern const char* const kIconCloseArt[32];
extern const char* const kIconForeignToChineseArt[32];
extern const char* const kIconChineseToForeignArt[32];
// The direction icons of the other pairs: 法汉/汉法, 日汉/汉日, 韩汉/汉韩, 俄汉/汉俄.
extern const char* const kIconFrenchToChineseArt[32];
extern const char* const kIconChineseToFrenchArt[32];
extern const char* const kIconJapaneseToChineseArt[32];
extern const char* const kIconChineseToJapaneseArt[32];
extern const char* const kIconKoreanToChineseArt[32];
extern const char* const kIconChineseToKoreanArt[32];
extern const char* const kIconRussianToChineseArt[32];
extern const char* const kIconChineseToRussianArt[32];
extern const char* const kIconPageUpArt[32];
extern const char* const kIconPageDownArt[32];
extern const char* const kIconPageUpPressedArt[32];
extern const char* const kIconPageDownPressedArt[32];
extern const char* const kIconViewNarrowArt[32];
extern const char* const kIconViewWideArt[32];
extern const char* const kIconPreviousArt[32];
extern const char* const kIconNextArt[32];
extern const char* const kIconPreviousPressedArt[32];
extern const char* const kIconNextPressedArt[32];
// These four are registered by name, not by number: their position in kKeyIcons supplies the
// digit.
extern const char* const kKey0Art[32];
extern const char* const kKey1Art[32];
extern const char* const kKey2Art[32];
extern const char* const kKey3Art[32];
extern const char* const kIconAppArt[32];
