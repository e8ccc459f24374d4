/*
 * Turns the text pictures into colour and mask arrays and hands them to the platform's registry.
 * RegisterIcons walks two tables, one keyed by number and one by position, and passes each picture
 * through IconFromArt. The tables hold only pointers to the art; the pixels are built afresh on
 * each call.
 */
#include "res/Icons.h"

#include <cstring>

#include "res/IconArt.h"
#include "res/ResourceIds.h"

platform::IconImage IconFromArt(const char* const* rows, int rowCount) {
    platform::IconImage image;
    image.height = rowCount;
    // The first row sets the width for all. With no rows the width is 0 and rows[0] is not
    // touched, so the image comes out empty.
    image.width = rowCount > 0 ? static_cast<int>(std::strlen(rows[0])) : 0;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    image.mask.assign(image.pixels.size(), 0);
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Row by row from the top: at width 32, x = 5 in row 2 lands at 2 * 32 + 5 = 69.
            const size_t at = static_cast<size_t>(y) * image.width + x;
            uint32_t colour = 0;
            bool opaque = true;
            switch (rows[y][x]) {
                case '#':
                    // Black has the same value as the colour left in a transparent pixel; only the
                    // mask tells them apart.
                    colour = 0x000000;
                    break;
                case 'w':
                    colour = 0xFFFFFF;
                    break;
                case 'g':
                    colour = 0xC0C0C0;
                    break;
                case 'd':
                    colour = 0x808080;
                    break;
                case 'b':
                    // Colours are 0xRRGGBB, so blue sits in the low byte.
                    colour = 0x0000C0;
                    break;
                case 'r':
                    colour = 0xC00000;
                    break;
                case 'y':
                    colour = 0xFFFF00;
                    break;
                // Not only '.': a mistyped character also becomes a transparent pixel.
                default:
                    opaque = false;
                    break;
            }
            image.pixels[at] = colour;
            image.mask[at] = opaque ? 1 : 0;
        }
    }
    return image;
}

namespace {

struct NumberedIcon {
    unsigned id;
    const char* const* art;
};

const NumberedIcon kNumberedIcons[] = {
    {kIdAppIcon, kIconAppArt},
    {kIconPageDown, kIconPageDownArt},
    {kIconPageDownPressed, kIconPageDownPressedArt},
    {kIconPageUp, kIconPageUpArt},
    {kIconPageUpPressed, kIconPageUpPressedArt},
    {kIconViewWide, kIconViewWideArt},
    {kIconViewNarrow, kIconViewNarrowArt},
    {kIconNext, kIconNextArt},
    {kIconPrevious, kIconPreviousArt},
    {kIconKeyboardRaised, kIconKeyboardRaisedArt},
    {kIconKeyboardPressed, kIconKeyboardPressedArt},
    {kIconClose, kIconCloseArt},
    {kIconForeignToChinese, kIconForeignToChineseArt},
    {kIconPreviousPressed, kIconPreviousPressedArt},
    {kIconNextPressed, kIconNextPressedArt},
    {kIconHelp, kIconHelpArt},
    {kIconChineseToForeign, kIconChineseToForeignArt},
    {kIconFrenchToChinese, kIconFrenchToChineseArt},
    {kIconChineseToFrench, kIconChineseToFrenchArt},
    {kIconJapaneseToChinese, kIconJapaneseToChineseArt},
    {kIconChineseToJapanese, kIconChineseToJapaneseArt},
    {kIconKoreanToChinese, kIconKoreanToChineseArt},
    {kIconChineseToKorean, kIconChineseToKoreanArt},
    {kIconRussianToChinese, kIconRussianToChineseArt},
    {kIconChineseToRussian, kIconChineseToRussianArt},
};

// The order matters: the index becomes the last digit of the registered name.
const char* const* const kKeyIcons[4] = {kKey0Art, kKey1Art, kKey2Art, kKey3Art};

}  // namespace

void RegisterIcons() {
    for (const NumberedIcon& icon : kNumberedIcons) {
        // The table keeps a bare pointer, which has lost the array's length, so the row count is
        // given here.
        platform::RegisterIcon(icon.id, IconFromArt(icon.art, 32));
    }
    for (int i = 0; i < 4; ++i) {
        std::u16string name = u"KB_KEY";
        // For i = 2 this appends '2', giving "KB_KEY2"; a single digit is enough for four icons.
        name += static_cast<char16_t>(u'0' + i);
        platform::RegisterIcon(name, IconFromArt(kKeyIcons[i], 32));
    }
}
