#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

struct Library {
    std::once_flag opened;
    void* handle = nullptr;
    std::atomic<bool> open{false};
    std::mutex failure_lock;
    std::string failure;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

void Fail(Library& library, const std::string& why) {
    {
        std::lock_guard<std::mutex> lock(library.failure_lock);
        if (!library.failure.empty()) return;
        library.failure = why;
    }
    Log::Warning("SDL: " + why);
}

}  // namespace

void* SdlLibrary::Find(const char* name) {
    Library& library = TheLibrary();
    std::call_once(library.opened, [&library] {
        // The sound mixer, opened later, finds this one by its name.
        library.handle = dlopen(FILE_NAME, RTLD_NOW | RTLD_LOCAL);
        if (!library.handle) {
            const char* error = dlerror();
            Fail(library, error ? error : std::string(FILE_NAME) + " not found");
            return;
        }
        library.open = true;
    });
    if (!library.handle) return nullptr;
    // Looked up in the library itself: the executable's forwarders carry
    // the same names.
    void* call = dlsym(library.handle, name);
    if (!call) Fail(library, std::string(FILE_NAME) + " lacks " + name);
    return call;
}

bool SdlLibrary::IsOpen() {
    if (TheLibrary().open) return true;
    // Loaded already by something that links SDL (a test does): then this
    // is the library the calls go to, and opening it loads nothing new.
    void* loaded = dlopen(FILE_NAME, RTLD_NOW | RTLD_NOLOAD);
    if (!loaded) return false;
    dlclose(loaded);
    return Find("SDL_WasInit") != nullptr;
}

const char* SdlLibrary::Failure() {
    Library& library = TheLibrary();
    std::lock_guard<std::mutex> lock(library.failure_lock);
    return library.failure.c_str();
}

}  // namespace platform
