// The keys of the host's keyboard as the device program sees them: one table of every key the
// hosts name (by the desktop window's key code or by the script's key name), with its virtual key
// and the characters it types. Read one way it turns host keys into virtual keys; read the other
// way it gives the key a typed character comes from, and the character TranslateMessage makes
// of a key press.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Types.h"

namespace platform {

// Modifier keys held with a key message.
enum Modifier : uint8_t { kControl = 1, kShift = 2, kAlt = 4 };

struct Key {
    UINT virtualKey;
    // The desktop window's key code, in SDL's numbering: a key that types a character is that
    // character unshifted, another key is 1 << 30 with its USB usage. 0: none.
    int32_t hostKey;
    const char* name;  // the script's name, lower case; null: none
    char16_t plain;    // the character the key types alone; 0: none
    char16_t shifted;  // with Shift; 0: none
    // TranslateMessage gives the key's character for a press of it. The desktop's punctuation
    // keys, which the device does not have, type only as text (TypeChar).
    bool translated;

    bool IsLetter() const { return virtualKey >= 'A' && virtualKey <= 'Z'; }
    // The key types a printable character, which the desktop also delivers as text input.
    bool TypesText() const { return plain >= 0x20; }
};

// Every key, the first of two with the same virtual key being its own (Enter, then the keypad's).
std::span<const Key> Keys();

// Null for a key not in the table.
const Key* KeyOfVirtualKey(UINT virtualKey);
const Key* KeyOfHostKey(int32_t hostKey);
const Key* KeyOfName(std::string_view name);  // in any case

// The key a character is typed with on a US keyboard, with *shift telling whether Shift is held.
// A line feed comes from Enter like a carriage return; a character no key types comes from an
// input method, whose keys report VK_PROCESSKEY.
UINT VirtualKeyOfCharacter(char16_t c, bool* shift);

// The character TranslateMessage makes of a press of the key with the modifiers, -1 for none:
// Control with a letter gives its control code (1 to 26) and with another key that types text
// nothing; Backspace, Tab, Enter, Escape and Space give theirs whatever is held.
int CharacterOfKeyPress(UINT virtualKey, uint8_t modifiers);

}  // namespace platform
