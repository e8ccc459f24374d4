// Shared pieces of the input line's tests: dictionary-format files written
// byte by byte (header, offset slots, scrambled records), and a fixture that attaches the line to
// a pane window of its own in a chosen language mode.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "dict/DictFile.h"
#include "dict/DictHeader.h"
#include "input/InputLine.h"
#include "platform/Api.h"
#include "platform/Host.h"
#include "res/Resources.h"
#include "settings/LanguageMode.h"
#include "tests/support/FreshProgram.h"
#include "tests/support/TempDir.h"

namespace input_tests {

inline std::u16string Utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A record: its headword and what follows the headword's 0x01 up to the closing 0x02 0x02.
using Entry = std::pair<std::string, std::string>;

inline void PutWord(std::string* bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The entries are sorted here by unsigned bytes, shorter prefix first, and their records are
// stored in reverse order after the table, so the reader must follow the slots.
inline std::string DictionaryBytes(const std::string& signature, std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
            [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
    });
    const uint32_t n = static_cast<uint32_t>(entries.size());
    std::string bytes(kDictHeaderSize + 4 * (n + 1), '\0');
    std::memcpy(bytes.data(), signature.data(), std::min<size_t>(signature.size(), 63));
    PutWord(&bytes, 68, 31);
    PutWord(&bytes, 76, n);
    PutWord(&bytes, 84, n);
    for (uint32_t i = n; i-- > 0;) {
        PutWord(&bytes, kDictHeaderSize + 4 * i, static_cast<uint32_t>(bytes.size()));
        std::string record = entries[i].first + '\x01' + entries[i].second + "\x02\x02";
        for (char c : record) bytes += static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
    }
    PutWord(&bytes, kDictHeaderSize + 4 * n, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// A fresh program state with the line attached to a visible 238 x 20 pane window.
class LineTest : public ::testing::Test {
protected:
    void SetUp() override { StartFreshProgram(); }
    void TearDown() override { EndProgram(); }

    void UseMode(LanguageMode mode, int paneWidth = 238) {
        AppGlobals::sourceLanguage = mode;
        AppGlobals::inputLanguage = mode;
        AppGlobals::listLanguage = mode;
        AppGlobals::textLanguage = mode;
        AppGlobals::targetLanguage = kLanguageChinese;
        AppGlobals::viewLanguage = kLanguageChinese;
        // The pane is a child of a main window, as in the program: its close button posts there.
        AppGlobals::mainWindow =
            CreateWindowExW(0, u"static", u"main", WS_POPUP | WS_VISIBLE, 0, 0, paneWidth + 2, 268,
                            nullptr, nullptr, nullptr, nullptr);
        pane = CreateWindowExW(0, u"static", u"_InputWin", WS_CHILD | WS_VISIBLE, 1, 1, paneWidth,
                               20, AppGlobals::mainWindow, nullptr, nullptr, nullptr);
        ASSERT_NE(pane, nullptr);
        line().Attach(pane, nullptr);
    }

    // Opens an input-method table written from the entries.
    void OpenIme(const std::vector<Entry>& entries) {
        folder.Write("test.ime", DictionaryBytes("test input method", entries));
        ASSERT_TRUE(AppGlobals::imeDictionary.Open(Utf16(folder.File("test.ime")).c_str()));
    }

    static InputLine& line() { return AppGlobals::inputLine; }
    static void Char(unsigned code) { line().HandleMessage(WM_CHAR, code, 0); }
    static void Chars(const std::string& bytes) {
        for (char c : bytes) Char(static_cast<uint8_t>(c));
    }
    static void Key(unsigned key) { line().HandleMessage(WM_KEYDOWN, key, 0); }
    static void Press(int x, int y) { line().HandleMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); }
    static std::string Bytes() { return std::string(line().text); }
    static std::u16string Wide() { return std::u16string(line().wideText); }

    TempDir folder;
    HWND pane = nullptr;
};

}  // namespace input_tests
