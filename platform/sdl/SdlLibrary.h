// SDL opened when it is first called, not linked: a run that never opens a
// window, a sound device or the system browser (headless runs, tests, the
// tools) then loads neither the library nor the forty-odd libraries it
// needs. The SDL calls the engine makes are defined in SdlCalls.cpp and
// forward here; a call made while the library cannot be had fails as SDL
// fails (an error result, a null pointer, no event) and SDL_GetError says
// why. The web build links SDL and has none of this.
#pragma once

namespace platform {

class SdlLibrary {
public:
    static constexpr const char* FILE_NAME = "libSDL2-2.0.so.0";

    // The address of the named call, opening the library on first use; null
    // when the library or the call is missing (said once in the log).
    static void* Find(const char* name);
    // True once the library is in the process; never loads it.
    static bool IsOpen();
    // Why the library could not be opened or lacks a call; empty otherwise.
    static const char* Failure();
};

}  // namespace platform
