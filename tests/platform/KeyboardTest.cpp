/*
 * Checks the key table in both directions. The first test walks platform::Keys() and looks up each
 * entry's characters and name again, expecting to land on the same key; the second feeds key
 * presses with modifiers to CharacterOfKeyPress and compares the character that comes out. Neither
 * test creates a window or pumps messages.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/Keyboard.h"

namespace {

// The table read backwards: a character typed leads to the key that types it, and a script name
// in any case to its key.
TEST(KeyboardTest, EveryCharacterAndNameOfAKeyLeadsBackToIt) {
    for (const platform::Key& key : platform::Keys()) {
        // Starts at the opposite of what a plain character must report, so a lookup that left the
        // flag unwritten would fail.
        bool shift = true;
        if (key.plain != 0) {
            EXPECT_EQ(platform::VirtualKeyOfCharacter(key.plain, &shift), key.virtualKey)
                << "plain " << int{key.plain};
            EXPECT_FALSE(shift);
        }
        if (key.shifted != 0) {
            EXPECT_EQ(platform::VirtualKeyOfCharacter(key.shifted, &shift), key.virtualKey)
                << "shifted " << int{key.shifted};
            EXPECT_TRUE(shift);
        }
        if (key.name != nullptr) {
            std::string upper = key.name;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(platform::KeyOfName(upper), &key) << key.name;
        }
    }
    bool shift = true;
    EXPECT_EQ(platform::VirtualKeyOfCharacter(u'\n', &shift), static_cast<UINT>(VK_RETURN));
    EXPECT_FALSE(shift);
    // A character that no key types answers VK_PROCESSKEY, not 0, and leaves shift false.
    for (char16_t c : {u'\0', u'\x01', u'\x7f', u'\u00e9', u'\u4e2d'}) {
        EXPECT_EQ(platform::VirtualKeyOfCharacter(c, &shift), static_cast<UINT>(VK_PROCESSKEY))
            << static_cast<int>(c);
        EXPECT_FALSE(shift);
    }
    for (const char* name : {"", "tab", "space", "upp", "u"})
        EXPECT_EQ(platform::KeyOfName(name), nullptr) << name;
}

TEST(KeyboardTest, KeyPressesTranslateByTheirModifiers) {
    using platform::kControl;
    using platform::kShift;
    struct Case {
        UINT key;
        uint8_t modifiers;
        // An int, so -1 can mean that the press gives no character. Control with a letter gives
        // its place in the alphabet: G gives 7, and Z gives 26 even with Shift held as well.
        int character;
    } cases[] = {
        {'G', 0, 'g'},
        {'G', kShift, 'G'},
        {'G', kControl, 7},
        {'Z', kControl | kShift, 26},
        {'4', 0, '4'},
        {'4', kShift, '$'},
        {'4', kControl, -1},
        {VK_SPACE, kControl, ' '},
        {VK_BACK, kControl, 8},
        {VK_RETURN, kShift, 13},
        {VK_ESCAPE, 0, 27},
        {VK_TAB, 0, 9},
        {VK_DELETE, 0, -1},
        {VK_NEXT, 0, -1},
        {VK_OEM_2, 0, -1},
        {VK_PROCESSKEY, 0, -1},
        {VK_CONTROL, kControl, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CharacterOfKeyPress(c.key, c.modifiers), c.character)
            << "key " << c.key << " modifiers " << int{c.modifiers};
}

}  // namespace
