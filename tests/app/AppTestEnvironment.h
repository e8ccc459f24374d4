// Puts the platform and the program's process-wide state back to a fresh start before each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/AppGlobals.h"
#include "platform/Host.h"
#include "res/Resources.h"
#include "tests/support/FreshProgram.h"

namespace testing_support {

class FreshProgram : public ::testing::Test {
protected:
    void SetUp() override { StartFreshProgram(); }
    void TearDown() override { EndProgram(); }
};

// A path of ASCII characters as the program's UTF-16.
inline std::u16string Utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace testing_support
