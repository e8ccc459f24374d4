// Identifiers of the program's resources, shared by res/ and the code that loads them.
#pragma once

constexpr unsigned kIdMenu = 102;       // menu and menu bar
constexpr unsigned kIdTitle = 103;      // string: the main window's title; dialog: About box
constexpr unsigned kIdMenuLabel = 104;  // string: the menu-bar button's label
constexpr unsigned kIdAppIcon = 107;
constexpr unsigned kIdClassName = 109;  // string: the window class; accelerator table

// Pane icons.
constexpr unsigned kIconPageDown = 130;
constexpr unsigned kIconPageDownPressed = 131;
constexpr unsigned kIconPageUp = 132;
constexpr unsigned kIconPageUpPressed = 133;
constexpr unsigned kIconViewWide = 137;
constexpr unsigned kIconViewNarrow = 143;
constexpr unsigned kIconNext = 144;
constexpr unsigned kIconPrevious = 145;
constexpr unsigned kIconKeyboardRaised = 146;
constexpr unsigned kIconKeyboardPressed = 147;
constexpr unsigned kIconClose = 151;
constexpr unsigned kIconForeignToChinese = 152;
constexpr unsigned kIconPreviousPressed = 161;
constexpr unsigned kIconNextPressed = 162;
constexpr unsigned kIconHelp = 164;
constexpr unsigned kIconChineseToForeign = 165;  // 汉英; 152 is 英汉
// The direction icons of the other pairs, foreign to Chinese then back.
constexpr unsigned kIconFrenchToChinese = 166;
constexpr unsigned kIconChineseToFrench = 167;
constexpr unsigned kIconJapaneseToChinese = 168;
constexpr unsigned kIconChineseToJapanese = 169;
constexpr unsigned kIconKoreanToChinese = 170;
constexpr unsigned kIconChineseToKorean = 171;
constexpr unsigned kIconRussianToChinese = 172;
constexpr unsigned kIconChineseToRussian = 173;
