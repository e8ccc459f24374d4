// The SDL functions the window mode calls, loaded from the shared library when the window mode
// starts. The headless mode and --help never load SDL or the desktop libraries behind it, so
// they start without paying for them.
#pragma once

#include <SDL.h>

#include <string>

struct SdlApi {
    decltype(&::SDL_Init) Init = nullptr;
    decltype(&::SDL_Quit) Quit = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_GetWindowFlags) GetWindowFlags = nullptr;
    decltype(&::SDL_RestoreWindow) RestoreWindow = nullptr;
    decltype(&::SDL_RaiseWindow) RaiseWindow = nullptr;
    decltype(&::SDL_CreateRenderer) CreateRenderer = nullptr;
    decltype(&::SDL_DestroyRenderer) DestroyRenderer = nullptr;
    decltype(&::SDL_CreateTexture) CreateTexture = nullptr;
    decltype(&::SDL_DestroyTexture) DestroyTexture = nullptr;
    decltype(&::SDL_UpdateTexture) UpdateTexture = nullptr;
    decltype(&::SDL_RenderClear) RenderClear = nullptr;
    decltype(&::SDL_RenderCopy) RenderCopy = nullptr;
    decltype(&::SDL_RenderPresent) RenderPresent = nullptr;
    decltype(&::SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_StartTextInput) StartTextInput = nullptr;
};

// The library's file name; the window mode loads it by this name unless told another.
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// Loads the library (once; later calls return the same table) and resolves every function.
// Returns nullptr with a one-line reason in *error when the library or a function is missing.
const SdlApi* LoadSdl(const char* library, std::string* error);
