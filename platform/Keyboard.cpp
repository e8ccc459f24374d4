/*
 * Builds one key table at compile time and answers lookups by scanning it from the front, so the
 * first match wins and the order of entries matters. Letters come first, then digits, then the
 * other keys. The lookups by virtual key, host key and name return pointers into the constant
 * table, or null. The two character functions work in opposite directions: one finds the key for a
 * character, the other the character for a key press. No state is kept, so calls may come in any
 * order.
 */
#include "platform/Keyboard.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// Bit 30 keeps these codes apart from character codes: Usage(88) is 0x40000058, while 88 alone
// would be the character 'X'.
constexpr int32_t Usage(int32_t usage) {
    return usage | (1 << 30);
}

// The keys that are not letters or digits; those two runs are filled in below.
constexpr Key kOtherKeys[] = {
    {VK_BACK, '\b', "backspace", u'\b', 0, true},
    {VK_TAB, '\t', nullptr, u'\t', 0, true},
    {VK_RETURN, '\r', "enter", u'\r', 0, true},
    {VK_RETURN, Usage(88), nullptr, u'\r', 0, true},  // the keypad's Enter
    {VK_ESCAPE, 0x1B, "escape", 0x1B, 0, true},
    {VK_SPACE, ' ', nullptr, u' ', 0, true},
    {VK_PRIOR, Usage(75), "pageup", 0, 0, true},
    {VK_NEXT, Usage(78), "pagedown", 0, 0, true},
    {VK_END, Usage(77), "end", 0, 0, true},
    {VK_HOME, Usage(74), "home", 0, 0, true},
    {VK_LEFT, Usage(80), "left", 0, 0, true},
    {VK_UP, Usage(82), "up", 0, 0, true},
    {VK_RIGHT, Usage(79), "right", 0, 0, true},
    {VK_DOWN, Usage(81), "down", 0, 0, true},
    {VK_DELETE, 0x7F, "delete", 0, 0, true},
    {VK_OEM_1, ';', nullptr, u';', u':', false},
    {VK_OEM_PLUS, '=', nullptr, u'=', u'+', false},
    {VK_OEM_COMMA, ',', nullptr, u',', u'<', false},
    {VK_OEM_MINUS, '-', nullptr, u'-', u'_', false},
    {VK_OEM_PERIOD, '.', nullptr, u'.', u'>', false},
    {VK_OEM_2, '/', nullptr, u'/', u'?', false},
    {VK_OEM_3, '`', nullptr, u'`', u'~', false},
    {VK_OEM_4, '[', nullptr, u'[', u'{', false},
    {VK_OEM_5, '\\', nullptr, u'\\', u'|', false},
    {VK_OEM_6, ']', nullptr, u']', u'}', false},
    {VK_OEM_7, '\'', nullptr, u'\'', u'"', false},
};

// Indexed by the digit's value, so the string starts with the shifted 0: index 2 gives '@'.
constexpr char16_t kShiftedDigits[] = u")!@#$%^&*(";

// Must equal the number of entries MakeKeys writes; a larger count would leave zeroed keys at the
// end of the table.
constexpr size_t kKeyCount = 26 + 10 + std::size(kOtherKeys);

constexpr std::array<Key, kKeyCount> MakeKeys() {
    std::array<Key, kKeyCount> keys{};
    size_t n = 0;
    for (int i = 0; i < 26; ++i) {  // a letter key is numbered by its small letter
        const auto small = static_cast<char16_t>(u'a' + i),
                   capital = static_cast<char16_t>(u'A' + i);
        keys[n++] = {capital, small, nullptr, small, capital, true};
    }
    for (int i = 0; i < 10; ++i) {
        const auto digit = static_cast<char16_t>(u'0' + i);
        keys[n++] = {digit, digit, nullptr, digit, kShiftedDigits[i], true};
    }
    // Copied in order, which keeps the main Enter ahead of the keypad's for lookups by VK_RETURN.
    for (const Key& k : kOtherKeys) keys[n++] = k;
    return keys;
}

constexpr std::array<Key, kKeyCount> kKeys = MakeKeys();

}  // namespace

std::span<const Key> Keys() {
    return kKeys;
}

const Key* KeyOfVirtualKey(UINT virtualKey) {
    for (const Key& k : kKeys)
        if (k.virtualKey == virtualKey) return &k;
    return nullptr;
}

const Key* KeyOfHostKey(int32_t hostKey) {
    // 0 means no host key, so it must not match an entry that has none.
    if (hostKey == 0) return nullptr;
    for (const Key& k : kKeys)
        if (k.hostKey == hostKey) return &k;
    return nullptr;
}

const Key* KeyOfName(std::string_view name) {
    for (const Key& k : kKeys) {
        // Equal lengths are required before the loop, which keeps k.name[i] inside the table's
        // string.
        if (k.name == nullptr || std::string_view(k.name).size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < name.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == k.name[i];
        if (same) return &k;
    }
    return nullptr;
}

// Within a key the plain character is tried before the shifted one: 'a' gives key 'A' without
// Shift, '%' gives key '5' with Shift.
UINT VirtualKeyOfCharacter(char16_t c, bool* shift) {
    *shift = false;
    if (c == u'\n') c = u'\r';
    if (c == 0) return VK_PROCESSKEY;
    for (const Key& k : kKeys) {
        if (k.plain != 0 && c == k.plain) return k.virtualKey;
        if (k.shifted != 0 && c == k.shifted) {
            *shift = true;
            return k.virtualKey;
        }
    }
    return VK_PROCESSKEY;
}

int CharacterOfKeyPress(UINT virtualKey, uint8_t modifiers) {
    const Key* key = KeyOfVirtualKey(virtualKey);
    if (key == nullptr || key->plain == 0 || !key->translated) return -1;
    // Backspace, Tab, Enter and Escape lie below 0x20; Space has to be named because it counts as
    // text.
    if (!key->TypesText() || key->plain == u' ') return key->plain;
    const bool shift = (modifiers & kShift) != 0;
    // Control is decided before Shift, so Control+Shift+C gives 3 just as Control+C does ('c' -
    // 'a' + 1), and Control+5 gives -1.
    if ((modifiers & kControl) != 0) return key->IsLetter() ? key->plain - u'a' + 1 : -1;
    return shift && key->shifted != 0 ? key->shifted : key->plain;
}

}  // namespace platform
