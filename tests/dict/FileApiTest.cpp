/*
 * Checks that the platform layer's file calls open, read, seek, close and report the module path
 * as Win32 does. Results are judged by the return value together with the stored byte count, since
 * a read at the end succeeds with a count of 0 while a refused read fails. Open handles are state
 * of the whole process, which one ResetFiles call clears.
 */
#include <gtest/gtest.h>

#include "RawDict.h"
#include "platform/Api.h"
#include "platform/FileApi.h"
#include "platform/Host.h"

namespace {

HANDLE OpenRead(const std::u16string& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(FileApi, ReadsSeeksAndEndsLikeWin32) {
    TempDir dir;
    dir.Write("data.bin", "0123456789");
    std::u16string path = Wide(dir.path() + "/data.bin");
    for (char16_t& c : path) {
        if (c == u'/') c = u'\\';
    }
    HANDLE file = OpenRead(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "backslash paths open";
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    DWORD got = 99;
    ASSERT_TRUE(ReadFile(file, buffer, 1, &got, nullptr));
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(buffer[0], '0');
    // The one-byte read left the position at 1, and 1 + 3 = 4.
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_CURRENT), 4u);
    // Sixteen bytes are asked for and six remain, so the read is short but succeeds.
    ASSERT_TRUE(ReadFile(file, buffer, 16, &got, nullptr));
    EXPECT_EQ(std::string(buffer, got), "456789");
    ASSERT_TRUE(ReadFile(file, buffer, 4, &got, nullptr));
    EXPECT_EQ(got, 0u) << "at the end a read succeeds with no byte";
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 8u);
    // 8 - 9 would be before the start of the file. A seek beyond the end, as to 100 below, is
    // allowed.
    EXPECT_EQ(SetFilePointer(file, -9, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 8u)
        << "a refused seek leaves the position";
    EXPECT_EQ(SetFilePointer(file, 100, nullptr, FILE_BEGIN), 100u);
    ASSERT_TRUE(ReadFile(file, buffer, 4, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FileApi, RefusesStaleForeignAndWritingHandles) {
    TempDir dir;
    std::u16string path = Wide(dir.Write("a.bin", "abc"));
    HANDLE first = OpenRead(path);
    ASSERT_TRUE(CloseHandle(first));
    HANDLE second = OpenRead(path);  // may reuse the slot, never the value
    EXPECT_NE(first, second);
    char byte = 0;
    // The 7 shows that a refused read also sets the count to 0.
    DWORD got = 7;
    EXPECT_FALSE(ReadFile(first, &byte, 1, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_FALSE(ReadFile(nullptr, &byte, 1, &got, nullptr));
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, &byte, 1, &got, nullptr));
    // The address of a local variable is a plausible pointer that was never given out as a handle.
    EXPECT_FALSE(ReadFile(reinterpret_cast<HANDLE>(&byte), &byte, 1, &got, nullptr));
    ResetFiles();
    EXPECT_FALSE(ReadFile(second, &byte, 1, &got, nullptr)) << "a reset closes every handle";

    // Asking for write access is enough to be refused, though the file exists and could be read.
    EXPECT_EQ(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                          nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenRead(Wide(dir.path() + "/missing")), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenRead(Wide(dir.path())), INVALID_HANDLE_VALUE) << "a directory is not a file";
    HANDLE empty = OpenRead(Wide(dir.Write("empty", "")));
    ASSERT_NE(empty, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(ReadFile(empty, &byte, 1, &got, nullptr));
    EXPECT_EQ(got, 0u);
    CloseHandle(empty);
}

TEST(FileApi, ModulePathIsAnsweredInBackslashForm) {
    platform::SetModulePath("/opt/device/Lexivant.exe");
    WCHAR buffer[64];
    // The length leaves out the terminator: 4 + 7 + 13 = 24.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 64), 24u);
    EXPECT_EQ(std::u16string(buffer), u"\\opt\\device\\Lexivant.exe");
    // Five units hold four characters and the terminator.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 5), 5u)
        << "too small: cut, terminated, size returned";
    EXPECT_EQ(std::u16string(buffer), u"\\opt");
}

}  // namespace
