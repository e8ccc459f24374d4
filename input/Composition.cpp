// Japanese and Korean composition: after every typed character the whole line is mapped back to
// the letters it was composed from, then composed afresh, longest match first, through the
// input-method dictionary.
#include <cstring>

#include "dict/DictFile.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "settings/AppSettings.h"
#include "settings/LanguageMode.h"
#include "text/StringList.h"

namespace {

constexpr int kLongestKey = 12;
constexpr uint32_t kRecordLimit = 128;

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

// True when an item holds something besides framing bytes.
bool HasText(const char* item) {
    if (item == nullptr) return false;
    for (; *item != 0; ++item) {
        if (static_cast<uint8_t>(*item) >= 0x20) return true;
    }
    return false;
}

// Looks up the next `width` bytes of `text` from `pos` (all that are left if fewer) and, on a
// match, cuts the record into `items` at byte 1.
bool LookUp(DictFile& table, const char* text, int textLength, int pos, int width,
            StringList* items) {
    char key[kLongestKey + 1] = {};
    const int left = textLength - pos;
    const int count = width < left ? width : left;
    std::memcpy(key, text + pos, count);
    char record[kRecordLimit + 1] = {};
    uint32_t index = 0;
    if (!table.Lookup(key, record, kRecordLimit, &index)) return false;
    items->Split(record, 0x01);
    return true;
}

}  // namespace

void InputLine::Compose(const char* typed) {
    if (typed == nullptr || partners.inputMethod == nullptr || !partners.inputMethod->IsOpen()) {
        return;
    }
    const int n = static_cast<int>(strnlen(typed, kMaxBytes));

    // Undo: the composed characters at the front back to their letters. Each step consumes at
    // least two bytes and adds one item, so the bound below is never reached by a 20-byte line.
    char letters[kMaxBytes / 2 * StringList::kItemBytes + kMaxBytes + 1];
    ComposedText undone(letters, static_cast<int>(sizeof(letters)) - 1);
    int pos = 0;
    while (pos < n) {
        bool matched = false;
        if (static_cast<uint8_t>(typed[pos]) >= 0x80) {
            for (int width = kLongestKey; width >= 2 && !matched; width -= 2) {
                StringList items;
                if (!LookUp(*partners.inputMethod, typed, n, pos, width, &items)) continue;
                const char* value = items.Item(1);
                undone.Append(HasText(value) ? value : items.Item(0));
                items.Clear();
                pos += width;
                matched = true;
            }
        }
        if (!matched) {
            undone.Append(typed + pos, n - pos);
            break;
        }
    }

    // Compose the whole text again, longest key first. Only whether the result is shorter than
    // the line's limit matters beyond that limit, so it is kept to a few bytes past it.
    const bool secondValue =
        AppSettings::inputLanguage == kLanguageJapanese && partners.keyboard->CurrentPage() > 0;
    char composedBytes[kMaxBytes * 2 + 1];
    ComposedText composed(composedBytes, static_cast<int>(sizeof(composedBytes)) - 1);
    const char* m = undone.Bytes();
    const int mLength = undone.Size();
    pos = 0;
    while (pos < mLength) {
        bool matched = false;
        for (int width = kLongestKey; width >= 1 && !matched; --width) {
            StringList items;
            if (!LookUp(*partners.inputMethod, m, mLength, pos, width, &items)) continue;
            const char* value = items.Item(1);
            if (items.count > 2 && secondValue && HasText(items.Item(2))) value = items.Item(2);
            // A record with no value (or one of framing bytes only) leaves its key as typed.
            if (!HasText(value)) {
                composed.Append(m + pos, width < mLength - pos ? width : mLength - pos);
            } else {
                composed.Append(value);
            }
            items.Clear();
            pos += width;
            matched = true;
        }
        if (!matched) {
            composed.Append(m + pos, mLength - pos);
            break;
        }
    }
    SetText(composed.Bytes());
}
