// What a change of the line sets off in the other panes: the search request, the pane layout,
// the keyboard button, the direction swap and the coordination run at the end of every paint.
#include "app/AppGlobals.h"
#include "app/LanguageMode.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "wordlist/WordList.h"

void InputLine::RequestSearch() { AppGlobals::wordList.Search(Text()); }

void InputLine::LayoutPanes(bool show) {
    // The keyboard pane is 52 pixels high and starts at H - 54; shown, the list and the view end
    // one pixel above it.
    const int paneHeight = AppGlobals::workHeight - (show ? 77 : 23);
    AppGlobals::wordList.Resize(paneHeight);
    AppGlobals::entryView.Resize(paneHeight);
    AppGlobals::softKeyboard.SetVisible(show);
}

void InputLine::ToggleKeyboard() {
    highlighted = 0;
    keyboardShown = keyboardShown == 1 ? 0 : 1;
    if (!ChineseMode()) LayoutPanes(keyboardShown == 1);
}

void InputLine::SwapDirection() {
    const int32_t source = AppGlobals::sourceLanguage;
    AppGlobals::sourceLanguage = AppGlobals::targetLanguage;
    AppGlobals::targetLanguage = source;
    AppGlobals::inputLanguage = AppGlobals::sourceLanguage;
    AppGlobals::listLanguage = AppGlobals::sourceLanguage;
    AppGlobals::textLanguage = AppGlobals::sourceLanguage;
    AppGlobals::viewLanguage = AppGlobals::targetLanguage;
    if (!ChineseMode()) keyboardShown = 1;
    AppGlobals::wordList.Clear(true);
    layoutPending = 1;
    AppGlobals::wordList.refillPending = 1;
    SetText("");
}

// Run by Paint after the line is drawn and before it is copied to the window.
void InputLine::CoordinatePanes() {
    if (layoutPending == 1 && !ChineseMode()) {
        LayoutPanes(true);
        layoutPending = 0;
    }
    if (layoutPending != 1) {
        const bool empty = ChineseMode() ? wideText[0] == 0 : text[0] == 0;
        if (!empty && AppGlobals::wordList.textFromList == 0) AppGlobals::wordList.SelectRow(0);
    }
    layoutPending = 0;
}
