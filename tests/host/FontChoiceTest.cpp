// The program's fonts choose their faces when first used. Whatever order they are created and
// used in, each chain must be the one fontconfig sorts for the font's own pattern.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FontEngine.h"

namespace {

struct ProgramFont {
    const char16_t* face;
    LONG height;
    BYTE charSet;
    const char* language;  // what the character set asks fontconfig for
    bool bold;
};

// The program's own fonts: the system font, the list and entry fonts, a bold title.
const ProgramFont kFonts[] = {
    {u"sans-serif", -12, ANSI_CHARSET, nullptr, false},
    {u"Courier New", 16, RUSSIAN_CHARSET, "ru", false},
    {u"\u5b8b\u4f53", 12, GB2312_CHARSET, "zh-cn", false},
    {u"Tahoma", 13, ANSI_CHARSET, nullptr, true},
};

// Fontconfig's sorted, trimmed matches for the font, asked directly.
std::vector<std::string> ReferenceChain(const ProgramFont& f, const std::string& family) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (f.language) FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(f.language));
    FcPatternAddInteger(p, FC_WEIGHT, f.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddDouble(p, FC_PIXEL_SIZE, f.height < 0 ? -f.height : f.height / 1.2);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
    std::vector<std::string> files;
    for (int i = 0; set && i < set->nfont && files.size() < 24; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.push_back(reinterpret_cast<const char*>(file));
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(p);
    return files;
}

TEST(FontChoiceTest, DeferredChainsAreFontconfigsSortedMatchesInAnyOrderOfUse) {
    std::vector<std::shared_ptr<platform::FontInstance>> fonts;
    std::vector<std::string> families;
    for (const ProgramFont& f : kFonts) {
        LOGFONTW lf{};
        lf.lfHeight = f.height;
        lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = f.charSet;
        std::u16string name = f.face;
        std::copy(name.begin(), name.end(), lf.lfFaceName);
        fonts.push_back(platform::FontEngine::Get().Resolve(lf));
        std::string utf8;
        for (char16_t c : name) {
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else {  // the Han face name: three bytes each
                utf8 += static_cast<char>(0xE0 | (c >> 12));
                utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        families.push_back(utf8);
    }
    // Used last to first, the reverse of their creation.
    for (size_t i = fonts.size(); i-- > 0;) {
        const std::vector<std::string> chain = fonts[i]->FaceFiles();
        ASSERT_FALSE(chain.empty()) << families[i];
        EXPECT_EQ(chain, ReferenceChain(kFonts[i], families[i])) << families[i];
        EXPECT_EQ(fonts[i]->PrimaryFile(), chain.front());
        EXPECT_GT(fonts[i]->Height(), 0) << families[i];
    }
    // The Han font's primary face covers Han characters and the Russian font Cyrillic ones, as
    // the panes expect of them.
    EXPECT_GT(fonts[2]->Advance(U'\u6c49'), 0);
    EXPECT_GT(fonts[1]->Advance(U'\u0436'), 0);
}

}  // namespace
