#include "text/StringList.h"

#include <cstring>
#include <new>

StringList::StringList() : count(0) {
    for (char*& item : items) item = nullptr;
}

StringList::~StringList() {
    Clear();
}

// A list split again without a Clear would lose its items, so Split frees them first.
void StringList::Split(const char* text, char separator) {
    Clear();
    if (text == nullptr) return;
    size_t length = std::strlen(text);
    size_t i = 0;
    while (i < length) {
        char* item = new (std::nothrow) char[kItemBytes + 1];
        if (item == nullptr) return;
        int held = 0;
        while (i < length && text[i] != separator && held < kItemBytes) item[held++] = text[i++];
        item[held] = 0;
        // The byte that stopped the copy is skipped: the separator, or the byte after a segment
        // that filled its item.
        i++;
        if (count < kMaxItems) {
            items[count++] = item;
        } else {
            delete[] item;
        }
    }
}

const char* StringList::Item(int n) const {
    if (n < 0 || n >= count) return nullptr;
    return items[n];
}

int StringList::Clear() {
    int held = count;
    for (char*& item : items) {
        delete[] item;
        item = nullptr;
    }
    count = 0;
    return held;
}
