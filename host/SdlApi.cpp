/*
 * Fills a table of SDL function pointers with dlopen and dlsym. LoadSdl opens the library,
 * ResolveAll looks up the functions one by one, and the finished table is kept in a static that
 * callers share by pointer. It is published only when whole, so a caller that gets a non-null
 * table can call any entry without checking it.
 */
#include "host/SdlApi.h"

#include <dlfcn.h>

namespace {

// Fn is deduced from the table's field, so the address dlsym gives takes the type SDL's own header
// declares.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn* out, std::string* error) {
    *out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (*out) return true;
    *error = std::string("no ") + name + " in the SDL library";
    return false;
}

bool ResolveAll(void* h, SdlApi* api, std::string* e) {
    // The chain stops at the first name not found, so the error tells of that one.
    return Resolve(h, "SDL_Init", &api->Init, e) && Resolve(h, "SDL_Quit", &api->Quit, e) &&
           Resolve(h, "SDL_GetError", &api->GetError, e) &&
           Resolve(h, "SDL_CreateWindow", &api->CreateWindow, e) &&
           Resolve(h, "SDL_DestroyWindow", &api->DestroyWindow, e) &&
           Resolve(h, "SDL_GetWindowFlags", &api->GetWindowFlags, e) &&
           Resolve(h, "SDL_RestoreWindow", &api->RestoreWindow, e) &&
           Resolve(h, "SDL_RaiseWindow", &api->RaiseWindow, e) &&
           Resolve(h, "SDL_CreateRenderer", &api->CreateRenderer, e) &&
           Resolve(h, "SDL_DestroyRenderer", &api->DestroyRenderer, e) &&
           Resolve(h, "SDL_CreateTexture", &api->CreateTexture, e) &&
           Resolve(h, "SDL_DestroyTexture", &api->DestroyTexture, e) &&
           Resolve(h, "SDL_UpdateTexture", &api->UpdateTexture, e) &&
           Resolve(h, "SDL_RenderClear", &api->RenderClear, e) &&
           Resolve(h, "SDL_RenderCopy", &api->RenderCopy, e) &&
           Resolve(h, "SDL_RenderPresent", &api->RenderPresent, e) &&
           Resolve(h, "SDL_WaitEventTimeout", &api->WaitEventTimeout, e) &&
           Resolve(h, "SDL_PollEvent", &api->PollEvent, e) &&
           Resolve(h, "SDL_StartTextInput", &api->StartTextInput, e);
}

}  // namespace

const SdlApi* LoadSdl(const char* library, std::string* error) {
    static SdlApi api;
    static bool loaded = false;
    // Once a load has succeeded, the library argument is no longer looked at.
    if (loaded) return &api;
    // Kept open for the life of the process: SDL's own threads and atexit work run from it.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        *error = std::string("cannot load the SDL library: ") + (why ? why : library);
        return nullptr;
    }
    // Resolved into a local first: a failure halfway leaves the shared table untouched, and a
    // later call may try again, even with another library.
    SdlApi resolved;
    if (!ResolveAll(handle, &resolved, error)) {
        dlclose(handle);
        return nullptr;
    }
    api = resolved;
    loaded = true;
    return &api;
}
