// Up to 60 items of at most 32 bytes cut from a byte string at a separator.
#pragma once

#include <cstdint>

class StringList {
public:
    StringList();
    virtual ~StringList();

    void Split(const char* text, char separator);
    const char* Item(int n) const;
    int Clear();

    static constexpr int kMaxItems = 60;
    static constexpr int kItemBytes = 32;

    char* items[kMaxItems];
    int32_t count;
};
