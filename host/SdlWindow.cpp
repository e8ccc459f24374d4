/*
 * Runs the program in an SDL window. RunWindow checks for a display, loads SDL, opens an SdlScreen
 * under a time limit, and hands SdlScreen::Next to RunProgram as its source of input. Next shows
 * the composed screen, waits for desktop events and passes them to the platform layer as keys,
 * characters and stylus presses, until the window is closed. The sdl table is shared by everything
 * here and must be set before a screen is made.
 */
#include "host/SdlWindow.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "host/HostRun.h"
#include "host/SdlApi.h"
#include "host/ShownFrame.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"
#include "platform/Keyboard.h"
#include "platform/Utf8.h"

namespace {

const SdlApi* sdl = nullptr;  // loaded when the window mode starts

// Owns the window, renderer and texture. It must be gone before sdl->Quit, since its destructor
// still calls SDL.
class SdlScreen {
public:
    // On false, whatever was already created is left to the destructor, which skips the null ones.
    bool Open(const HostOptions& o) {
        options_ = o;
        window_ = sdl->CreateWindow("Lexivant", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.width * o.scale, o.height * o.scale, 0);
        if (!window_) return false;
        renderer_ = sdl->CreateRenderer(window_, -1, 0);
        // Falls back to drawing in software where no default renderer can be made.
        if (!renderer_) renderer_ = sdl->CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;
        // The texture has the device's own size and the window is larger by the scale; RenderCopy
        // with null rectangles stretches one to the other. RGB888 in SDL takes four bytes a pixel,
        // which matches the uint32_t pixels.
        texture_ = sdl->CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, o.width, o.height);
        return texture_ != nullptr;
    }

    ~SdlScreen() {
        if (texture_) sdl->DestroyTexture(texture_);
        if (renderer_) sdl->DestroyRenderer(renderer_);
        if (window_) sdl->DestroyWindow(window_);
    }

    void Present() {
        const platform::Screen& screen = platform::ComposeScreen();
        if (!shown_.NeedsShowing(screen)) return;
        // The last argument is the length of a row in bytes: a width of 240 gives 960.
        sdl->UpdateTexture(texture_, nullptr, screen.pixels.data(),
                           screen.width * static_cast<int>(sizeof(uint32_t)));
        sdl->RenderClear(renderer_);
        sdl->RenderCopy(renderer_, texture_, nullptr, nullptr);
        sdl->RenderPresent(renderer_);
    }

    // The input source: shows the screen, then waits for the next desktop event.
    bool Next() {
        if (platform::ServeForegroundRequests()) Raise();
        Present();
        SDL_Event e;
        // The wait wakes now and then to see whether another start asked for this window.
        while (!sdl->WaitEventTimeout(&e, kRequestPollMs)) {
            // No event was filled in when the wait timed out, so this path returns without
            // touching e.
            if (platform::ServeForegroundRequests()) {
                Raise();
                return true;  // the program handles the activation, then the screen is shown
            }
        }
        // Takes everything already queued before returning, so a burst of events costs one Present
        // at the next call, not one each. A quit ends the loop at once and leaves the events
        // behind it unhandled.
        do {
            if (!Handle(e)) return false;
        } while (sdl->PollEvent(&e));
        return true;
    }

private:
    static constexpr int kRequestPollMs = 200;

    void Raise() {
        // Raising changes only the stacking order, so a minimized window has to be restored first.
        if (sdl->GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) sdl->RestoreWindow(window_);
        sdl->RaiseWindow(window_);
    }

    // False means the user closed the window; events of no interest give true.
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                // After these the window may no longer hold the frame, so the next Present must
                // draw even if the pixels are unchanged.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    shown_.Lost();
                return true;
            case SDL_KEYDOWN:
                Key(e.key.keysym);
                return true;
            case SDL_TEXTINPUT: {
                std::u16string units;
                // Text that is not valid UTF-8 is dropped whole. A character beyond U+FFFF is
                // typed as two units: U+1F600 as D83D, then DE00.
                if (platform::Utf16FromStrictUtf8(e.text.text, &units))
                    for (char16_t u : units) platform::TypeChar(u);
                return true;
            }
            case SDL_MOUSEBUTTONDOWN:
                // Window pixels become device pixels by whole division: at scale 2, both 100 and
                // 101 give 50.
                if (e.button.button == SDL_BUTTON_LEFT)
                    platform::StylusDown(e.button.x / options_.scale, e.button.y / options_.scale);
                return true;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    platform::StylusUp(e.button.x / options_.scale, e.button.y / options_.scale);
                return true;
            default:
                return true;
        }
    }

    // Keys that type text arrive again as text input and become their characters there; the
    // others, and Control with a letter (an accelerator), are pressed as virtual keys.
    void Key(const SDL_Keysym& key) {
        const platform::Key* k = platform::KeyOfHostKey(key.sym);
        if (!k) return;
        const bool control = (key.mod & KMOD_CTRL) != 0;
        // A plain C returns here, or it would be typed twice; Control+C goes on to PressKey, and
        // Control with a text key that is no letter is dropped.
        if (k->TypesText() && !(control && k->IsLetter())) return;
        platform::PressKey(k->virtualKey, control);
    }

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    ShownFrame shown_;
};

// A variable that is set but empty counts as not set.
bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string DisplayName() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland) return std::string("Wayland display ") + wayland;
    const char* x = std::getenv("DISPLAY");
    return std::string("display ") + (x ? x : "");
}

// One line: why there is no window, and the headless command that needs none.
int NoWindow(const HostOptions& options, const std::string& why) {
    // Returns the exit value, so a caller can report and leave in one statement.
    std::fprintf(stderr,
                 "lexivant: %s; run it headless instead: lexivant --headless --device %s "
                 "--script FILE\n",
                 why.c_str(), platform::ShownText(options.device, 200).c_str());
    return kExitStartFailure;
}

// Ends the process when connecting to the display takes longer than a live display ever does: a
// server that accepts the connection and never answers would otherwise hold the start forever.
class DisplayWatchdog {
public:
    DisplayWatchdog(const HostOptions& options, std::string display)
        : options_(options), display_(std::move(display)), thread_([this] { Watch(); }) {}
    ~DisplayWatchdog() {
        {
            // done_ changes under the lock, so the watcher cannot miss it between testing it and
            // going to sleep.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    static constexpr int kSeconds = 5;

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers a stray wake-up, and a start that finished before this thread began
        // to wait.
        if (wake_.wait_for(lock, std::chrono::seconds(kSeconds), [this] { return done_; })) return;
        NoWindow(options_, "the " + display_ + " does not answer (waited " +
                               std::to_string(kSeconds) + " s)");
        std::fflush(stderr);
        // The main thread may be stuck inside SDL, so the process ends without destructors or exit
        // handlers; hence the flush before it. The lock is still held, so a start that finishes
        // just now blocks in the destructor and does not run on.
        std::_Exit(kExitStartFailure);
    }

    const HostOptions& options_;
    std::string display_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last because members are built in this order: the thread uses the mutex, the
    // condition and done_ as soon as it starts.
    std::thread thread_;
};

}  // namespace

int RunWindow(const HostOptions& options) {
    if (!HaveDisplay()) return NoWindow(options, "no display to open a window on");
    // The library's name can be overridden, to try another build of it.
    const char* library = std::getenv("LEXIVANT_SDL_LIBRARY");
    std::string error;
    sdl = LoadSdl(library && *library ? library : kSdlLibrary, &error);
    if (!sdl) return NoWindow(options, error);
    int result = kExitStartFailure;
    {
        // This scope destroys the screen before Quit below.
        SdlScreen screen;
        {
            // Covers both Init and Open, and is gone before RunProgram, so the limit never applies
            // to a running program.
            DisplayWatchdog watchdog(options, DisplayName());
            if (sdl->Init(SDL_INIT_VIDEO) != 0)
                return NoWindow(options,
                                "cannot open the " + DisplayName() + ": " + sdl->GetError());
            if (!screen.Open(options))
                return NoWindow(options, std::string("cannot open a window: ") + sdl->GetError());
        }
        // Text keys are ignored as key presses, so their characters come only from the text input
        // events this turns on.
        sdl->StartTextInput();
        result = RunProgram(
            options, [&screen] { return screen.Next(); }, false);
    }
    sdl->Quit();
    return result;
}
