#include "tests/support/Iconv.h"

// What the tests of the built device dictionaries share: paths as the reader takes them, text
// between encodings, and opening a dictionary the build may not have made.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A build path (ASCII) as the UTF-16 the reader opens.
inline std::u16string Wide(const std::string& path) {
    std::u16string wide;
    for (unsigned char c : path) wide.push_back(static_cast<char16_t>(c));
    return wide;
}

// Text from one encoding to another through iconv; empty when a character does not convert.
using testing_support::Iconv;

// Opens a built dictionary, or skips the test when the build has not produced it.
#define OPEN_OR_SKIP(dict, path)                                                    \
    do {                                                                            \
        if (!std::filesystem::exists(path)) GTEST_SKIP() << (path) << " not built"; \
        ASSERT_TRUE((dict).Open(Wide(path).c_str())) << (path);                     \
    } while (0)
