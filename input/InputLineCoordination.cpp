// What a change of the line sets off in the other panes: the search request, the pane layout,
// the keyboard button, the direction swap and the coordination run at the end of every paint.
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "wordlist/WordList.h"

void InputLine::RequestSearch() {
    partners.wordList->Search(Text());
}

void InputLine::LayoutPanes(bool show) {
    // The keyboard pane is 52 pixels high and starts at H - 54; shown, the list and the view end
    // one pixel above it.
    const int paneHeight = AppSettings::workHeight - (show ? 77 : 23);
    partners.wordList->Resize(paneHeight);
    partners.entryView->Resize(paneHeight);
    partners.keyboard->SetVisible(show);
}

void InputLine::ToggleKeyboard() {
    highlighted = 0;
    keyboardShown = keyboardShown == 1 ? 0 : 1;
    if (!ChineseMode() || ChineseKeyboard()) LayoutPanes(keyboardShown == 1);
}

void InputLine::SwapDirection() {
    const int32_t source = AppSettings::sourceLanguage;
    AppSettings::sourceLanguage = AppSettings::targetLanguage;
    AppSettings::targetLanguage = source;
    AppSettings::inputLanguage = AppSettings::sourceLanguage;
    AppSettings::listLanguage = AppSettings::sourceLanguage;
    AppSettings::textLanguage = AppSettings::sourceLanguage;
    AppSettings::viewLanguage = AppSettings::targetLanguage;
    // The keyboard of the new direction: the pinyin layout in the Chinese one, where there is one.
    partners.keyboard->UseChineseLayout(ChineseMode());
    if (!ChineseMode() || ChineseKeyboard()) keyboardShown = 1;
    partners.wordList->Clear(true);
    layoutPending = 1;
    partners.wordList->refillPending = 1;
    SetText("");
}

// Run by Paint after the line is drawn and before it is copied to the window.
void InputLine::CoordinatePanes() {
    // The Chinese direction shows the keyboard only when it can type pinyin there.
    if (layoutPending == 1 && (!ChineseMode() || ChineseKeyboard())) {
        LayoutPanes(true);
        layoutPending = 0;
    }
    if (layoutPending != 1) {
        const bool empty = ChineseMode() ? wideText[0] == 0 : text[0] == 0;
        if (!empty && partners.wordList->textFromList == 0) partners.wordList->SelectRow(0);
    }
    layoutPending = 0;
}
