// Japanese and Korean composition: after every typed character the whole line is mapped back to
// the letters it was composed from, then composed afresh, longest match first, through the
// input-method dictionary.
#include <cstring>
#include <string>

#include "dict/DictFile.h"
#include "input/ImeLookup.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "text/StringList.h"

namespace {

// A byte string that keeps at most `capacity` bytes. Composition appends whole items and copied
// runs; nothing it holds is ever a control byte, so framing bytes that reach an item (the end
// marker of the last item, above all) are dropped here.
class ComposedText {
public:
    ComposedText(char* buffer, int capacity) : data(buffer), limit(capacity), size(0) {
        data[0] = 0;
    }
    void Append(const char* bytes, int count) {
        for (int i = 0; i < count && bytes[i] != 0; ++i) {
            if (static_cast<uint8_t>(bytes[i]) < 0x20) continue;
            if (size < limit) data[size++] = bytes[i];
        }
        data[size] = 0;
    }
    void Append(const char* bytes) { Append(bytes, static_cast<int>(std::strlen(bytes))); }
    int Size() const { return size; }
    const char* Bytes() const { return data; }

private:
    char* data;
    int limit;
    int size;
};

}  // namespace

void InputLine::Compose(const char* typed) {
    if (typed == nullptr || partners.inputMethod == nullptr || !partners.inputMethod->IsOpen()) {
        return;
    }
    const int n = static_cast<int>(strnlen(typed, kMaxBytes));
    const std::string letters = Uncompose(typed, n);
    ComposeLetters(letters.c_str(), static_cast<int>(letters.size()));
}

// Undo: the composed characters at the front back to their letters, until a byte that no
// composed character starts; the rest is kept as typed.
std::string InputLine::Uncompose(const char* typed, int n) const {
    std::string undone;
    if (partners.inputMethod == nullptr || !partners.inputMethod->IsOpen()) {
        return std::string(typed, static_cast<size_t>(n));
    }
    auto append = [&](const char* bytes, int count) {
        for (int i = 0; i < count && bytes[i] != 0; ++i) {
            if (static_cast<uint8_t>(bytes[i]) >= 0x20) undone += bytes[i];
        }
    };
    int pos = 0;
    while (pos < n) {
        bool matched = false;
        if (static_cast<uint8_t>(typed[pos]) >= 0x80) {
            for (int width = ime::kLongestKey; width >= 2 && !matched; width -= 2) {
                StringList items;
                if (!ime::LookUp(*partners.inputMethod, typed, n, pos, width, &items)) continue;
                const char* value = items.Item(1);
                const char* letters = ime::HasText(value) ? value : items.Item(0);
                append(letters, static_cast<int>(std::strlen(letters)));
                items.Clear();
                pos += width;
                matched = true;
            }
        }
        if (!matched) {
            append(typed + pos, n - pos);
            break;
        }
    }
    return undone;
}

// Composes the letters afresh, longest key first, and puts the result in the line. Only whether
// the result is shorter than the line's limit matters beyond that limit, so it is kept to a few
// bytes past it.
void InputLine::ComposeLetters(const char* m, int mLength) {
    if (partners.inputMethod == nullptr || !partners.inputMethod->IsOpen()) return;
    const bool secondValue =
        AppSettings::inputLanguage == kLanguageJapanese && partners.keyboard->CurrentPage() > 0;
    char composedBytes[kMaxBytes * 2 + 1];
    ComposedText composed(composedBytes, static_cast<int>(sizeof(composedBytes)) - 1);
    int pos = 0;
    while (pos < mLength) {
        StringList items;
        const int width = ime::LongestMatch(*partners.inputMethod, m, mLength, pos, &items);
        if (width == 0) {
            composed.Append(m + pos, mLength - pos);
            break;
        }
        const char* value = items.Item(1);
        if (items.count > 2 && secondValue && ime::HasText(items.Item(2))) value = items.Item(2);
        // A record with no value (or one of framing bytes only) leaves its key as typed.
        if (!ime::HasText(value)) {
            composed.Append(m + pos, width);
        } else {
            composed.Append(value);
        }
        items.Clear();
        pos += width;
    }
    // A result longer than the line leaves the text as typed.
    if (composed.Size() > ByteLimit()) return;
    SetText(composed.Bytes());
}
