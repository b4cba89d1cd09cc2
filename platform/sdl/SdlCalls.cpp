// The SDL calls the engine makes, each forwarding to the library SdlLibrary
// opens on first use. The list is what the engine and the Dear ImGui layer
// call: a call missing here fails the link, so nothing slips past it.
#include <SDL.h>

#include "platform/sdl/SdlLibrary.h"

namespace {

template <typename Call>
Call Look(const char* name) {
    return reinterpret_cast<Call>(platform::SdlLibrary::Find(name));
}

}  // namespace

// One forwarder: the address is looked up once; without it the call gives
// FALLBACK, what SDL itself returns when the call fails.
#define SLIDEHAUL_SDL_CALL(RESULT, NAME, PARAMETERS, ARGUMENTS, FALLBACK) \
    extern "C" RESULT SDLCALL NAME PARAMETERS {                           \
        static const auto call = Look<decltype(&NAME)>(#NAME);            \
        if (!call) return FALLBACK;                                       \
        return call ARGUMENTS;                                            \
    }

#define NOTHING void()

// Video, windows and GL contexts.
SLIDEHAUL_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
SLIDEHAUL_SDL_CALL(void, SDL_QuitSubSystem, (Uint32 flags), (flags), NOTHING)
SLIDEHAUL_SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
SLIDEHAUL_SDL_CALL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                   (title, x, y, w, h, flags), nullptr)
SLIDEHAUL_SDL_CALL(void, SDL_DestroyWindow, (SDL_Window * window), (window), NOTHING)
SLIDEHAUL_SDL_CALL(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id), nullptr)
SLIDEHAUL_SDL_CALL(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h), NOTHING)
SLIDEHAUL_SDL_CALL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
SLIDEHAUL_SDL_CALL(int, SDL_GetCurrentDisplayMode, (int index, SDL_DisplayMode* mode), (index, mode), -1)
SLIDEHAUL_SDL_CALL(int, SDL_GetDisplayDPI, (int index, float* ddpi, float* hdpi, float* vdpi), (index, ddpi, hdpi, vdpi), -1)
SLIDEHAUL_SDL_CALL(int, SDL_GetDisplayUsableBounds, (int index, SDL_Rect* rect), (index, rect), -1)
SLIDEHAUL_SDL_CALL(int, SDL_GL_LoadLibrary, (const char* path), (path), -1)
SLIDEHAUL_SDL_CALL(void, SDL_GL_ResetAttributes, (void), (), NOTHING)
SLIDEHAUL_SDL_CALL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
SLIDEHAUL_SDL_CALL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
SLIDEHAUL_SDL_CALL(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), NOTHING)
SLIDEHAUL_SDL_CALL(SDL_GLContext, SDL_GL_GetCurrentContext, (void), (), nullptr)
SLIDEHAUL_SDL_CALL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
SLIDEHAUL_SDL_CALL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
SLIDEHAUL_SDL_CALL(void, SDL_GL_SwapWindow, (SDL_Window * window), (window), NOTHING)
SLIDEHAUL_SDL_CALL(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h), NOTHING)

// Events, keyboard, text input and the clipboard.
SLIDEHAUL_SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
SLIDEHAUL_SDL_CALL(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
SLIDEHAUL_SDL_CALL(void, SDL_SetEventFilter, (SDL_EventFilter filter, void* userdata), (filter, userdata), NOTHING)
SLIDEHAUL_SDL_CALL(const Uint8*, SDL_GetKeyboardState, (int* numkeys), (numkeys), nullptr)
SLIDEHAUL_SDL_CALL(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
SLIDEHAUL_SDL_CALL(void, SDL_StartTextInput, (void), (), NOTHING)
SLIDEHAUL_SDL_CALL(void, SDL_StopTextInput, (void), (), NOTHING)
SLIDEHAUL_SDL_CALL(char*, SDL_GetClipboardText, (void), (), nullptr)
SLIDEHAUL_SDL_CALL(int, SDL_SetClipboardText, (const char* text), (text), -1)

// Sound conversion, memory, time, the browser.
SLIDEHAUL_SDL_CALL(int, SDL_BuildAudioCVT,
                   (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format,
                    Uint8 dst_channels, int dst_rate),
                   (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate), -1)
SLIDEHAUL_SDL_CALL(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt), -1)
SLIDEHAUL_SDL_CALL(void*, SDL_malloc, (size_t size), (size), nullptr)
SLIDEHAUL_SDL_CALL(void, SDL_free, (void* memory), (memory), NOTHING)
SLIDEHAUL_SDL_CALL(void, SDL_Delay, (Uint32 ms), (ms), NOTHING)
SLIDEHAUL_SDL_CALL(int, SDL_OpenURL, (const char* url), (url), -1)

// Asking whether a part of SDL runs opens nothing: without the library none does.
extern "C" Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
    if (!platform::SdlLibrary::IsOpen()) return 0;
    static const auto call = Look<decltype(&SDL_WasInit)>("SDL_WasInit");
    return call ? call(flags) : 0;
}

// Without the library, the reason it could not be had.
extern "C" const char* SDLCALL SDL_GetError(void) {
    if (!platform::SdlLibrary::IsOpen()) return platform::SdlLibrary::Failure();
    static const auto call = Look<decltype(&SDL_GetError)>("SDL_GetError");
    return call ? call() : platform::SdlLibrary::Failure();
}
