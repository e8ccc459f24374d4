// The Russian words a Chinese entry lists show their stress, as the Russian entries do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/HostRun.h"

namespace {

TEST(RussianReverseStress, TheListedWordsOfAChineseEntryCarryTheirStress) {
    const std::string folder = std::string(LEXIVANT_DEVICE_ROOT) + "/russian";
    if (!std::filesystem::exists(testing_support::HostExecutable()) ||
        !std::filesystem::exists(folder + "/CnLexivant.dic"))
        GTEST_SKIP() << "the Russian device folder is not built";
    testing_support::HostRun host;
    // 书 in the Chinese direction, then книга itself in the Russian one.
    const testing_support::HostResult result =
        host.Run(folder,
                 "tap 10 37\ntype 书\nstate @/reverse.json\ntap 10 37\n"
                 "bytes a7dca7dfa7daa7d4a7d1\nstate @/main.json\nquit\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // GB2312 кн, the mark, ига.
    const std::string stressed = "a7dca7df27a7daa7d4a7d1";
    EXPECT_NE(host.State("reverse.json")["view"]["text"].Str().find("0a" + stressed + "0a"),
              std::string::npos);
    EXPECT_EQ(host.State("main.json")["view"]["title"].Str(), stressed);
}

}  // namespace
