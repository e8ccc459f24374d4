// A monkey test of the whole program: the headless program on every device folder, fed seeded
// random streams of keys, characters, byte sequences and taps anywhere on the screen, with the
// invariants of the panes checked after every event.
//
// CI runs a few seeds; a long run is
//   LEXIVANT_MONKEY_SEEDS=100 LEXIVANT_MONKEY_EVENTS=10000 build/bin/test_monkey
// A failure prints the device, seed and event number; LEXIVANT_MONKEY_FIRST_SEED=N replays seed N.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/Host.h"
#include "settings/LanguageMode.h"
#include "tests/support/FreshProgram.h"
#include "wordlist/WordList.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Checks what must hold between any two events; returns an empty string or the broken rule.
std::string CheckInvariants() {
    const WordList& list = AppGlobals::wordList;
    std::ostringstream fault;
    if (list.rowCount < 0 || list.rowCount > WordList::kMaxRows) {
        fault << "row count " << list.rowCount;
        return fault.str();
    }
    int chained = 0;
    int topAt = -1, selectedAt = -1, lastAt = -1;
    for (const ListRow* row = list.startSentinel.next; row && row != &list.endSentinel;
         row = row->next) {
        if (row == list.topRow) topAt = chained;
        if (row == list.selectedRow) selectedAt = chained;
        if (row == list.lastVisibleRow) lastAt = chained;
        if (++chained > WordList::kMaxRows) break;
    }
    if (chained != list.rowCount) {
        fault << "chain holds " << chained << " rows, count says " << list.rowCount;
    } else if ((list.topRow && topAt < 0) || (list.selectedRow && selectedAt < 0) ||
               (list.lastVisibleRow && lastAt < 0)) {
        fault << "a row reference points outside the cache";
    } else if (list.selectedRow && list.topRow && list.lastVisibleRow &&
               (selectedAt < topAt || selectedAt > lastAt)) {
        fault << "selected row " << selectedAt << " outside " << topAt << ".." << lastAt;
    } else if (list.topRow && list.lastVisibleRow && lastAt - topAt > list.visibleRows - 1) {
        fault << "last visible row " << lastAt - topAt << " rows below the top";
    }
    if (!fault.str().empty()) return fault.str();

    const InputLine& line = AppGlobals::inputLine;
    if (AppGlobals::sourceLanguage == kLanguageChinese) {
        int units = 0;
        while (units <= InputLine::kMaxUnits && line.wideText[units]) ++units;
        if (units > InputLine::kMaxUnits || line.length > InputLine::kMaxUnits) {
            fault << "Chinese text of " << units << " units, length " << line.length;
        }
    } else {
        size_t bytes = strnlen(line.text, sizeof line.text);
        if (bytes > static_cast<size_t>(InputLine::kMaxBytes) ||
            line.length > InputLine::kMaxBytes) {
            fault << "text of " << bytes << " bytes, length " << line.length;
        }
    }
    if (!fault.str().empty()) return fault.str();

    // Pane geometry: the list and the view are as high as the keyboard leaves them, side by side.
    const int h = AppGlobals::workHeight;
    RECT listRect, viewRect;
    if (IsWindow(AppGlobals::listWindow) && IsWindow(AppGlobals::viewWindow) &&
        GetWindowRect(AppGlobals::listWindow, &listRect) &&
        GetWindowRect(AppGlobals::viewWindow, &viewRect)) {
        const int listHeight = listRect.bottom - listRect.top;
        const int viewHeight = viewRect.bottom - viewRect.top;
        const bool known = listHeight == h - 23 || listHeight == h - 77;
        if (!known || listHeight != viewHeight) {
            fault << "pane heights list " << listHeight << " view " << viewHeight;
        } else if (!AppGlobals::entryView.widened && viewRect.left != listRect.right + 1) {
            fault << "view at x " << viewRect.left << " beside a list ending at " << listRect.right;
        }
    }
    return fault.str();
}

// One random event, as a user's hand or a noisy keyboard could give it.
void RandomEvent(std::mt19937& rng, int width, int height) {
    static const UINT keys[] = {VK_UP,   VK_DOWN, VK_LEFT,   VK_RIGHT, VK_PRIOR,  VK_NEXT,
                                VK_HOME, VK_END,  VK_DELETE, VK_BACK,  VK_RETURN, VK_ESCAPE};
    std::uniform_int_distribution<int> pick(0, 99);
    int kind = pick(rng);
    if (kind < 30) {
        platform::TypeChar(static_cast<WCHAR>('a' + pick(rng) % 26));
    } else if (kind < 45) {
        platform::PressKey(keys[pick(rng) % 12]);
    } else if (kind < 55) {
        platform::TypeChar(static_cast<WCHAR>(pick(rng) * 256 / 100 + pick(rng) % 3));  // any byte
    } else if (kind < 60) {
        platform::TypeChar(static_cast<WCHAR>(0x4E00 + pick(rng) * 200));  // CJK
    } else if (kind < 65) {
        platform::TypeChar(static_cast<WCHAR>(0xA7));  // a GB2312 Cyrillic lead
        platform::TypeChar(static_cast<WCHAR>(0xA1 + pick(rng) % 0x51));
    } else if (kind < 67) {
        platform::PressKey('A', true);  // the About box
    } else {
        std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
        int tx = x(rng), ty = y(rng);
        platform::StylusDown(tx, ty);
        platform::StylusUp(tx, ty);
    }
}

struct MonkeyRun {
    std::string device;
    unsigned seed;
    int events;
    int done = 0;
    std::string failure;
};

// Runs the program until the events are used up, restarting it whenever it ends (the close
// button and Ctrl+Q end it). Returns the first broken invariant.
void RunMonkey(MonkeyRun& run) {
    std::mt19937 rng(run.seed);
    const int width = 240, height = 320;
    while (run.done < run.events && run.failure.empty()) {
        StartFreshProgram(width, height);
        platform::SetModulePath(run.device + "/Lexivant.exe");
        bool started = false;
        platform::SetInputSource([&]() -> bool {
            if (started) {
                std::string fault = CheckInvariants();
                if (!fault.empty()) {
                    std::ostringstream where;
                    where << run.device << " seed " << run.seed << " event " << run.done << ": "
                          << fault;
                    run.failure = where.str();
                    return false;
                }
            }
            started = true;
            if (run.done >= run.events) return false;
            ++run.done;
            RandomEvent(rng, width, height);
            return true;
        });
        LexivantMain(platform::ProgramInstance(), SW_SHOW);
        if (!started) {
            run.failure = run.device + ": the program ended before taking any input";
        }
    }
}

class Monkey : public ::testing::TestWithParam<const char*> {};

TEST_P(Monkey, InvariantsHoldUnderRandomInput) {
    std::string device = std::string(LEXIVANT_DEVICE_ROOT) + "/" + GetParam();
    if (!Exists(device + "/Lexivant.dic")) GTEST_SKIP() << device << " is not built";
    const int seeds = EnvInt("LEXIVANT_MONKEY_SEEDS", 3);
    const int events = EnvInt("LEXIVANT_MONKEY_EVENTS", 1500);
    const unsigned first = static_cast<unsigned>(EnvInt("LEXIVANT_MONKEY_FIRST_SEED", 1));
    for (unsigned seed = first; seed < first + static_cast<unsigned>(seeds); ++seed) {
        MonkeyRun run{device, seed, events, 0, ""};
        RunMonkey(run);
        ASSERT_EQ(run.failure, "") << "replay with LEXIVANT_MONKEY_FIRST_SEED=" << seed;
        EXPECT_EQ(run.done, events);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, Monkey,
                         ::testing::Values("english", "french", "japanese", "korean", "russian"));

}  // namespace
