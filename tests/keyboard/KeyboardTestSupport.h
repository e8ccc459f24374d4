// Shared pieces of the keyboard's tests: layout texts built cell by cell, and a fixture with the
// keyboard and the input line attached to pane windows of their own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/Host.h"
#include "res/Resources.h"
#include "settings/LanguageMode.h"
#include "tests/support/FreshProgram.h"
#include "wordlist/WordList.h"

namespace keyboard_tests {

// A page of 42 cells, every one "||" (no key) until set.
struct Page {
    std::vector<std::string> cells = std::vector<std::string>(42, "||");
    Page& Set(int row, int column, const std::string& cell) {
        cells[column + 14 * row] = cell;
        return *this;
    }
    std::string Bytes() const {
        std::string out;
        for (const std::string& cell : cells) out += cell;
        return out;
    }
};

// A text of `length` bytes: every cell a one-byte key "x|" with x running from 'A'.
inline std::string FilledText(size_t length) {
    std::string text;
    for (size_t cell = 0; text.size() < length; ++cell) {
        text += static_cast<char>('A' + cell % 26);
        text += '|';
    }
    text.resize(length);
    return text;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { StartFreshProgram(); }
    void TearDown() override { EndProgram(); }

    static void UseMode(LanguageMode mode) {
        AppGlobals::sourceLanguage = mode;
        AppGlobals::inputLanguage = mode;
        AppGlobals::listLanguage = mode;
        AppGlobals::textLanguage = mode;
    }

    // The input line on a pane of its own, so that what the keyboard sends can be read back.
    void AttachLine() {
        HWND pane = CreateWindowExW(0, u"static", u"_InputWin", WS_POPUP | WS_VISIBLE, 1, 1, 238,
                                    20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(pane, nullptr);
        AppGlobals::inputLine.Attach(pane, nullptr);
    }

    // The keyboard on a 238 x 52 pane at the place the main window gives it.
    void AttachKeyboard(bool visible = true) {
        window = CreateWindowExW(0, u"static", u"_KBWin", WS_POPUP | (visible ? WS_VISIBLE : 0), 1,
                                 214, 238, 52, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        keyboard().Attach(window, nullptr);
    }

    static SoftKeyboard& keyboard() { return AppGlobals::softKeyboard; }
    static std::string Typed() { return std::string(AppGlobals::inputLine.text); }
    static void ClearLine() { AppGlobals::inputLine.SetText(""); }

    static COLORREF Pixel(HWND pane, int x, int y) {
        HDC dc = GetDC(pane);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(pane, dc);
        return colour;
    }

    HWND window = nullptr;
};

}  // namespace keyboard_tests
