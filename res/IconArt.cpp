// The pictures of the program's icons, one character a pixel (legend in res/Icons.h).
// The two direction icons spell their characters with the 16 x 16 glyphs of the program's own
// glyph fonts, in rows 3 to 18.
#include "res/IconArt.h"

// 146
const char* const kIconKeyboardRaisedArt[32] = {
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggg##############gg#............", "ggg#wwwwwwwwwwww#gg#............",
    "ggg#w#w#w#w#w#ww#gg#............", "ggg#wwwwwwwwwwww#gg#............",
    "ggg#ww#w#w#w#w#w#gg#............", "ggg#wwwwwwwwwwww#gg#............",
    "ggg#www######www#gg#............", "ggg##############gg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "####################............",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 147
const char* const kIconKeyboardPressedArt[32] = {
    "dddddddddddddddddddd............", "dggggggggggggggggggw............",
    "dggggggggggggggggggw............", "dggggggggggggggggggw............",
    "dggggggggggggggggggw............", "dggggggggggggggggggw............",
    "dgg##############ggw............", "dgg#wwwwwwwwwwww#ggw............",
    "dgg#w#w#w#w#w#ww#ggw............", "dgg#wwwwwwwwwwww#ggw............",
    "dgg#ww#w#w#w#w#w#ggw............", "dgg#wwwwwwwwwwww#ggw............",
    "dgg#www######www#ggw............", "dgg##############ggw............",
    "dggggggggggggggggggw............", "dggggggggggggggggggw............",
    "dggggggggggggggggggw............", "dggggggggggggggggggw............",
    "dggggggggggggggggggw............", "dwwwwwwwwwwwwwwwwwww............",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 164
const char* const kIconHelpArt[32] = {
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "gggggggg####ggggggg#............", "ggggggg##gg##gggggg#............",
    "ggggggg##gg##gggggg#............", "ggggggggggg##gggggg#............",
    "gggggggggg##ggggggg#............", "ggggggggg##gggggggg#............",
    "ggggggggg##gggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggg##gggggggg#............", "ggggggggg##gggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "####################............",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 151
const char* const kIconCloseArt[32] = {
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "gggg##gggggggg##ggg#............", "ggggg##gggggg##gggg#............",
    "gggggg##gggg##ggggg#............", "ggggggg##gg##gggggg#............",
    "gggggggg####ggggggg#............", "ggggggggg##gggggggg#............",
    "gggggggg####ggggggg#............", "ggggggg##gg##gggggg#............",
    "gggggg##gggg##ggggg#............", "ggggg##gggggg##gggg#............",
    "gggg##gggggggg##ggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "ggggggggggggggggggg#............",
    "ggggggggggggggggggg#............", "####################............",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 152
const char* const kIconForeignToChineseArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggg#ggggg#ggggggggggggggggggggg",
    "gggg#ggggg#ggggggg#gg########ggg", "###############gggg#gg#ggggg#ggg",
    "gggg#ggggg#gggggggg#gg#ggggg#ggg", "ggggggg#gggggggg#ggggg#ggggg#ggg",
    "ggggggg#ggggggggg#ggggg#ggg#gggg", "ggg#########ggggg#gg#gg#ggg#gggg",
    "ggg#ggg#ggg#gggggggg#gg#ggg#gggg", "ggg#ggg#ggg#ggggggg#gggg#g#ggggg",
    "ggg#ggg#ggg#ggggggg#gggg#g#ggggg", "###############g###gggggg#gggggg",
    "gggggg#g#ggggggggg#gggggg#gggggg", "ggggg#ggg#gggggggg#ggggg#g#ggggg",
    "gggg#ggggg#ggggggg#gggg#ggg#gggg", "gg##ggggggg##ggggg#ggg#ggggg#ggg",
    "##ggggggggggg##ggggg##ggggggg##g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 165
const char* const kIconChineseToForeignArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggg#ggggg#ggggg",
    "gg#gg########ggggggg#ggggg#ggggg", "ggg#gg#ggggg#ggg###############g",
    "ggg#gg#ggggg#ggggggg#ggggg#ggggg", "#ggggg#ggggg#gggggggggg#gggggggg",
    "g#ggggg#ggg#ggggggggggg#gggggggg", "g#gg#gg#ggg#ggggggg#########gggg",
    "gggg#gg#ggg#ggggggg#ggg#ggg#gggg", "ggg#gggg#g#gggggggg#ggg#ggg#gggg",
    "ggg#gggg#g#gggggggg#ggg#ggg#gggg", "###gggggg#gggggg###############g",
    "gg#gggggg#gggggggggggg#g#ggggggg", "gg#ggggg#g#gggggggggg#ggg#gggggg",
    "gg#gggg#ggg#gggggggg#ggggg#ggggg", "gg#ggg#ggggg#ggggg##ggggggg##ggg",
    "gggg##ggggggg##g##ggggggggggg##g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 166: 法汉
const char* const kIconFrenchToChineseArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "ggggggggg#gggggggggggggggggggggg",
    "gg#gggggg#gggggggg#gg########ggg", "ggg#ggggg#ggggggggg#gg#ggggg#ggg",
    "ggg#ggggg#ggggggggg#gg#ggggg#ggg", "#gggg#########gg#ggggg#ggggg#ggg",
    "g#ggggggg#ggggggg#ggggg#ggg#gggg", "g#ggggggg#ggggggg#gg#gg#ggg#gggg",
    "ggg#ggggg#gggggggggg#gg#ggg#gggg", "ggg############gggg#gggg#g#ggggg",
    "gg#gggggg#ggggggggg#gggg#g#ggggg", "###ggggg#ggggggg###gggggg#gggggg",
    "gg#gggg#gggggggggg#gggggg#gggggg", "gg#ggg#gggg#gggggg#ggggg#g#ggggg",
    "gg#gg#gggggg#ggggg#gggg#ggg#gggg", "gg#g##########gggg#ggg#ggggg#ggg",
    "ggggg#ggggggg#gggggg##ggggggg##g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 167: 汉法
const char* const kIconChineseToFrenchArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "ggggggggggggggggggggggggg#gggggg",
    "gg#gg########ggggg#gggggg#gggggg", "ggg#gg#ggggg#gggggg#ggggg#gggggg",
    "ggg#gg#ggggg#gggggg#ggggg#gggggg", "#ggggg#ggggg#ggg#gggg#########gg",
    "g#ggggg#ggg#ggggg#ggggggg#gggggg", "g#gg#gg#ggg#ggggg#ggggggg#gggggg",
    "gggg#gg#ggg#ggggggg#ggggg#gggggg", "ggg#gggg#g#gggggggg############g",
    "ggg#gggg#g#ggggggg#gggggg#gggggg", "###gggggg#gggggg###ggggg#ggggggg",
    "gg#gggggg#gggggggg#gggg#gggggggg", "gg#ggggg#g#ggggggg#ggg#gggg#gggg",
    "gg#gggg#ggg#gggggg#gg#gggggg#ggg", "gg#ggg#ggggg#ggggg#g##########gg",
    "gggg##ggggggg##gggggg#ggggggg#gg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 168: 日汉
const char* const kIconJapaneseToChineseArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "ggg#########gggggg#gg########ggg", "ggg#ggggggg#ggggggg#gg#ggggg#ggg",
    "ggg#ggggggg#ggggggg#gg#ggggg#ggg", "ggg#ggggggg#gggg#ggggg#ggggg#ggg",
    "ggg#ggggggg#ggggg#ggggg#ggg#gggg", "ggg#ggggggg#ggggg#gg#gg#ggg#gggg",
    "ggg#########gggggggg#gg#ggg#gggg", "ggg#ggggggg#ggggggg#gggg#g#ggggg",
    "ggg#ggggggg#ggggggg#gggg#g#ggggg", "ggg#ggggggg#gggg###gggggg#gggggg",
    "ggg#ggggggg#gggggg#gggggg#gggggg", "ggg#ggggggg#gggggg#ggggg#g#ggggg",
    "ggg#ggggggg#gggggg#gggg#ggg#gggg", "ggg#########gggggg#ggg#ggggg#ggg",
    "ggg#ggggggg#gggggggg##ggggggg##g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 169: 汉日
const char* const kIconChineseToJapaneseArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gg#gg########gggggg#########gggg", "ggg#gg#ggggg#gggggg#ggggggg#gggg",
    "ggg#gg#ggggg#gggggg#ggggggg#gggg", "#ggggg#ggggg#gggggg#ggggggg#gggg",
    "g#ggggg#ggg#ggggggg#ggggggg#gggg", "g#gg#gg#ggg#ggggggg#ggggggg#gggg",
    "gggg#gg#ggg#ggggggg#########gggg", "ggg#gggg#g#gggggggg#ggggggg#gggg",
    "ggg#gggg#g#gggggggg#ggggggg#gggg", "###gggggg#ggggggggg#ggggggg#gggg",
    "gg#gggggg#ggggggggg#ggggggg#gggg", "gg#ggggg#g#gggggggg#ggggggg#gggg",
    "gg#gggg#ggg#ggggggg#ggggggg#gggg", "gg#ggg#ggggg#gggggg#########gggg",
    "gggg##ggggggg##gggg#ggggggg#gggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 170: 韩汉
const char* const kIconKoreanToChineseArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "ggg#gggggg#ggggggggggggggggggggg",
    "ggg#gggggg#ggggggg#gg########ggg", "ggg#gggggg#gggggggg#gg#ggggg#ggg",
    "#######g#######gggg#gg#ggggg#ggg", "ggg#gggggg#ggggg#ggggg#ggggg#ggg",
    "g#####gggg#gggggg#ggggg#ggg#gggg", "g#ggg#gg######ggg#gg#gg#ggg#gggg",
    "g#####gggg#ggggggggg#gg#ggg#gggg", "g#ggg#gggg#gggggggg#gggg#g#ggggg",
    "g#####g########gggg#gggg#g#ggggg", "ggg#gggggg#ggg#g###gggggg#gggggg",
    "#######ggg#ggg#ggg#gggggg#gggggg", "ggg#gggggg#g#g#ggg#ggggg#g#ggggg",
    "ggg#gggggg#gg#gggg#gggg#ggg#gggg", "ggg#gggggg#ggggggg#ggg#ggggg#ggg",
    "ggg#gggggg#ggggggggg##ggggggg##g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 171: 汉韩
const char* const kIconChineseToKoreanArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "ggggggggggggggggggg#gggggg#ggggg",
    "gg#gg########gggggg#gggggg#ggggg", "ggg#gg#ggggg#gggggg#gggggg#ggggg",
    "ggg#gg#ggggg#ggg#######g#######g", "#ggggg#ggggg#gggggg#gggggg#ggggg",
    "g#ggggg#ggg#ggggg#####gggg#ggggg", "g#gg#gg#ggg#ggggg#ggg#gg######gg",
    "gggg#gg#ggg#ggggg#####gggg#ggggg", "ggg#gggg#g#gggggg#ggg#gggg#ggggg",
    "ggg#gggg#g#gggggg#####g########g", "###gggggg#ggggggggg#gggggg#ggg#g",
    "gg#gggggg#gggggg#######ggg#ggg#g", "gg#ggggg#g#gggggggg#gggggg#g#g#g",
    "gg#gggg#ggg#ggggggg#gggggg#gg#gg", "gg#ggg#ggggg#gggggg#gggggg#ggggg",
    "gggg##ggggggg##gggg#gggggg#ggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 172: 俄汉
const char* const kIconRussianToChineseArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "ggg#gggggg#g#ggggggggggggggggggg",
    "ggg#ggg##g#gg#gggg#gg########ggg", "ggg#g###gg#gg#ggggg#gg#ggggg#ggg",
    "gg#gggg#gg#gggggggg#gg#ggggg#ggg", "gg#gggg#gg#ggggg#ggggg#ggggg#ggg",
    "g##g###########gg#ggggg#ggg#gggg", "g##gggg#gg#gggggg#gg#gg#ggg#gggg",
    "#g#gggg#gg#gg#gggggg#gg#ggg#gggg", "gg#gggg##g#gg#ggggg#gggg#g#ggggg",
    "gg#ggg##gg#g#gggggg#gggg#g#ggggg", "gg#g##g#gg#g#ggg###gggggg#gggggg",
    "gg#gggg#ggg#gggggg#gggggg#gggggg", "gg#gggg#ggg#gg#ggg#ggggg#g#ggggg",
    "gg#gggg#gg#g#g#ggg#gggg#ggg#gggg", "gg#gg#g#g#ggg##ggg#ggg#ggggg#ggg",
    "gg#ggg#g#ggggg#ggggg##ggggggg##g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 173: 汉俄
const char* const kIconChineseToRussianArt[32] = {
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "ggggggggggggggggggg#gggggg#g#ggg",
    "gg#gg########gggggg#ggg##g#gg#gg", "ggg#gg#ggggg#gggggg#g###gg#gg#gg",
    "ggg#gg#ggggg#ggggg#gggg#gg#ggggg", "#ggggg#ggggg#ggggg#gggg#gg#ggggg",
    "g#ggggg#ggg#ggggg##g###########g", "g#gg#gg#ggg#ggggg##gggg#gg#ggggg",
    "gggg#gg#ggg#gggg#g#gggg#gg#gg#gg", "ggg#gggg#g#ggggggg#gggg##g#gg#gg",
    "ggg#gggg#g#ggggggg#ggg##gg#g#ggg", "###gggggg#gggggggg#g##g#gg#g#ggg",
    "gg#gggggg#gggggggg#gggg#ggg#gggg", "gg#ggggg#g#ggggggg#gggg#ggg#gg#g",
    "gg#gggg#ggg#gggggg#gggg#gg#g#g#g", "gg#ggg#ggggg#ggggg#gg#g#g#ggg##g",
    "gggg##ggggggg##ggg#ggg#g#ggggg#g", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg", "gggggggggggggggggggggggggggggggg",
};

// 132
const char* const kIconPageUpArt[32] = {
    "................................", "................................",
    "......#.........................", ".....###........................",
    "....#####.......................", "...#######......................",
    ".....###........................", ".....###........................",
    ".....###........................", ".....###........................",
    ".....###........................", ".....###........................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 130
const char* const kIconPageDownArt[32] = {
    "................................", "................................",
    ".....###........................", ".....###........................",
    ".....###........................", ".....###........................",
    ".....###........................", ".....###........................",
    "...#######......................", "....#####.......................",
    ".....###........................", "......#.........................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 133
const char* const kIconPageUpPressedArt[32] = {
    "................................", "................................",
    "......w.........................", ".....www........................",
    "....wwwww.......................", "...wwwwwww......................",
    ".....www........................", ".....www........................",
    ".....www........................", ".....www........................",
    ".....www........................", ".....www........................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 131
const char* const kIconPageDownPressedArt[32] = {
    "................................", "................................",
    ".....www........................", ".....www........................",
    ".....www........................", ".....www........................",
    ".....www........................", ".....www........................",
    "...wwwwwww......................", "....wwwww.......................",
    ".....www........................", "......w.........................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 143: a white double chevron pointing left, the toggle while the view is not widened
const char* const kIconViewNarrowArt[32] = {
    "................................", "................................",
    "................................", ".......ww...ww..................",
    "......ww...ww...................", ".....ww...ww....................",
    "....ww...ww.....................", "...ww...ww......................",
    "...ww...ww......................", "....ww...ww.....................",
    ".....ww...ww....................", "......ww...ww...................",
    ".......ww...ww..................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 137: a white double chevron pointing right, the toggle while the view is widened
const char* const kIconViewWideArt[32] = {
    "................................", "................................",
    "................................", "...ww...ww......................",
    "....ww...ww.....................", ".....ww...ww....................",
    "......ww...ww...................", ".......ww...ww..................",
    ".......ww...ww..................", "......ww...ww...................",
    ".....ww...ww....................", "....ww...ww.....................",
    "...ww...ww......................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 145
const char* const kIconPreviousArt[32] = {
    "................................", "................................",
    "..wwwwwwwwwwww..................", "..w..........w..................",
    "..w......w...w..................", "..w.....ww...w..................",
    "..w....www...w..................", "..w...wwww...w..................",
    "..w...wwww...w..................", "..w....www...w..................",
    "..w.....ww...w..................", "..w......w...w..................",
    "..w..........w..................", "..wwwwwwwwwwww..................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 144
const char* const kIconNextArt[32] = {
    "................................", "................................",
    "..wwwwwwwwwwww..................", "..w..........w..................",
    "..w...w......w..................", "..w...ww.....w..................",
    "..w...www....w..................", "..w...wwww...w..................",
    "..w...wwww...w..................", "..w...www....w..................",
    "..w...ww.....w..................", "..w...w......w..................",
    "..w..........w..................", "..wwwwwwwwwwww..................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 161
const char* const kIconPreviousPressedArt[32] = {
    "................................", "................................",
    "..############..................", "..#..........#..................",
    "..#......#...#..................", "..#.....##...#..................",
    "..#....###...#..................", "..#...####...#..................",
    "..#...####...#..................", "..#....###...#..................",
    "..#.....##...#..................", "..#......#...#..................",
    "..#..........#..................", "..############..................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 162
const char* const kIconNextPressedArt[32] = {
    "................................", "................................",
    "..############..................", "..#..........#..................",
    "..#...#......#..................", "..#...##.....#..................",
    "..#...###....#..................", "..#...####...#..................",
    "..#...####...#..................", "..#...###....#..................",
    "..#...##.....#..................", "..#...#......#..................",
    "..#..........#..................", "..############..................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// KB_KEY0
const char* const kKey0Art[32] = {
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "....#...........................", "...##...........................",
    "..##############................", "..##############................",
    "...##...........................", "....#...........................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// KB_KEY1
const char* const kKey1Art[32] = {
    "................................", "................................",
    "................................", "................................",
    "..........................##....", "..........................##....",
    "..........................##....", "..........................##....",
    "......##..................##....", ".....###..................##....",
    "....########################....", "....########################....",
    ".....###........................", "......##........................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// KB_KEY2
const char* const kKey2Art[32] = {
    "................................", "................................",
    "................................", "................................",
    "...............#................", "..............#.#...............",
    ".............#...#..............", "............###.###.............",
    "..............#.#...............", "..............#.#...............",
    "..............#.#...............", "..............#.#...............",
    "..............#.#...............", "..............###...............",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// KB_KEY3
const char* const kKey3Art[32] = {
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// 107
const char* const kIconAppArt[32] = {
    "................................", "................................",
    ".....####################.......", ".....##bbbbbbbbbbbbbbbbb#.......",
    ".....##bbbbbbbbbbbbbbbbb#w#.....", ".....##bbbbbbbbbbbbbbbbb#w#.....",
    ".....##bbbbyybbbbbbbbbbb#w#.....", ".....##bbbybbybbbbbbbbbb#w#.....",
    ".....##bbybbbbybbbbbbbbb#w#.....", ".....##bbyyyyyybbbbbbbbb#w#.....",
    ".....##bbybbbbybbbbbbbbb#w#.....", ".....##bbybbbbybbbbbbbbb#w#.....",
    ".....##bbbbbbbbbbbbbbbbb#w#.....", ".....##bbbbbbbbbbbbbbbbb#w#.....",
    ".....##bbbbbbbbbbbbbbbbb#w#.....", ".....##bbbbbbbbbyyyyybbb#w#.....",
    ".....##bbbbbbbbbbbybbbbb#w#.....", ".....##bbbbbbbbbyyyyybbb#w#.....",
    ".....##bbbbbbbbbybybybbb#w#.....", ".....##bbbbbbbbbyyyyybbb#w#.....",
    ".....##bbbbbbbbbbbybbbbb#w#.....", ".....##bbbbbbbbbbbbbbbbb#w#.....",
    ".....##bbbbbbbbbbbbbbbbb#w#.....", ".....##bbbbbbbbbbbbbbbbb#w#.....",
    ".....##bbyyyyyyyyyyyybbb#w#.....", ".....##bbbbbbbbbbbbbbbbb#w#.....",
    ".....##bbbbbbbbbbbbbbbbb#w#.....", ".....####################w#.....",
    "......#wwwwwwwwwwwwwwwwwwww.....", "......#####################.....",
    "................................", "................................",
};
