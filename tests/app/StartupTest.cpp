// Language profiles, the keyboard layout, the program directory and start-up steps 3 to 8 on
// small device folders made here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "dict/DictFile.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "platform/Host.h"
#include "platform/ProgramDirectory.h"
#include "russian/WordRuleDict.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DeviceFolder.h"

using testing_support::DeviceFolder;

namespace {

// The signature is searched for a profile's text, so a case may carry other characters before or
// after it.
struct ProfileCase {
    const char* signature;
    const char* language;  // null: no profile
};

// The signature "TAVIRONEC-Lexivant TAVIRONFC-Lexivant" must give French although the English text
// comes first in it, because the search walks the profile table and stops at the first entry found
// anywhere in the string. Reordering the table would change these results.
TEST(FindLanguageProfile, FirstProfileInTableOrderWhoseTextTheSignatureContains) {
    const ProfileCase cases[] = {
        {"TAVIRONFC-Lexivant", "French"},
        {"Pocket TAVIRONEC-Lexivant v2", "English"},
        {"TAVIRONJC-Lexivant", "Japanese"},
        {"TAVIRONKC-Lexivant", "Korean"},
        {"..TAVIRONRC-Lexivant..", "Russian"},
        // Table order decides, not the position in the signature.
        {"TAVIRONEC-Lexivant TAVIRONFC-Lexivant", "French"},
        {"TAVIRONRC-Lexivant+TAVIRONKC-Lexivant", "Korean"},
        {"TAVIRONRC-LexivantTAVIRONEC-Lexivant", "English"},
        // Case matters and the whole text must be there.
        {"taVIRONEC-Lexivant", nullptr},
        {"TAVIRONEC-lexivant", nullptr},
        {"TAVIRONEC-Lexivan", nullptr},
        {"TAVIRONXC-Lexivant", nullptr},
        {"", nullptr},
    };
    for (const ProfileCase& c : cases) {
        const LanguageProfile* profile = FindLanguageProfile(c.signature);
        if (c.language == nullptr) {
            EXPECT_EQ(profile, nullptr) << c.signature;
        } else {
            // An assertion that stops the test, since the next line reads through the pointer.
            ASSERT_NE(profile, nullptr) << c.signature;
            EXPECT_STREQ(profile->language, c.language) << c.signature;
        }
    }
    // A null signature must give no profile, just as the empty one does.
    EXPECT_EQ(FindLanguageProfile(nullptr), nullptr);
}

TEST(FindLanguageProfile, EachProfileNamesItsFilesAndMode) {
    struct Expected {
        const char* signature;
        std::u16string layout;
        // Empty here stands for a null imeFile in the profile.
        std::u16string ime;
        bool russian;
        LanguageMode mode;
    };
    const Expected table[] = {
        {"TAVIRONFC-Lexivant", u"French.kbd", u"", false, 0x1000},
        {"TAVIRONEC-Lexivant", u"English.kbd", u"", false, 0x1000},
        {"TAVIRONJC-Lexivant", u"japanese.kbd", u"japanese.ime", false, 0x20},
        {"TAVIRONKC-Lexivant", u"korean.kbd", u"korean.ime", false, 0x20000},
        {"TAVIRONRC-Lexivant", u"russian.kbd", u"", true, 0x4000},
    };
    for (const Expected& e : table) {
        const LanguageProfile* profile = FindLanguageProfile(e.signature);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(std::u16string(profile->layoutFile), e.layout);
        // A null imeFile is turned into an empty string first, because a string cannot be built
        // from a null pointer.
        EXPECT_EQ(profile->imeFile ? std::u16string(profile->imeFile) : u"", e.ime);
        EXPECT_EQ(profile->russianTables, e.russian);
        EXPECT_EQ(profile->mode, e.mode);
    }
}

// Pins the loader's contract with its caller: it copies at most the given number of bytes, adds no
// terminator, and returns false with the buffer untouched when the file is missing or empty. A
// caller that wants a terminated string must clear a buffer one byte larger than the limit
// beforehand.
TEST(LoadKeyboardLayout, ReadsAtMostTheLimitAndNeedsOneByte) {
    DeviceFolder folder;
    std::string long_layout;
    for (int i = 0; i < 600; ++i) long_layout += static_cast<char>('A' + i % 26);
    folder.Write("long.kbd", long_layout);
    folder.Write("short.kbd", "|0ab");
    folder.Write("empty.kbd", "");

    // One byte more than the limit of 512, zeroed, so that an 88th or later surplus byte of the
    // 600-byte file landing at index 512 would show.
    char buffer[513] = {};
    EXPECT_TRUE(
        LoadKeyboardLayout(testing_support::Utf16(folder.File("long.kbd")).c_str(), buffer, 512));
    EXPECT_EQ(std::string(buffer, 512), long_layout.substr(0, 512));
    EXPECT_EQ(buffer[512], 0);

    char marked[16];
    std::memset(marked, '#', sizeof marked);
    EXPECT_TRUE(
        LoadKeyboardLayout(testing_support::Utf16(folder.File("short.kbd")).c_str(), marked, 15));
    // The file has four bytes, so the two '#' after them show that neither a terminator nor
    // padding was written.
    EXPECT_EQ(std::string(marked, 6), "|0ab##");

    std::memset(marked, '#', sizeof marked);
    EXPECT_FALSE(
        LoadKeyboardLayout(testing_support::Utf16(folder.File("empty.kbd")).c_str(), marked, 15));
    EXPECT_FALSE(
        LoadKeyboardLayout(testing_support::Utf16(folder.File("absent.kbd")).c_str(), marked, 15));
    // One check covers both failing calls: the mark bytes set before them must all still be there.
    EXPECT_EQ(std::string(marked, 16), std::string(16, '#'));
}

class ProgramDirectoryTest : public testing_support::FreshProgram {};

// The module path is given with forward slashes and the directory comes back with backslashes, the
// last one kept. For "/Lexivant.exe" the only backslash is at index 0, yet the result is still
// that single backslash and not an empty string.
TEST_F(ProgramDirectoryTest, CutsAfterTheLastBackslashFromTheSecondCharacterOn) {
    const std::string longName(400, 'n');
    struct Case {
        std::string modulePath;
        std::u16string directory;
    } cases[] = {
        {"/device/english/Lexivant.exe", u"\\device\\english\\"},
        {"/Lexivant.exe", u"\\"},  // the backslash at index 0 is never searched
        {"/d/" + longName, u"\\d\\"},
        // A path longer than the first buffer (292 units) is read whole, never cut.
        {"/" + longName + "/x.exe",
         u"\\" + std::u16string(longName.begin(), longName.end()) + u"\\"},
    };
    for (const Case& c : cases) {
        platform::SetModulePath(c.modulePath);
        EXPECT_EQ(platform::ProgramDirectory(), c.directory) << c.modulePath;
    }
}

// Start-up steps 3 to 8 on folders holding only what each case needs.
class LoadProgramDataTest : public testing_support::FreshProgram {
protected:
    // Only the main dictionary carries the signature under test. The reverse one gets a text that
    // matches no profile, so a pair that is recognised must have been recognised from the main
    // file.
    void WriteDictionaries(const std::string& signature) {
        folder.WriteDictionary("Lexivant.dic", signature,
                               {{"apple", "\xC6\xBB\xB9\xFB"}, {"book", "\xCA\xE9"}});
        folder.WriteDictionary("CnLexivant.dic", "reverse", {{"\xCA\xE9", "book"}});
    }
    // The module path has to be set first, as the data files are looked for in its directory.
    // Everything a case needs must be in the folder before this call.
    bool Run() {
        platform::SetModulePath(folder.ModulePath());
        return LoadProgramData();
    }
    // Joins the messages shown so far, one "caption: text" line each, so one comparison checks
    // their number, order and wording; an empty result means none appeared. Each UTF-16 unit is
    // narrowed to one char, which keeps ASCII text only.
    static std::string Messages() {
        std::string all;
        for (const auto& m : platform::MessagesShown()) {
            all += std::string(m.caption.begin(), m.caption.end()) + ": " +
                   std::string(m.text.begin(), m.text.end()) + "\n";
        }
        return all;
    }
    DeviceFolder folder;
};

TEST_F(LoadProgramDataTest, EnglishProfileSetsTheLanguagesAndReadsTheFirst512LayoutBytes) {
    WriteDictionaries("Lexivant TAVIRONEC-Lexivant 1.0");
    std::string layout(600, 'k');
    // Marks the last byte that should be read: index 511 is 'z', while its neighbours and the
    // bytes past the limit are 'k'.
    layout[511] = 'z';
    folder.Write("English.kbd", layout);
    folder.Write("French.kbd", std::string(600, 'f'));

    ASSERT_TRUE(Run());
    EXPECT_TRUE(AppGlobals::mainDictionary.IsOpen());
    EXPECT_TRUE(AppGlobals::reverseDictionary.IsOpen());
    EXPECT_FALSE(AppGlobals::imeDictionary.IsOpen());
    // The four languages on the foreign side take the profile's mode, while the target and view
    // languages are 1.
    EXPECT_EQ(AppGlobals::sourceLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::inputLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::listLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::textLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::targetLanguage, 1);
    EXPECT_EQ(AppGlobals::viewLanguage, 1);
    EXPECT_EQ(std::string(AppGlobals::keyboardLayout, 512), layout.substr(0, 512));
    EXPECT_EQ(AppGlobals::keyboardLayout[512], 0);
    EXPECT_EQ(Messages(), "");
}

// Each pair is named as itself: the window title, the direction icons and the empty view's
// banner come from its profile.
TEST_F(LoadProgramDataTest, EachPairIsNamedAsItself) {
    const struct {
        const char* signature;
        char16_t character;  // the pair's own character in the title: 英, 法, 日, 韩, 俄
        const char* gb;      // the same in GB2312, in the banner
        // Compared below with foreignIconId and chineseIconId, in that order.
        unsigned toChinese, fromChinese;
    } pairs[] = {
        {"TAVIRONEC-Lexivant", u'英', "\xd3\xa2", 152, 165},
        {"TAVIRONFC-Lexivant", u'法', "\xb7\xa8", 166, 167},
        {"TAVIRONJC-Lexivant", u'日', "\xc8\xd5", 168, 169},
        {"TAVIRONKC-Lexivant", u'韩', "\xba\xab", 170, 171},
        {"TAVIRONRC-Lexivant", u'俄', "\xb6\xed", 172, 173},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.signature);
        // All five pairs run inside one test and AppGlobals is shared between them, so each needs
        // a fresh start, or it could pass on what the previous pair left behind. The folder is
        // reused and its dictionaries are written again.
        StartFreshProgram();
        WriteDictionaries(std::string("Lexivant ") + pair.signature + " 1.0");
        ASSERT_TRUE(Run());
        ASSERT_NE(AppGlobals::title, nullptr);
        const std::u16string title = AppGlobals::title;
        // The pair's character must stand directly before 汉, as in 英汉, so finding either one alone
        // is not enough.
        EXPECT_NE(title.find(std::u16string{pair.character, u'汉'}), std::u16string::npos);
        EXPECT_EQ(AppGlobals::inputLine.foreignIconId, pair.toChinese);
        EXPECT_EQ(AppGlobals::inputLine.chineseIconId, pair.fromChinese);
        const std::string banner = AppGlobals::entryView.banner;
        // The bytes BA BA are 汉 in GB2312, so for English the banner must contain D3 A2 BA BA.
        EXPECT_NE(banner.find(std::string(pair.gb) + "\xba\xba"), std::string::npos) << "X汉";
        EXPECT_EQ(banner.find("example"), std::string::npos) << "no placeholder address";
    }
}

TEST_F(LoadProgramDataTest, KoreanProfileOpensItsInputMethodTable) {
    WriteDictionaries("TAVIRONKC-Lexivant");
    folder.Write("korean.kbd", "|0");
    folder.WriteDictionary("korean.ime", "ime", {{"ga", "\xB0\xA1"}});

    ASSERT_TRUE(Run());
    EXPECT_TRUE(AppGlobals::imeDictionary.IsOpen());
    EXPECT_EQ(AppGlobals::sourceLanguage, 0x20000);
    EXPECT_EQ(AppGlobals::textLanguage, 0x20000);
    EXPECT_EQ(AppGlobals::targetLanguage, 1);
    // The file holds just two bytes and the loader adds no terminator, so this equality also
    // relies on the global buffer being zero after them.
    EXPECT_STREQ(AppGlobals::keyboardLayout, "|0");
    EXPECT_EQ(Messages(), "");
}

// The folder has no japanese.kbd either, yet the single expected line names only the input method
// table: a missing layout is passed over silently, and neither absence makes start-up fail.
TEST_F(LoadProgramDataTest, MissingInputMethodTableWarnsOnceAndStartUpGoesOn) {
    WriteDictionaries("TAVIRONJC-Lexivant");
    ASSERT_TRUE(Run());
    EXPECT_FALSE(AppGlobals::imeDictionary.IsOpen());
    EXPECT_EQ(AppGlobals::sourceLanguage, 0x20);
    EXPECT_EQ(Messages(), "Lexivant Warning: Can't open japanese.ime.\n");
}

// Of the Russian profile's own files only rus_wrul.dic is written; russian.kbd is absent too, and
// no message may appear.
TEST_F(LoadProgramDataTest, RussianProfileOpensTheWordRulesAndIsSilentAboutMissingTables) {
    WriteDictionaries("TAVIRONRC-Lexivant");
    folder.WriteDictionary("rus_wrul.dic", "rules", {{"a", "b"}});
    ASSERT_TRUE(Run());
    EXPECT_EQ(AppGlobals::sourceLanguage, 0x4000);
    EXPECT_TRUE(AppGlobals::wordRuleDict.dictionary.IsOpen());
    EXPECT_FALSE(AppGlobals::imeDictionary.IsOpen());
    EXPECT_EQ(Messages(), "");
}

TEST_F(LoadProgramDataTest, UnknownSignatureKeepsTheWesternDefaultsAndLoadsNoLayout) {
    // The profile text starts inside the 64-byte field but does not fit in it.
    WriteDictionaries(std::string(50, 'x') + "TAVIRONFC-Lexivant");
    // These files exist so that a wrongly chosen profile would show. The default language 0x1000
    // is also the English profile's mode, so the languages alone could not tell the two apart; the
    // layout buffer staying all zero does. The 18-character profile text starts at offset 50 and
    // would end at 68, past the 64-byte field.
    folder.Write("French.kbd", "French layout");
    folder.Write("English.kbd", "English layout");
    folder.WriteDictionary("japanese.ime", "ime", {{"ka", "k"}});

    ASSERT_TRUE(Run());
    EXPECT_EQ(AppGlobals::sourceLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::targetLanguage, 1);
    EXPECT_EQ(AppGlobals::inputLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::viewLanguage, 1);
    EXPECT_EQ(std::string(AppGlobals::keyboardLayout, 513), std::string(513, '\0'));
    EXPECT_FALSE(AppGlobals::imeDictionary.IsOpen());
    EXPECT_EQ(Messages(), "");
}

TEST_F(LoadProgramDataTest, MissingMainDictionaryStopsBeforeTheReverseOne) {
    // The reverse dictionary is present and could be opened, so finding it closed afterwards
    // proves that start-up stopped at the main one.
    folder.WriteDictionary("CnLexivant.dic", "reverse", {{"\xCA\xE9", "book"}});
    folder.Write("English.kbd", "layout");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Messages(), "Lexivant Error: Can't open Lexivant.dic in " + folder.path() + "/\n");
    EXPECT_FALSE(AppGlobals::reverseDictionary.IsOpen());
    EXPECT_EQ(AppGlobals::keyboardLayout[0], 0);
}

TEST_F(LoadProgramDataTest, MissingReverseDictionaryStopsBeforeTheProfile) {
    // The signature selects Japanese, whose mode is 0x20. Seeing 0x1000 and an empty layout after
    // the failure shows that the profile was not applied, although its layout file is there.
    folder.WriteDictionary("Lexivant.dic", "TAVIRONJC-Lexivant", {{"a", "b"}});
    folder.Write("japanese.kbd", "layout");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Messages(), "Lexivant Error: Can't open CnLexivant.dic in " + folder.path() + "/\n");
    EXPECT_EQ(AppGlobals::sourceLanguage, 0x1000);
    EXPECT_EQ(AppGlobals::keyboardLayout[0], 0);
}

}  // namespace
