// Opening and reading data files: only regular files, never blocking, never crashing on a file
// that changes under an open handle; program paths that keep the program folder's own bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileApi.h"
#include "platform/ProgramDirectory.h"
#include "platform/Utf8.h"
#include "tests/support/TempDir.h"

namespace {

HANDLE OpenRead(const std::u16string& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadAll(HANDLE file) {
    std::string out;
    char buffer[64];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
    return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::u16string Wide(const std::string& utf8) {
    return platform::Utf16FromUtf8(utf8);
}

class FileApiTest : public ::testing::Test {
protected:
    void TearDown() override { ResetFiles(); }
    TempDir dir_;
};

TEST_F(FileApiTest, OnlyRegularFilesOpenAndNoneWaits) {
    const std::string fifo = dir_.File("Lexivant.dic");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir_.File("folder"));
    alarm(20);  // a blocking open would stall here; the alarm ends the test instead
    for (const std::string& path : {fifo, dir_.File("folder"), std::string("/dev/zero"),
                                    std::string("/dev/null"), dir_.File("missing")})
        EXPECT_EQ(OpenRead(Wide(path)), INVALID_HANDLE_VALUE) << path;
    alarm(0);
    HANDLE regular = OpenRead(Wide(dir_.Write("plain.dic", "abc")));
    ASSERT_NE(regular, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(regular), "abc");
    CloseHandle(regular);
}

TEST_F(FileApiTest, AFileShrunkOrReplacedUnderAnOpenHandleReadsShortNeverFaults) {
    const std::string path = dir_.Write("Lexivant.dic", std::string(20000, 'x'));
    HANDLE file = OpenRead(Wide(path));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char byte = 0;
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(file, &byte, 1, &got, nullptr));
    ASSERT_EQ(truncate(path.c_str(), 10), 0);
    // Past the new end, inside and outside the buffered block: nothing comes back.
    for (LONG at : {9000L, 15000L}) {
        SetFilePointer(file, at, nullptr, FILE_BEGIN);
        got = 7;
        EXPECT_TRUE(ReadFile(file, &byte, 1, &got, nullptr));
        EXPECT_EQ(got, 0u) << at;
    }
    SetFilePointer(file, 8, nullptr, FILE_BEGIN);
    EXPECT_EQ(ReadAll(file), "xx");
    // Replaced by a rename: the open handle keeps reading the file it opened.
    const std::string fresh = dir_.Write("fresh.dic", "new");
    ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    EXPECT_EQ(ReadAll(file), std::string(10, 'x'));
    CloseHandle(file);
}

TEST_F(FileApiTest, TheProgramFolderKeepsItsOwnBackslashesAndOnlyAddedOnesBecomeSlashes) {
    // A folder named a\b, and the folder a/b that re-parsing its name would find instead.
    const std::string odd = dir_.path() + "/a\\b";
    std::filesystem::create_directories(odd + "/Font");
    std::filesystem::create_directories(dir_.path() + "/a/b/Font");
    dir_.Write("a\\b/Lexivant.dic", "right");
    dir_.Write("a\\b/Font/CHZK16J.DOT", "right font");
    dir_.Write("a/b/Lexivant.dic", "wrong");
    dir_.Write("a/b/Font/CHZK16J.DOT", "wrong font");

    ASSERT_TRUE(platform::SetModulePath(odd + "/Lexivant.exe"));
    const std::u16string folder = platform::ProgramDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'\\');
    EXPECT_EQ(platform::LinuxPathOf(folder + u"Font\\CHZK16J.DOT"), odd + "/Font/CHZK16J.DOT");
    for (const auto& [name, expected] :
         {std::pair{u"Lexivant.dic", "right"}, {u"Font\\CHZK16J.DOT", "right font"}}) {
        HANDLE file = OpenRead(folder + name);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(ReadAll(file), expected);
        CloseHandle(file);
    }
}

TEST_F(FileApiTest, AModulePathOfAnyLengthGivesItsWholeFolder) {
    std::string parent = dir_.path();
    while (parent.size() < 400) parent += "/" + std::string(60, 'd');
    std::filesystem::create_directories(parent + "/english");
    WriteFile(parent + "/english/Lexivant.dic", "deep");
    WriteFile(parent + "/Lexivant.dic", "parent");
    ASSERT_TRUE(platform::SetModulePath(parent + "/english/Lexivant.exe"));
    const std::u16string folder = platform::ProgramDirectory();
    EXPECT_EQ(platform::LinuxPathOf(folder), parent + "/english/");
    HANDLE file = OpenRead(folder + u"Lexivant.dic");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(file), "deep");
    CloseHandle(file);
}

TEST_F(FileApiTest, PathsThatNameNoFileAreRefused) {
    // A module path that is not strict UTF-8: an overlong slash, a Latin-1 name, a zero.
    for (const std::string& path :
         {dir_.path() + "/a\xC0\xAF"
                        "b/Lexivant.exe",
          dir_.path() + "/caf\xE9/Lexivant.exe", std::string("/tmp/a\0b/Lexivant.exe", 22)}) {
        EXPECT_FALSE(platform::SetModulePath(path));
        EXPECT_TRUE(platform::ProgramDirectory().empty());
    }
    // An unpaired surrogate names no file; it is never turned into some other name.
    dir_.Write("\xEF\xBF\xBD", "replacement character");
    std::u16string lone = Wide(dir_.path() + "/");
    lone += static_cast<char16_t>(0xD800);
    std::string converted;
    EXPECT_FALSE(platform::LinuxPathOf(lone, &converted));
    EXPECT_EQ(OpenRead(lone), INVALID_HANDLE_VALUE);
}

}  // namespace
