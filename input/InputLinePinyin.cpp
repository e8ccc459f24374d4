// Typing pinyin in the Chinese direction: letters, tone digits and apostrophes compose into the
// words of the pinyin table after the characters already in the line; Tab shows the last word's
// next candidate; a space ends the word being typed; Backspace takes back one letter. Characters
// from a desktop input method and the Latin signs of the keyboard's second page go in whole.
#include "dict/DictFile.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "wordlist/WordList.h"

bool InputLine::PinyinInput() const {
    return ChineseMode() && pinyin.Ready();
}

bool InputLine::ChineseKeyboard() const {
    return PinyinInput() && partners.keyboard != nullptr && partners.keyboard->HasChineseLayout();
}

void InputLine::ShowComposition() {
    const std::u16string shown = pinyin.Text();
    const size_t count = shown.size() < kMaxUnits ? shown.size() : kMaxUnits;
    shown.copy(wideText, count);
    wideText[count] = 0;
    length = static_cast<int>(count);
    hasText = length > 0 ? 1 : 0;
    if (hasText == 0) scroll = 0;
    ShowEnd();
}

void InputLine::InsertPinyin(unsigned code) {
    const bool letter = PinyinComposition::IsPinyinLetter(code);
    if (code == ' ') {
        // A space ends the word being typed, so that the next letters start one of their own
        // (xian, space, shi: 先是, not 显示); it is no text of its own.
        if (highlighted == 0) {
            pinyin.Follow(wideText, hasText == 1 ? length : 0);
            pinyin.Settle();
        }
        return;
    }
    // Besides pinyin, the printable ASCII of the keyboard's second page (capitals, digits and
    // signs of headwords such as T恤 or 3C) and every character from 0x100 go in; the rest of
    // the single bytes are refused, as in Chinese mode without pinyin.
    if (!letter && code < 0x100 && (code < 0x21 || code > 0x7E)) return;
    if (highlighted == 1) {
        SetText("");
        highlighted = 0;
    }
    pinyin.Follow(wideText, hasText == 1 ? length : 0);
    const bool changed = letter ? pinyin.AddLetter(static_cast<char>(code), kMaxUnits)
                                : pinyin.AddCharacter(static_cast<WCHAR>(code), kMaxUnits);
    if (changed) ShowComposition();
}

void InputLine::NextCandidate() {
    pinyin.Follow(wideText, hasText == 1 ? length : 0);
    if (!pinyin.NextCandidate(kMaxUnits)) return;
    partners.wordList->textFromList = 0;
    highlighted = 0;
    ShowComposition();
}

void InputLine::BackspacePinyin() {
    pinyin.Follow(wideText, length);
    pinyin.TakeBack(kMaxUnits);
    ShowComposition();
}
