// The key map: the layout text in pages of 3 rows of 14 two-byte cells, the text of one key, and
// what pressing a key sends to the input line.
#include <cstring>
#include <utility>

#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"

namespace {

constexpr char kBar = '|';
constexpr int kColumns = 14;
constexpr uint32_t kMinimumCopy = 2 * SoftKeyboard::kPageBytes;

// Codes of the special keys, as KeyText gives them: "|0" to "|3".
constexpr char kBackspaceKey = 1;
constexpr char kEnterKey = 2;
constexpr char kPageKey = 3;
constexpr char kSpaceKey = 4;

// Decodes the cell at `cell` into `out` (3 bytes, already cleared); `end` is the end of the text.
void DecodeCell(const char* cell, const char* end, char* out) {
    const char first = cell[0];
    // A cell whose second byte lies past the text reads its terminating zero there.
    const char second = cell + 1 < end ? cell[1] : 0;
    if (first == kBar) {
        if (second >= '0' && second <= '4') out[0] = static_cast<char>(second - '0' + 1);
        return;
    }
    out[0] = first;
    if (second != kBar) out[1] = second;
}

}  // namespace

SoftKeyboard::SoftKeyboard()
    : currentPage(0),
      lastPage(0),
      language(kLanguageWestern),
      keyIcons{},
      layout(nullptr),
      window(nullptr),
      height(0),
      width(0),
      top(0),
      left(0),
      keyText{},
      layoutLength(0) {}

void SoftKeyboard::SendToLine(uint8_t byte) {
    partners.inputLine->HandleMessage(WM_CHAR, byte, 0);
}

SoftKeyboard::~SoftKeyboard() {
    delete[] layout;
    layout = nullptr;
    delete[] keptLayout.text;
    keptLayout.text = nullptr;
    for (HICON& icon : keyIcons) {
        if (icon != nullptr) DestroyIcon(icon);
        icon = nullptr;
    }
}

namespace {

// A private copy of a layout text of n bytes; at least two pages are allocated, so the cell reads
// of a short last page stay inside.
char* CopyLayout(const char* text, uint32_t n) {
    const uint32_t size = (n > kMinimumCopy ? n : kMinimumCopy) + 1;
    char* copy = new char[size];
    std::memset(copy, 0, size);
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

void SoftKeyboard::SetLayout(const char* text) {
    if (text == nullptr) return;
    const uint32_t n = static_cast<uint32_t>(std::strlen(text));
    if (n < static_cast<uint32_t>(kPageBytes)) return;
    delete[] layout;
    layout = CopyLayout(text, n);
    layoutLength = n;
    lastPage =
        AppSettings::inputLanguage == kLanguageRussian ? n / (2 * kPageBytes) : n / kPageBytes;
}

void SoftKeyboard::SetChineseLayout(const char* text) {
    if (text == nullptr) return;
    const uint32_t n = static_cast<uint32_t>(std::strlen(text));
    if (n < static_cast<uint32_t>(kPageBytes)) return;
    // The pinyin keys are ASCII, drawn as Western text; its pages are counted as outside Russian.
    if (chineseLayoutInUse) {
        delete[] layout;
        layout = CopyLayout(text, n);
        layoutLength = n;
        lastPage = n / kPageBytes;
        language = kLanguageWestern;
    } else {
        delete[] keptLayout.text;
        keptLayout = {CopyLayout(text, n), n, 0, n / kPageBytes, kLanguageWestern};
    }
    hasChineseLayout = true;
}

void SoftKeyboard::UseChineseLayout(bool chinese) {
    if (chinese == chineseLayoutInUse || !hasChineseLayout) return;
    std::swap(layout, keptLayout.text);
    std::swap(layoutLength, keptLayout.length);
    std::swap(currentPage, keptLayout.currentPage);
    std::swap(lastPage, keptLayout.lastPage);
    std::swap(language, keptLayout.language);
    chineseLayoutInUse = chinese;
    // A keyboard shown in both directions shows its new keys at once.
    Paint();
}

const char* SoftKeyboard::KeyText(int row, int column) {
    std::memset(keyText, 0, sizeof keyText);
    if (layout == nullptr || row < 0 || row > 2 || column < 0 || column >= kColumns) {
        return keyText;
    }
    const uint64_t offset = static_cast<uint64_t>(kPageBytes) * currentPage +
                            2u * static_cast<uint64_t>(column + kColumns * row);
    if (offset >= layoutLength) return keyText;
    DecodeCell(layout + offset, layout + layoutLength, keyText);
    return keyText;
}

void SoftKeyboard::PressKey(int row, int column, const RECT* rect) {
    char text[sizeof keyText];
    std::memcpy(text, KeyText(row, column), sizeof text);
    switch (text[0]) {
        case 0:
            return;
        case kBackspaceKey:
            SendToLine(8);
            return;
        case kEnterKey:
            SendToLine(13);
            return;
        case kPageKey:
            currentPage = currentPage < lastPage ? currentPage + 1 : 0;
            Paint();
            return;
        case kSpaceKey:
            SendToLine(32);
            return;
        default:
            if (rect != nullptr) DrawKey(rect, text, true);
            SendToLine(static_cast<uint8_t>(text[0]));
            if (text[1] != 0) SendToLine(static_cast<uint8_t>(text[1]));
            Paint();
            return;
    }
}
