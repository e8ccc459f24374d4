// Composition with the input-method tables built into the device folders: common words typed
// letter by letter on the device keyboard come out as a user of each language expects.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/Startup.h"
#include "keyboard/SoftKeyboard.h"

namespace input_tests {
namespace {

// Runs the whole program once for each word, against a device folder that was built beforehand.
// The keyboard page, the letters and a final look at the line are queued as steps, and
// LexivantMain takes one of them each time it asks for input. Once the queue is empty the input
// source returns false and LexivantMain can return, so the result is checked after that. A folder
// that was not built skips the test.
struct DeviceWord {
    const char* language;
    const char* table;
    unsigned page;  // the soft keyboard's page while typing
    std::string letters;
    std::string composed;  // Shift_JIS or EUC-KR
};

void PrintTo(const DeviceWord& w, std::ostream* os) {
    *os << w.language << " " << w.letters;
}

class DeviceWordTest : public LineTest, public ::testing::WithParamInterface<DeviceWord> {};

TEST_P(DeviceWordTest, ComposesTheWord) {
    const DeviceWord& word = GetParam();
    const std::string folder = std::string(LEXIVANT_DEVICE_ROOT) + "/" + word.language;
    if (!std::filesystem::exists(folder + "/" + word.table) ||
        !std::filesystem::exists(folder + "/Lexivant.dic")) {
        GTEST_SKIP() << "no built device folder " << folder;
    }
    platform::SetModulePath(folder + "/Lexivant.exe");
    std::vector<std::function<void()>> steps;
    // Setting the page is itself a step, so it happens when the program already asks for input and
    // after whatever its startup does.
    steps.push_back([&word] { AppGlobals::softKeyboard.currentPage = word.page; });
    for (char letter : word.letters) {
        steps.push_back([letter] { platform::TypeChar(static_cast<WCHAR>(letter)); });
    }
    std::string shown;
    // The line is read while the program is still running. The variable outlives LexivantMain, so
    // the reference held by the step stays valid.
    steps.push_back([&shown] { shown = Bytes(); });
    size_t next = 0;
    platform::SetInputSource([&steps, &next] {
        if (next >= steps.size()) return false;
        steps[next++]();
        return true;
    });
    LexivantMain(nullptr, SW_SHOW);
    // If the program ended before using up its input, the text would be missing or incomplete, and
    // this check tells that apart from a wrong composition.
    ASSERT_EQ(next, steps.size());
    EXPECT_EQ(shown, word.composed) << word.letters;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceWordTest,
    ::testing::Values(
        DeviceWord{"japanese", "japanese.ime", 0, "sakura", "\x82\xB3\x82\xAD\x82\xE7"},
        DeviceWord{"japanese", "japanese.ime", 1, "sakura", "\x83\x54\x83\x4E\x83\x89"},
        DeviceWord{"korean", "korean.ime", 0, "hangug", "\xC7\xD1\xB1\xB9"},
        DeviceWord{"korean", "korean.ime", 1, "hangug", "\xC7\xD1\xB1\xB9"}),
    [](const ::testing::TestParamInfo<DeviceWord>& info) {
        // The page is part of the name because the same word is typed on both pages and test names
        // must differ.
        return std::string(info.param.language) + "_" + info.param.letters + "_page" +
               std::to_string(info.param.page);
    });

}  // namespace
}  // namespace input_tests
