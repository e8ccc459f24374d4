// The keyboard layout: any bytes as the layout text, every key of every page decoded.
#include <string>

#include "app/AppGlobals.h"
#include "keyboard/SoftKeyboard.h"
#include "settings/LanguageMode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 600) size = 600;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();  // the layout text ends at its first zero, as start-up reads it
    AppGlobals::inputLanguage = (size % 2) ? kLanguageRussian : kLanguageWestern;
    SoftKeyboard keyboard;
    keyboard.SetLayout(text.c_str());
    for (uint32_t page = 0; page <= keyboard.lastPage && page < 8; ++page) {
        keyboard.currentPage = page;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 14; ++column) keyboard.KeyText(row, column);
        }
    }
    return 0;
}
