// How res/ hands the program's resources to the platform. The program itself only reads them,
// through LoadStringW, LoadIconW, LoadAcceleratorsW, FindResourceW and the shell's menu bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

// A 32 x 32 (or other size) icon: colour pixels as 0x00RRGGBB and a mask, one byte a pixel,
// 1 where the icon is opaque. Row-major, top row first.
struct IconImage {
    int width = 32;
    int height = 32;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;
};

struct MenuItem {
    std::u16string label;
    UINT command = 0;                // 0 for a pop-up
    std::vector<MenuItem> children;  // items of a pop-up
};

// The shell's menu-bar resource: buttons along the bar, each with a label string and either a
// command or the index of a pop-up of the named menu.
struct MenuBarButton {
    int bitmapIndex = -1;  // -1: no image
    UINT command = 0;
    bool enabled = true;
    bool dropDown = true;
    UINT labelString = 0;  // string resource id
    int popupIndex = -1;   // pop-up of the menu resource it opens, -1 for none
};
struct MenuBarResource {
    UINT menuId = 0;
    std::vector<MenuBarButton> buttons;
};

// Registration. An id and a name address different entries ("KB_KEY0" is a name).
void RegisterString(UINT id, std::u16string text);
void RegisterIcon(UINT id, IconImage image);
void RegisterIcon(const std::u16string& name, IconImage image);
void RegisterMenu(UINT id, std::vector<MenuItem> popups);
void RegisterMenuBar(UINT id, MenuBarResource bar);
void RegisterAccelerators(UINT id, std::vector<ACCEL> table);
void RegisterDialog(UINT id, const DialogTemplate* dialog);  // the template must outlive the run

// Read access for the platform's own shell and tests.
const std::vector<MenuItem>* FindMenu(UINT id);
const MenuBarResource* FindMenuBar(UINT id);

}  // namespace platform
