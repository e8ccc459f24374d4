// The running program's own budgets, on the headless program with the English device folder:
// a typed character, an arrow key, a page key, a tap on a list row and the direction swap, each
// from the input message to every pane painted; start-up to the first finished paint.
//
// The program runs its own message loop; the platform calls the input source whenever every
// message has been handled and every window painted. Each benchmark is driven from inside that
// source: it injects one event, and the time until the source is called again is one iteration.
//
// The typed character runs twice in one run: argument 0 is the program's read mode (every file
// through its page buffers), 1 the same with every data file read whole into memory at open.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "platform/Api.h"
#include "platform/FileApi.h"
#include "platform/Host.h"
#include "tests/support/FreshProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string DevicePath() {
    const char* env = std::getenv("LEXIVANT_BENCH_DEVICE");
    return env && *env ? env : std::string(LEXIVANT_DEVICE_ROOT) + "/english";
}

bool DeviceBuilt() {
    struct stat st;
    return stat((DevicePath() + "/Lexivant.dic").c_str(), &st) == 0;
}

void StartFresh() {
    StartFreshProgram();
    platform::SetModulePath(DevicePath() + "/Lexivant.exe");
}

// Runs the program. Once it is idle after its first paint, `prepare` runs untimed; then every
// iteration times `event` (injected input) until the program is idle again, and runs `undo`
// (untimed, its own messages handled) before the next iteration.
void RunTimed(benchmark::State& state, const std::function<void()>& prepare,
              const std::function<void()>& event, const std::function<void()>& undo,
              bool filesInMemory = false) {
    if (!DeviceBuilt()) {
        state.SkipWithError("the English device folder is not built");
        return;
    }
    StartFresh();
    if (filesInMemory) platform::SetWholeFileLimit(UINT64_MAX);
    enum class Phase { Start, Prepared, Timing, Undoing } phase = Phase::Start;
    Clock::time_point started;
    platform::SetInputSource([&]() -> bool {
        switch (phase) {
            case Phase::Start:
                phase = Phase::Prepared;
                if (prepare) prepare();
                return true;
            case Phase::Timing: {
                auto elapsed = std::chrono::duration<double>(Clock::now() - started).count();
                state.SetIterationTime(elapsed);
                if (undo) {
                    phase = Phase::Undoing;
                    undo();
                    return true;
                }
                break;
            }
            case Phase::Prepared:
            case Phase::Undoing:
                break;
        }
        if (!state.KeepRunning()) return false;
        phase = Phase::Timing;
        started = Clock::now();
        event();
        return true;
    });
    LexivantMain(platform::ProgramInstance(), SW_SHOW);
}

void Tap(int x, int y) {
    platform::StylusDown(x, y);
    platform::StylusUp(x, y);
}

void TypeText(const char16_t* text) {
    for (; *text; ++text) platform::TypeChar(*text);
}

// Each iteration types the next letter of a long run of words, so the searches move through the
// dictionary rather than meeting the same pages every time; a line full starts over.
void BM_TypedCharacter(benchmark::State& state) {
    static const char16_t kText[] =
        u"house water light tree garden letter window bread river stone music paper";
    size_t at = 0;
    RunTimed(
        state, nullptr,
        [&] {
            const char16_t c = kText[at];
            at = (at + 1) % (sizeof kText / sizeof kText[0] - 1);
            platform::TypeChar(c == u' ' ? u'\x1b' : c);  // Escape clears the line between words
        },
        nullptr, state.range(0) == 1);
    state.SetLabel(state.range(0) == 0 ? "program's read mode" : "files in memory");
}
BENCHMARK(BM_TypedCharacter)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ArrowKey(benchmark::State& state) {
    bool down = true;
    RunTimed(
        state, [] { TypeText(u"house"); },
        [&] {
            platform::PressKey(down ? VK_DOWN : VK_UP);
            down = !down;
        },
        nullptr);
}
BENCHMARK(BM_ArrowKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PageKey(benchmark::State& state) {
    bool down = true;
    RunTimed(
        state, [] { TypeText(u"house"); },
        [&] {
            platform::PressKey(down ? VK_NEXT : VK_PRIOR);
            down = !down;
        },
        nullptr);
}
BENCHMARK(BM_PageKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TapListRow(benchmark::State& state) {
    // The list pane's rows start at screen y 26 + 22 + 2; rows 1 and 3 alternate.
    bool first = true;
    RunTimed(
        state, [] { TypeText(u"house"); },
        [&] {
            Tap(30, 26 + 22 + 2 + (first ? 19 : 57) + 5);
            first = !first;
        },
        nullptr);
}
BENCHMARK(BM_TapListRow)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DirectionSwap(benchmark::State& state) {
    // The direction button is the input line's first 32 pixels, at screen y 27.
    RunTimed(
        state, nullptr, [] { Tap(10, 36); }, nullptr);
}
BENCHMARK(BM_DirectionSwap)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ComposeScreen(benchmark::State& state) {
    RunTimed(
        state, [] { TypeText(u"house"); },
        [] { benchmark::DoNotOptimize(platform::ComposeScreen()); }, nullptr);
}
BENCHMARK(BM_ComposeScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Start-up to the first finished paint: from the entry point to the program's first idle moment.
void BM_StartupToFirstPaint(benchmark::State& state) {
    if (!DeviceBuilt()) {
        state.SkipWithError("the English device folder is not built");
        return;
    }
    for (auto _ : state) {
        // The process-wide objects are built before the entry point runs: count them in.
        platform::ResetPlatform();
        Clock::time_point started = Clock::now();
        AppGlobals::Reset();
        platform::SetHeadless(true);
        platform::SetScreenSize(240, 320);
        platform::SetModulePath(DevicePath() + "/Lexivant.exe");
        platform::SetInputSource([&]() -> bool {
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
            return false;
        });
        LexivantMain(platform::ProgramInstance(), SW_SHOW);
    }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
