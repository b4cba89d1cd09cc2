/*
 * Opens an SDL window with a GL context and keeps both as untyped pointers that the destructor
 * releases. Opening tries desktop GL and GLES in the preferred order and hands out an object only
 * once a window and its context both exist, so the instance methods can rely on both pointers
 * being set. The static helpers for time and waiting need no window object.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>

namespace platform {

// Looks at the environment only and opens nothing, so true does not promise that Open will
// succeed. A variable set to an empty string counts as unset.
bool Window::DisplayAvailable() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* s = std::getenv(v); s && *s) return true;
    return false;
}

// The steady clock, not SDL's: a headless run reads the time too, and SDL
// is opened only with a window.
double Window::Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Window::Sleep(double seconds) {
    // A negative double has no defined conversion to Uint32, hence the test. Fractions of a
    // millisecond are dropped: 0.0169 s sleeps 16 ms.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

// With a null event pointer SDL leaves the event in its queue, so the next poll still receives it.
void Window::WaitForEvents(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)); }

double Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window));
    // The index is tested first, so mode is read only after SDL has filled it in.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // The GL library stays loaded for the process, so closing the last window
    // does not unload the driver (a new window would load it again).
    static bool gl_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)gl_loaded;
    std::unique_ptr<Window> w(new Window());
    int width = options.width, height = options.height;
    SDL_Rect usable;
    // With 900 usable rows the limit is 810, so 540x960 becomes 455x810. Multiplying before
    // dividing keeps the integer ratio from collapsing to zero.
    if (!options.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        // Keep the portrait shape on a small display.
        height = usable.h * 9 / 10;
        width = height * options.width / options.height;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    std::string reasons;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Without prefer_gles the first attempt gives false (desktop) and the second true (GLES);
        // with it the order is reversed.
        bool es = (attempt == 0) == options.prefer_gles;
        // Attributes are global to SDL and take effect when a window is created, so each attempt
        // resets them and makes its own window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* win = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!win) {
            reasons += std::string(es ? "GLES 3.0" : "GL 3.3") + " window: " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        if (!ctx) {
            reasons += std::string(es ? "GLES 3.0" : "GL 3.3") + " context: " + SDL_GetError() + "; ";
            SDL_DestroyWindow(win);
            continue;
        }
        // Ownership passes to w only here; after two failed attempts its destructor finds null
        // pointers and does nothing.
        w->window = win;
        w->context = ctx;
        w->gles = es;
        // Adaptive sync where the driver has it, else plain; a frame pacer
        // in the loop covers drivers that take neither.
        if (options.vsync && !options.hidden)
            w->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        else
            SDL_GL_SetSwapInterval(0);
        return w;
    }
    if (error) *error = reasons;
    return nullptr;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), static_cast<SDL_GLContext>(context)); }

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window)); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &width, &height); }

std::string Window::GlRendererName() const {
    // glGetString needs a current context and gives null without one, which shows as "?".
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

}  // namespace platform
