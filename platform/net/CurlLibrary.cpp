/*
 * Loads libcurl at run time with dlopen and fills a table of function pointers, one for each name
 * in SLIDEHAUL_CURL_CALLS. One static Loaded holds the table and the outcome. The first Open does
 * the work and later ones repeat its answer, so a failure is not retried.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

struct Loaded {
    bool tried = false;
    bool open = false;
    std::string failure;
    CurlLibrary calls;
};

Loaded& TheLoaded() {
    static Loaded loaded;
    return loaded;
}

// "libcurl.so.4" followed by the words, built in place.
std::string Say(const char* words, const char* what = "") {
    std::string text = CurlLibrary::FILE_NAME;
    text += words;
    text += what;
    return text;
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string& why) {
    Loaded& loaded = TheLoaded();
    if (!loaded.tried) {
        loaded.tried = true;
        void* lib = dlopen(FILE_NAME, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* error = dlerror();
            loaded.failure = error ? std::string(error) : Say(" not found");
        }
// Runs only while no earlier lookup has failed, so `failure` names the first missing call. The
// library is not closed then or later.
#define SLIDEHAUL_CURL_LOOKUP(name)                                                   \
    if (lib && loaded.failure.empty()) {                                              \
        loaded.calls.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));   \
        if (!loaded.calls.name) loaded.failure = Say(" lacks ", #name);              \
    }
        SLIDEHAUL_CURL_CALLS(SLIDEHAUL_CURL_LOOKUP)
#undef SLIDEHAUL_CURL_LOOKUP
        loaded.open = loaded.failure.empty();
    }
    why = loaded.failure;
    return loaded.open ? &loaded.calls : nullptr;
}

bool CurlLibrary::IsOpen() { return TheLoaded().open; }

}  // namespace platform
