// The whole program on one fuzzed data file: a device folder (links to the built one) in which
// one file, chosen by the first byte, holds the rest of the input; the program starts, types,
// moves, taps and swaps direction, and ends. Any file may be anything: the program shows what it
// can, or stops with its message, and never crashes.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Host.h"
#include "tests/support/FreshProgram.h"

namespace fs = std::filesystem;

namespace {

struct Target {
    const char* device;
    const char* file;
};

// Every kind of data file the program reads, in the folders whose profile reads it.
const Target kTargets[] = {
    {"french", "Lexivant.dic"},      {"french", "CnLexivant.dic"},  {"french", "French.kbd"},
    {"japanese", "japanese.ime"},    {"japanese", "Lexivant.dic"},  {"japanese", "japanese.kbd"},
    {"korean", "korean.ime"},        {"russian", "Lexivant.dic"},   {"russian", "CnLexivant.dic"},
    {"russian", "Gramtabl.dic"},     {"russian", "rus_wrul.dic"},   {"russian", "CnRussian.txt"},
    {"russian", "UniRussian.txt"},   {"russian", "russian.kbd"},    {"french", "Font/CHZK16F.DOT"},
    {"japanese", "Font/JPZK16.DOT"}, {"korean", "Font/KOZK16.DOT"}, {"russian", "Font/CHZK16J.DOT"},
};

// The device folders as links to the built files, made once.
const std::string& Devices() {
    static const std::string root = [] {
        const std::string dir = fuzz::ScratchDir() + "/devices";
        for (const char* device : {"french", "japanese", "korean", "russian"}) {
            const fs::path from = fs::path(LEXIVANT_DEVICE_ROOT) / device;
            if (!fs::exists(from / "Lexivant.dic")) __builtin_trap();  // build the data first
            fs::create_directories(fs::path(dir) / device);
            for (const auto& e : fs::recursive_directory_iterator(from)) {
                const fs::path to = fs::path(dir) / device / fs::relative(e.path(), from);
                if (e.is_directory())
                    fs::create_directories(to);
                else
                    fs::create_symlink(e.path(), to);
            }
        }
        return dir;
    }();
    return root;
}

void RunSession(const std::string& device) {
    StartFreshProgram();
    platform::SetMessageSink(
        [](HWND, const std::u16string&, const std::u16string&, UINT) { return IDOK; });
    platform::SetModulePath(device + "/Lexivant.exe");
    const std::vector<std::function<void()>> events = {
        [] { platform::TypeChar(u'a'); },
        [] { platform::TypeChar(u'n'); },
        [] {
            platform::PostCharacter(0xA7);
            platform::PostCharacter(0xA1);
        },
        [] { platform::PressKey(VK_DOWN); },
        [] { platform::PressKey(VK_NEXT); },
        [] {
            platform::StylusDown(40, 80);
            platform::StylusUp(40, 80);
        },
        [] {
            platform::StylusDown(20, 250);  // a key of the soft keyboard
            platform::StylusUp(20, 250);
        },
        [] {
            platform::StylusDown(10, 36);  // the direction button
            platform::StylusUp(10, 36);
        },
        [] { platform::TypeChar(u'b'); },
        [] { platform::PressKey(VK_UP); },
    };
    size_t next = 0;
    platform::SetInputSource([&]() -> bool {
        if (next >= events.size()) return false;
        events[next++]();
        return true;
    });
    LexivantMain(platform::ProgramInstance(), SW_SHOW);
    EndProgram();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Target& target = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
    const std::string device = Devices() + "/" + target.device;
    const std::string file = device + "/" + target.file;
    const std::string original = fs::read_symlink(file).string();
    fs::remove(file);
    fuzz::WriteFile(file, data + 1, size - 1);
    RunSession(device);
    fs::remove(file);
    fs::create_symlink(original, file);
    return 0;
}
