#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

struct Library {
    std::once_flag opened;
    void* handle = nullptr;
    std::atomic<bool> open{false};
    // The process's count of shared objects loaded so far when the library
    // was last found missing: while no object has been loaded since, it
    // still is (asked every frame, the answer must cost next to nothing).
    std::atomic<unsigned long long> missing_at_loads{0};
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

namespace {

// How many shared objects the process has loaded since it started (never
// less than one: the executable): the dynamic loader keeps the count.
unsigned long long LoadsSoFar() {
    unsigned long long adds = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t size, void* out) {
            if (size >= offsetof(dl_phdr_info, dlpi_adds) + sizeof info->dlpi_adds)
                *static_cast<unsigned long long*>(out) = info->dlpi_adds;
            return 1;   // the first object carries the count
        },
        &adds);
    return adds;
}

}  // namespace

bool SdlLibrary::IsOpen() {
    Library& library = TheLibrary();
    if (library.open) return true;
    const unsigned long long loads = LoadsSoFar();
    if (loads != 0 && loads == library.missing_at_loads) return false;
    // Loaded already by something that links SDL (a test does): then this
    // is the library the calls go to, and opening it loads nothing new.
    void* loaded = dlopen(FILE_NAME, RTLD_NOW | RTLD_NOLOAD);
    if (!loaded) {
        library.missing_at_loads = loads;
        return false;
    }
    dlclose(loaded);
    return Find("SDL_WasInit") != nullptr;
}

const char* SdlLibrary::Failure() {
    Library& library = TheLibrary();
    std::lock_guard<std::mutex> lock(library.failure_lock);
    return library.failure.c_str();
}

}  // namespace platform
