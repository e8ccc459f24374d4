// A fresh program in-process for the list and view tests: the platform and the process-wide
// objects reset, small dictionaries written by hand, a top-level window with the "_ListWin" and
// "_ViewWin" panes placed as the main window places them, and the panes attached.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "dict/DictFile.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "platform/Host.h"
#include "platform/Platform.h"
#include "res/Resources.h"
#include "tests/support/FreshProgram.h"
#include "tests/support/TempDir.h"
#include "tests/wordlist/TestDictionary.h"
#include "text/TextPainter.h"
#include "wordlist/WordList.h"

namespace panes {

inline LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Headwords "w000" ... of count entries, each with the definition "def NNN".
inline std::vector<std::string> NumberedRecords(int count) {
    std::vector<std::string> records;
    for (int i = 0; i < count; ++i) {
        char headword[16];
        std::snprintf(headword, sizeof headword, "w%03d", i);
        records.push_back(std::string(headword) +
                          "\x01"
                          "def " +
                          (headword + 1));
    }
    return records;
}

inline std::string Headword(int i) {
    char headword[16];
    std::snprintf(headword, sizeof headword, "w%03d", i);
    return headword;
}

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override { Start(240, 320); }

    void TearDown() override { EndProgram(); }

    // Starts over with a screen of the given size.
    void Start(int screenWidth, int screenHeight) { StartFreshProgram(screenWidth, screenHeight); }

    void OpenMain(const std::vector<std::string>& records, const char* signature = "test",
                  int listCount = -1) {
        std::u16string path = TempDir::Wide(folder_.Write(
            "Lexivant" + std::to_string(files_++) + ".dic",
            testdict::Build(records, signature,
                            listCount < 0 ? static_cast<uint32_t>(records.size()) : listCount)));
        ASSERT_TRUE(AppGlobals::mainDictionary.Open(path.c_str()));
    }

    void OpenReverse(const std::vector<std::string>& records) {
        std::u16string path =
            TempDir::Wide(folder_.Write("CnLexivant" + std::to_string(files_++) + ".dic",
                                        testdict::Build(records, "reverse", records.size())));
        ASSERT_TRUE(AppGlobals::reverseDictionary.Open(path.c_str()));
    }

    std::u16string WriteFile(const std::string& name, const std::string& bytes) {
        return TempDir::Wide(folder_.Write(name, bytes));
    }

    // The main window and the two panes, as the main window lays them out with the keyboard
    // hidden: list at (1, 22), (W - 3) / 3 wide; view right of it, 2 (W - 3) / 3 wide.
    void CreatePanes() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TestMainProc;
        windowClass.lpszClassName = u"LexivantPaneTest";
        RegisterClassW(&windowClass);
        int w = AppGlobals::screenWidth;
        int h = AppGlobals::workHeight;
        mainWindow_ = CreateWindowExW(0, u"LexivantPaneTest", u"Lexivant", WS_VISIBLE, 0,
                                      platform::kNavigationBarHeight, w, h, nullptr, nullptr,
                                      nullptr, nullptr);
        ASSERT_NE(mainWindow_, nullptr);
        AppGlobals::mainWindow = mainWindow_;
        AppGlobals::listWindow =
            CreateWindowExW(0, u"static", u"_ListWin", WS_CHILD | WS_VISIBLE, 1, 22, (w - 3) / 3,
                            h - 23, mainWindow_, nullptr, nullptr, nullptr);
        AppGlobals::viewWindow =
            CreateWindowExW(0, u"static", u"_ViewWin", WS_CHILD | WS_VISIBLE, (w - 3) / 3 + 2, 22,
                            (2 * (w - 3)) / 3, h - 23, mainWindow_, nullptr, nullptr, nullptr);
        ASSERT_NE(AppGlobals::listWindow, nullptr);
        ASSERT_NE(AppGlobals::viewWindow, nullptr);
        AppGlobals::wordList.Attach(AppGlobals::listWindow, nullptr);
        AppGlobals::entryView.Attach(AppGlobals::viewWindow, nullptr);
    }

    // A pixel of a pane's client area as the pane last copied it, 0x00RRGGBB.
    static uint32_t PanePixel(HWND pane, int x, int y) {
        HDC dc = GetDC(pane);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(pane, dc);
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }

    // The pane's left and top in its parent's client coordinates, and its size.
    static RECT PlaceInParent(HWND pane) {
        RECT frame{};
        GetWindowRect(pane, &frame);
        POINT corner{frame.left, frame.top};
        ScreenToClient(GetParent(pane), &corner);
        return RECT{corner.x, corner.y, corner.x + frame.right - frame.left,
                    corner.y + frame.bottom - frame.top};
    }

    static std::string InputText() {
        const void* text = AppGlobals::inputLine.Text();
        return text != nullptr ? static_cast<const char*>(text) : "";
    }

    HWND mainWindow_ = nullptr;

private:
    TempDir folder_;
    int files_ = 0;
};

}  // namespace panes
