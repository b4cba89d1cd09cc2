/*
 * Opens one hidden window and a GL back end on it at the first call, then hands the same pair to
 * later callers, whose width and height are ignored. A failed first try is not repeated: each
 * later run is skipped with the kept error.
 */
#include "bench/GlBench.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

const GlBench* OpenGl(benchmark::State& state, int width, int height) {
    static std::unique_ptr<platform::Window> window;
    static std::unique_ptr<platform::GlRenderBackend> backend;
    static GlBench opened;
    static std::string error;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // The final 0 leaves a driver already set in the environment alone.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowOptions o;
        if (width > 0 && height > 0) {
            o.width = width;
            o.height = height;
        }
        o.hidden = true;
        o.vsync = false;
        window = platform::Window::Open(o, &error);
        if (window) backend = platform::GlRenderBackend::Create(window->IsGles(), &error);
        else error = "no GL context: " + error;
        opened = {window.get(), backend.get()};
    }
    if (!backend) {
        state.SkipWithError(error.empty() ? "no GL back end" : error.c_str());
        return nullptr;
    }
    return &opened;
}

}  // namespace bench
