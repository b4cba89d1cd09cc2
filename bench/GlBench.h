// An offscreen GL context for benchmarks that draw: SDL's offscreen window
// (Mesa's software rasteriser where there is no GPU) and the GL back end on
// it, made by the first call and kept for every later run of the process.
#pragma once

#include "platform/render/GlRenderBackend.h"
#include "platform/render/Window.h"

namespace benchmark {
class State;
}

namespace bench {

struct GlBench {
    platform::Window* window = nullptr;
    platform::GlRenderBackend* backend = nullptr;
};

// The context, with a drawing buffer of width x height on the first call
// (0 x 0: the window's own default size); null, with the run marked skipped
// and why, when none can be had.
const GlBench* OpenGl(benchmark::State& state, int width = 0, int height = 0);

}  // namespace bench
