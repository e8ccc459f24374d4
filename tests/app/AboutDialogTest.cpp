// The About box's procedure and the resources the main window loads.
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "platform/Api.h"
#include "platform/ResourceRegistry.h"
#include "tests/app/AppTestEnvironment.h"

namespace {

class ResourcesTest : public testing_support::FreshProgram {};

// Ids are unique only within one resource type: 109 is both a string and the accelerator table,
// 103 both a string and the dialog, 102 both the menu and the menu bar.
TEST_F(ResourcesTest, StringsMenuAndAcceleratorsAreRegistered) {
    WCHAR text[64] = {};
    // LoadStringW returns the number of characters copied, 0 for an id it does not find, so this
    // check tells a missing string from a wrong one.
    EXPECT_GT(LoadStringW(nullptr, 109, text, 64), 0);
    EXPECT_EQ(std::u16string(text), u"LEXIVANT");
    EXPECT_GT(LoadStringW(nullptr, 103, text, 64), 0);
    EXPECT_EQ(std::u16string(text), u"松涛字舟--英汉词典（PDA版）");
    EXPECT_GT(LoadStringW(nullptr, 104, text, 64), 0);
    EXPECT_EQ(std::u16string(text), u"Tools");

    const auto* menu = platform::FindMenu(102);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->size(), 1u);
    EXPECT_EQ((*menu)[0].label, u"Tools");
    ASSERT_EQ((*menu)[0].children.size(), 1u);
    EXPECT_EQ((*menu)[0].children[0].label, u"About");
    EXPECT_EQ((*menu)[0].children[0].command, kCommandAbout);

    const auto* bar = platform::FindMenuBar(102);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->buttons.size(), 1u);
    EXPECT_EQ(bar->buttons[0].command, kCommandMenuButton);
    // 104 is the id of the string read above, so the button shows the same "Tools" as the menu's
    // one item.
    EXPECT_EQ(bar->buttons[0].labelString, 104u);
    EXPECT_EQ(bar->buttons[0].popupIndex, 0);
    EXPECT_EQ(bar->buttons[0].bitmapIndex, -1);

    EXPECT_NE(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(109)), nullptr);
    HRSRC dialog = FindResourceW(nullptr, MAKEINTRESOURCEW(103), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    auto* about = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(nullptr, dialog)));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(std::u16string(about->caption), u"About Lexivant");
    EXPECT_EQ(about->cx, 146);
    EXPECT_EQ(about->cy, 58);
    EXPECT_EQ(about->exStyle, 0x80000000u);
}

TEST_F(ResourcesTest, EveryIconThePanesLoadExists) {
    for (int id : {107, 130, 131, 132, 133, 137, 143, 144, 145, 146, 147, 151, 152,
                   161, 162, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173}) {
        EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCEW(id)), nullptr) << id;
    }
    // These four are looked up by name, not by a number wrapped in MAKEINTRESOURCEW.
    for (const char16_t* name : {u"KB_KEY0", u"KB_KEY1", u"KB_KEY2", u"KB_KEY3"}) {
        EXPECT_NE(LoadIconW(nullptr, name), nullptr);
    }
}

// The procedure is called directly with a null window, so no dialog has to be running. TRUE means
// it dealt with the message; FALSE leaves the message to the system's default handling, as for the
// foreign command 40003.
TEST(AboutDialogProc, HandlesInitOkAndCancel) {
    // Escape reaches the dialog as IDCANCEL and closes it, as Enter's IDOK does.
    EXPECT_EQ(AboutDialogProc(nullptr, WM_COMMAND, IDCANCEL, 0), TRUE);
    EXPECT_EQ(AboutDialogProc(nullptr, WM_COMMAND, IDOK, 0), TRUE);
    EXPECT_EQ(AboutDialogProc(nullptr, WM_COMMAND, 40003, 0), FALSE);
    EXPECT_EQ(AboutDialogProc(nullptr, WM_PAINT, 0, 0), FALSE);
    EXPECT_EQ(AboutDialogProc(nullptr, WM_INITDIALOG, 0, 0), TRUE);
}

}  // namespace
