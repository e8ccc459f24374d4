// Registers the program's resources with the platform once per run.
#include "res/Resources.h"

#include "platform/ResourceRegistry.h"
#include "res/Icons.h"
#include "res/ResourceIds.h"

namespace {

const DialogControl kAboutControls[] = {
    {DialogControl::StaticIcon, 11, 17, 21, 20, nullptr, static_cast<int>(kIdAppIcon), -1, 0},
    // Drawn as given: the text has no '&' to turn into a mnemonic.
    {DialogControl::StaticText, 47, 10, 70, 8, u"Lexivant Version 1.0", 0, -1, 0},
};

const DialogTemplate kAboutDialog = {
    WS_POPUP | WS_CAPTION,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    146,
    58,
    u"About Lexivant",
    u"System",
    8,
    kAboutControls,
    static_cast<int>(sizeof kAboutControls / sizeof kAboutControls[0]),
};

void RegisterStrings() {
    platform::RegisterString(kIdTitle, u"松涛字舟--英汉词典（PDA版）");
    platform::RegisterString(kIdClassName, u"LEXIVANT");
    platform::RegisterString(kIdMenuLabel, u"Tools");
}

void RegisterMenus() {
    platform::MenuItem about;
    about.label = u"About";
    about.command = 40003;
    platform::MenuItem tools;
    tools.label = u"Tools";
    tools.children.push_back(about);
    platform::RegisterMenu(kIdMenu, {tools});

    platform::MenuBarButton button;
    button.bitmapIndex = -1;
    button.command = 40001;
    button.enabled = true;
    button.dropDown = true;
    button.labelString = kIdMenuLabel;
    button.popupIndex = 0;
    platform::MenuBarResource bar;
    bar.menuId = kIdMenu;
    bar.buttons.push_back(button);
    platform::RegisterMenuBar(kIdMenu, bar);
}

void RegisterAcceleratorTable() {
    platform::RegisterAccelerators(kIdClassName,
                                   {
                                       {FVIRTKEY | FCONTROL, 0x41, 40003},  // Ctrl+A: About
                                       {FVIRTKEY | FCONTROL, 0x51, IDOK},   // Ctrl+Q: close
                                   });
}

}  // namespace

void RegisterResources() {
    // The platform's registry is emptied by a platform reset, so registering again is cheap
    // and always leaves the full set in place.
    RegisterStrings();
    RegisterMenus();
    RegisterAcceleratorTable();
    platform::RegisterDialog(kIdTitle, &kAboutDialog);
    RegisterIcons();
}
