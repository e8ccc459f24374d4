// Start-up in the Russian profile on a copy of the built device folder, with each of the
// profile's own files taken away in turn: start-up goes on silently, and the other tables load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "platform/Host.h"
#include "russian/GrammarTable.h"
#include "russian/WordRuleDict.h"
#include "tests/support/FreshProgram.h"
#include "tests/support/TempDir.h"
#include "text/CyrillicMap.h"

namespace {

const std::string kFolder = std::string(LEXIVANT_DEVICE_ROOT) + "/russian/";

class RussianStartup : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Lexivant.dic", "CnLexivant.dic", "Gramtabl.dic", "CnRussian.txt",
                                 "UniRussian.txt", "rus_wrul.dic"}) {
            if (!std::filesystem::exists(kFolder + name)) GTEST_SKIP() << name << " not built";
        }
        StartFreshProgram();
    }
    void TearDown() override { EndProgram(); }

    // Copies the Russian device folder without one file and runs start-up's data steps there.
    bool StartWithout(const std::string& missing) {
        namespace fs = std::filesystem;
        fs::copy(kFolder, copy.path(), fs::copy_options::recursive);
        if (!missing.empty()) fs::remove(copy.File(missing));
        platform::SetModulePath(copy.File("Lexivant.exe"));
        return LoadProgramData();
    }

    TempDir copy;
};

}  // namespace

TEST_F(RussianStartup, EachMissingTableIsSilentAndLeavesTheOthersLoaded) {
    struct Case {
        const char* missing;
        bool rules, grammar, letters;
    };
    const Case cases[] = {
        {"", true, true, true},
        {"rus_wrul.dic", false, true, true},
        {"Gramtabl.dic", true, false, true},
        {"CnRussian.txt", true, true, false},
        {"UniRussian.txt", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("without ") + c.missing);
        TearDown();
        SetUp();
        std::filesystem::remove_all(copy.path());
        std::filesystem::create_directory(copy.path());
        ASSERT_TRUE(StartWithout(c.missing));
        EXPECT_TRUE(platform::MessagesShown().empty());
        EXPECT_EQ(AppGlobals::sourceLanguage, kLanguageRussian);
        EXPECT_EQ(AppGlobals::wordRuleDict.dictionary.IsOpen(), c.rules);
        EXPECT_EQ(AppGlobals::grammarTable.loaded == 1, c.grammar);
        EXPECT_EQ(AppGlobals::cyrillicMap.cyrillicLoaded == 1, c.letters);
        // A grammar line is described only when the table is there.
        EXPECT_EQ(AppGlobals::grammarTable.Describe("m")[0] != 0, c.grammar);
    }
}
