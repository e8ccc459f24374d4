// The desktop window's keys, by SDL's own constants, against the platform's key table.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/Keyboard.h"

namespace {

// A letter maps to the code of its capital, so SDLK_a (0x61) must give 'A' (0x41), and both Enter
// keys must give VK_RETURN. Return, Tab and Backspace are expected not to type text, although SDL
// gives them character codes too.
TEST(HostKeysTest, DesktopKeysAreTheDeviceKeysAndThoseThatTypeTextSaySo) {
    struct Case {
        SDL_Keycode sdl;
        UINT virtualKey;
        bool typesText;  // arrives again as text input
    } cases[] = {
        {SDLK_UP, VK_UP, false},
        {SDLK_DOWN, VK_DOWN, false},
        {SDLK_LEFT, VK_LEFT, false},
        {SDLK_RIGHT, VK_RIGHT, false},
        {SDLK_PAGEUP, VK_PRIOR, false},
        {SDLK_PAGEDOWN, VK_NEXT, false},
        {SDLK_HOME, VK_HOME, false},
        {SDLK_END, VK_END, false},
        {SDLK_DELETE, VK_DELETE, false},
        {SDLK_BACKSPACE, VK_BACK, false},
        {SDLK_RETURN, VK_RETURN, false},
        {SDLK_KP_ENTER, VK_RETURN, false},
        {SDLK_ESCAPE, VK_ESCAPE, false},
        {SDLK_TAB, VK_TAB, false},
        {SDLK_a, 'A', true},
        {SDLK_z, 'Z', true},
        {SDLK_0, '0', true},
        {SDLK_9, '9', true},
        {SDLK_SPACE, VK_SPACE, true},
        {SDLK_SEMICOLON, VK_OEM_1, true},
        {SDLK_QUOTE, VK_OEM_7, true},
        {SDLK_BACKSLASH, VK_OEM_5, true},
    };
    for (const Case& c : cases) {
        const platform::Key* key = platform::KeyOfHostKey(c.sdl);
        // Stops the test on a missing key, because the next two checks read through the pointer.
        ASSERT_NE(key, nullptr) << c.sdl;
        EXPECT_EQ(key->virtualKey, c.virtualKey) << c.sdl;
        EXPECT_EQ(key->TypesText(), c.typesText) << c.sdl;
    }
    // Keys without an entry give null rather than a near match: keypad 1 is not taken for '1',
    // though keypad Enter is taken for Return.
    for (SDL_Keycode other : {SDLK_F1, SDLK_LSHIFT, SDLK_KP_1, SDLK_UNKNOWN})
        EXPECT_EQ(platform::KeyOfHostKey(other), nullptr) << other;
}

}  // namespace
