// The pixel art of every icon, 32 rows of 32 characters each.
#pragma once

extern const char* const kIconKeyboardRaisedArt[32];
extern const char* const kIconKeyboardPressedArt[32];
extern const char* const kIconHelpArt[32];
extern const char* const kIconCloseArt[32];
extern const char* const kIconForeignToChineseArt[32];
extern const char* const kIconChineseToForeignArt[32];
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
extern const char* const kKey0Art[32];
extern const char* const kKey1Art[32];
extern const char* const kKey2Art[32];
extern const char* const kKey3Art[32];
extern const char* const kIconAppArt[32];
