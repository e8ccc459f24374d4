// The input line's text and its editing rules: the key tables, Insert, Backspace, Escape, Delete,
// Home, End, Left, SetText and Text.
#include <cstring>

#include "dict/DictFile.h"
#include "input/InputLine.h"
#include "input/LineText.h"
#include "platform/Api.h"
#include "platform/WideText.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"
#include "wordlist/WordList.h"

InputLine::InputLine()
    : layoutPending(1),
      keyboardShown(1),
      highlighted(0),
      keyboardRaisedIcon(nullptr),
      helpIcon(nullptr),
      keyboardPressedIcon(nullptr),
      closeIcon(nullptr),
      foreignIcon(nullptr),
      chineseIcon(nullptr),
      keyboardButton{},
      helpButton{},
      closeButton{},
      directionButton{},
      window(nullptr),
      height(0),
      width(0),
      top(0),
      left(0),
      hasText(0),
      capacity(0),
      length(0),
      scroll(0),
      text{},
      wideText{} {}

InputLine::~InputLine() {
    HICON* icons[] = {&keyboardRaisedIcon, &helpIcon,    &keyboardPressedIcon,
                      &closeIcon,          &foreignIcon, &chineseIcon};
    for (HICON* icon : icons) {
        if (*icon != nullptr) DestroyIcon(*icon);
        *icon = nullptr;
    }
}

bool InputLine::ChineseMode() const {
    return AppSettings::sourceLanguage == kLanguageChinese;
}

bool InputLine::RussianMode() const {
    return AppSettings::sourceLanguage == kLanguageRussian;
}

// A Russian text whose last character is a lone byte of 0x80 or more: a lead byte still waiting
// for its trail byte.
bool InputLine::EndsHalfTypedLetter() const {
    if (!RussianMode() || length <= 0) return false;
    const int last = LineText::LastCharacterStart(text, length, kLanguageRussian);
    return last == length - 1 && static_cast<uint8_t>(text[last]) >= 0x80;
}

LRESULT InputLine::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        OnKeyDown(wParam);
    } else if (message == WM_CHAR) {
        OnChar(wParam);
    } else if (message == WM_LBUTTONDOWN) {
        OnPointerDown(LOWORD(lParam), HIWORD(lParam));
    }
    // A half-typed Russian letter is neither searched for nor shown until its trail byte comes.
    const bool halfTyped = EndsHalfTypedLetter();
    if (message == WM_CHAR && !halfTyped) RequestSearch();
    if (!halfTyped) Paint();
    return 0;
}

void InputLine::OnKeyDown(WPARAM key) {
    switch (key) {
        case VK_PRIOR:
            partners.wordList->PageUp();
            break;
        case VK_NEXT:
            partners.wordList->PageDown();
            break;
        case VK_END:
            End();
            break;
        case VK_HOME:
            Home();
            break;
        case VK_LEFT:
            Left();
            break;
        case VK_UP:
            if (hasText == 1) partners.wordList->MoveUp(true);
            break;
        case VK_RIGHT:
            highlighted = 0;
            break;
        case VK_DOWN:
            partners.wordList->MoveDown(true);
            break;
        case VK_DELETE:
            Delete();
            break;
        default:
            break;
    }
}

void InputLine::OnChar(WPARAM code) {
    switch (code) {
        case 8:
            Backspace();
            break;
        case 13:
            partners.wordList->MoveDown(true);
            highlighted = 1;
            break;
        case 27:
            Escape();
            break;
        case 9:
            // Tab: the next candidate of the pinyin word typed last.
            if (PinyinInput()) NextCandidate();
            break;
        default:
            // Other control characters (a zero among them) are no text.
            if ((code & 0xFFFF) < 0x20) break;
            Insert(static_cast<unsigned>(code & 0xFFFF));
            break;
    }
}

void InputLine::Insert(unsigned code) {
    partners.wordList->textFromList = 0;
    if (PinyinInput()) {
        InsertPinyin(code);
    } else if (ChineseMode()) {
        InsertWide(code);
    } else if (code > 0xFF) {
        InsertUnit(code);
    } else {
        InsertByte(code);
    }
}

// The desktop keyboard types UTF-16 units: a Cyrillic letter becomes its GB2312 pair in the
// Russian mode, a CP1252 character (œ, Œ, Ÿ, €) its byte in the Western modes; anything else the
// mode cannot hold is refused. Bytes from the soft keyboard arrive below 0x100 and go as they are.
void InputLine::InsertUnit(unsigned unit) {
    const WCHAR wide = static_cast<WCHAR>(unit);
    char bytes[4] = {};
    BOOL usedDefault = FALSE;
    if (RussianMode()) {
        const int n = WideCharToMultiByte(936, 0, &wide, 1, bytes, 2, nullptr, &usedDefault);
        const uint8_t lead = static_cast<uint8_t>(bytes[0]);
        const uint8_t trail = static_cast<uint8_t>(bytes[1]);
        if (n != 2 || usedDefault || !IsGbCyrillic(lead, trail)) return;
        // The letter goes in whole or not at all.
        if (EndsHalfTypedLetter() || (hasText == 1 && highlighted == 0 && length + 2 > ByteLimit()))
            return;
        InsertByte(lead);
        InsertByte(trail);
        return;
    }
    if (AppSettings::sourceLanguage != kLanguageWestern) return;
    const int n = WideCharToMultiByte(1252, 0, &wide, 1, bytes, 1, nullptr, &usedDefault);
    if (n != 1 || usedDefault) return;
    InsertByte(static_cast<uint8_t>(bytes[0]));
}

void InputLine::InsertByte(unsigned code) {
    if (code > 0xFF) return;
    if (RussianMode()) {
        if (code < 0xA1 || code > 0xF1) return;
        // A character that starts a new text (after a highlight or Escape) starts a letter, so a
        // stored half-typed letter never lends its lead byte to a new text.
        const bool startsNewText = highlighted == 1 || hasText == 0;
        if ((startsNewText || !EndsHalfTypedLetter()) && code != 0xA7) return;
    }
    if (highlighted == 1) {
        SetText("");
        highlighted = 0;
    }
    if (hasText == 0) {
        text[0] = static_cast<char>(code);
        text[1] = 0;
        length = 1;
        scroll = 0;
        hasText = 1;
    } else {
        // A Russian letter's lead byte needs room for its trail byte; the trail byte of a
        // half-typed letter always has its room.
        const bool trail = EndsHalfTypedLetter();
        const int needed = RussianMode() && !trail ? 2 : 1;
        if (length + needed > ByteLimit()) return;
        text[length++] = static_cast<char>(code);
        text[length] = 0;
        ShowEnd();
    }
    Compose(text);
}

void InputLine::InsertWide(unsigned code) {
    if (code < 0x100) return;
    if (highlighted == 1) {
        SetText("");
        highlighted = 0;
    }
    if (hasText == 0) {
        wideText[0] = static_cast<WCHAR>(code);
        wideText[1] = 0;
        length = 1;
        scroll = 0;
        hasText = 1;
    } else if (length < kMaxUnits) {
        wideText[length++] = static_cast<WCHAR>(code);
        wideText[length] = 0;
    }
    ShowEnd();
}

void InputLine::Backspace() {
    if (highlighted == 1) {
        SetText("");
        highlighted = 0;
        Paint();
        return;
    }
    if (hasText != 1 || length <= 0) return;
    if (PinyinInput()) {
        BackspacePinyin();
        return;
    }
    if (AppSettings::inputLanguage == kLanguageKorean && partners.inputMethod != nullptr &&
        partners.inputMethod->IsOpen() && static_cast<uint8_t>(text[length - 1]) >= 0x80) {
        // A syllable goes back one letter (jamo) at a time: the line read back into the letters
        // it was typed as (each syllable's letters close with the apostrophe that keeps them
        // apart), the last letter dropped, the rest composed again.
        std::string letters = Uncompose(text, length);
        while (!letters.empty() && letters.back() == '\'') letters.pop_back();
        if (!letters.empty()) letters.pop_back();
        ComposeLetters(letters.c_str(), static_cast<int>(letters.size()));
        return;
    }
    int removed = 1;
    if (ChineseMode()) {
        wideText[length - 1] = 0;
    } else {
        const int last = LineText::LastCharacterStart(text, length, AppSettings::sourceLanguage);
        removed = length - last;
        text[last] = 0;
        scroll = scroll > removed ? scroll - removed : 0;
    }
    length -= removed;
    if (length == 0) hasText = 0;
}

void InputLine::Escape() {
    if (highlighted == 1) {
        highlighted = 0;
        hasText = 0;
        return;
    }
    if (hasText != 1) return;
    if (ChineseMode()) {
        wideText[0] = 0;
    } else {
        text[0] = 0;
    }
    length = 0;
    scroll = 0;
    hasText = 0;
}

void InputLine::Delete() {
    if (highlighted == 1) SetText("");
    highlighted = 0;
}

void InputLine::Home() {
    if (hasText == 1) scroll = 0;
}

void InputLine::End() {
    if (hasText == 1) ShowEnd();
}

void InputLine::Left() {
    highlighted = 0;
    if (ChineseMode() || hasText != 1) return;
    const int last = LineText::LastCharacterStart(text, length, AppSettings::sourceLanguage);
    if (scroll > last) scroll = last;
}

void InputLine::SetText(const char* bytes) {
    if (bytes == nullptr) bytes = "";
    // A text put in whole holds no letters to take back.
    pinyin.Clear();
    const size_t byteCount = std::strlen(bytes);
    if (ChineseMode()) {
        // Converted whole, so a long headword is seen as long and refused, not cut to fit.
        WCHAR* units = new WCHAR[byteCount + 1]();
        partners.letters->FromGbk(bytes, units, static_cast<int>(byteCount));
        const int count = platform::WideLength(units);
        if (count == 0) {
            hasText = 0;
            wideText[0] = 0;
            length = 0;
            scroll = 0;
            delete[] units;
            Paint();
            // Without pinyin the Chinese direction types through the desktop's input method
            // alone, and an empty line hides the keyboard.
            if (!ChineseKeyboard()) LayoutPanes(false);
            return;
        }
        // A text longer than the line keeps the units that fit.
        const int kept = count < kMaxUnits ? count : kMaxUnits;
        std::memcpy(wideText, units, sizeof(WCHAR) * kept);
        wideText[kept] = 0;
        hasText = 1;
        length = kept;
        End();
        delete[] units;
        Paint();
        return;
    }
    if (byteCount == 0) {
        hasText = 0;
        text[0] = 0;
        length = 0;
        scroll = 0;
    } else {
        // A headword longer than the line shows up to its last whole character.
        const int kept =
            WholeCharacterPrefix(bytes, static_cast<int>(byteCount), ByteLimit(),
                                 LineText::DoubleByteMode(AppSettings::sourceLanguage));
        std::memcpy(text, bytes, kept);
        text[kept] = 0;
        hasText = kept > 0 ? 1 : 0;
        length = kept;
        scroll = 0;
        End();
    }
    Paint();
}

const void* InputLine::Text() const {
    if (ChineseMode()) return wideText;
    return text;
}
