// A program state for composing against the input-method tables built into the device folders:
// the input line on a pane of its own, the language mode set and the table open.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "dict/DictFile.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/Host.h"
#include "res/Resources.h"
#include "settings/LanguageMode.h"
#include "tests/support/FreshProgram.h"
#include "tests/support/Iconv.h"

namespace ime_tests {

// UTF-8 to the table's code set (SHIFT_JIS or EUC-KR); Latin letters stay as they are.
inline std::string Encode(const std::string& utf8, const char* charset) {
    return testing_support::Iconv(utf8, charset, "UTF-8");
}

class ImeTest : public ::testing::Test {
protected:
    void SetUp() override { StartFreshProgram(); }
    void TearDown() override { EndProgram(); }

    // False when the device folder's table was not built.
    bool Open(const char* folder, const char* file, LanguageMode mode) {
        const std::string path = std::string(LEXIVANT_DEVICE_ROOT) + "/" + folder + "/" + file;
        if (!std::filesystem::exists(path)) return false;
        AppGlobals::sourceLanguage = mode;
        AppGlobals::inputLanguage = mode;
        AppGlobals::listLanguage = mode;
        AppGlobals::textLanguage = mode;
        HWND pane = CreateWindowExW(0, u"static", u"_InputWin", WS_POPUP | WS_VISIBLE, 1, 1, 238,
                                    20, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(pane, nullptr);
        AppGlobals::inputLine.Attach(pane, nullptr);
        const std::u16string wide(path.begin(), path.end());
        EXPECT_TRUE(AppGlobals::imeDictionary.Open(wide.c_str()));
        return AppGlobals::imeDictionary.IsOpen();
    }

    static void Type(char letter) {
        AppGlobals::inputLine.HandleMessage(WM_CHAR, static_cast<uint8_t>(letter), 0);
    }
    // The line's text after each letter of `letters`, typed on an empty line.
    static std::vector<std::string> TypeWord(const std::string& letters) {
        AppGlobals::inputLine.SetText("");
        std::vector<std::string> shown;
        for (char letter : letters) {
            Type(letter);
            shown.push_back(Text());
        }
        return shown;
    }
    static std::string Text() { return std::string(AppGlobals::inputLine.text); }
    static std::string Composed(const std::string& text) {
        AppGlobals::inputLine.SetText("");
        AppGlobals::inputLine.Compose(text.c_str());
        return Text();
    }
};

// Every record of the open table, as the reader gives it: headword and the items after it.
struct Record {
    std::string headword;
    std::vector<std::string> items;  // split at 0x01, the closing pair left in the last one
};

inline std::vector<Record> ReadAll(DictFile& dict) {
    std::vector<Record> records;
    char buffer[129];
    for (uint32_t i = 0; i < dict.header.entryCount; ++i) {
        if (!dict.ReadRecord(i, buffer, 128)) break;
        const std::string record(buffer);
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t sep; (sep = record.find('\x01', start)) != std::string::npos; start = sep + 1) {
            parts.push_back(record.substr(start, sep - start));
        }
        parts.push_back(record.substr(start));
        Record r{parts[0], std::vector<std::string>(parts.begin() + 1, parts.end())};
        records.push_back(r);
    }
    return records;
}

}  // namespace ime_tests
