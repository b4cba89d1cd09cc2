// CPU time of one rendered frame of the first level: gathering the scene and
// the screen UI into draw lists (null back end), and the same plus GL
// submission on an offscreen context. Counters: draw calls per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Runtime.h"
#include "bench/GlBench.h"
#include "bench/RuntimeBench.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

bool StartLevel(benchmark::State& state) {
    static bool started = false;
    if (started) return true;
    if (!bench::StartRuntime("render") || !app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001")) {
        state.SkipWithError("cannot load Scenes/Puzzle_levels/Level_001");
        return false;
    }
    for (int i = 0; i < 10; ++i) app::Runtime::Step(1.0f / 60.0f);
    started = true;
    return true;
}

void Report(benchmark::State& state, const platform::Renderer& r) {
    state.counters["draw_calls"] = r.LastStats().draw_calls;
    state.counters["instances"] = r.LastStats().instances;
    state.counters["triangles"] = r.LastStats().triangles;
}

void BM_LevelFrameSubmission(benchmark::State& state) {
    platform::Screen::width = 540;
    platform::Screen::height = 960;
    if (!StartLevel(state)) return;
    platform::NullRenderBackend backend;
    platform::Renderer renderer(&backend);
    for (auto _ : state) renderer.Render();
    Report(state, renderer);
    state.SetLabel("target < 20 us, <= 15 draw calls");
}
BENCHMARK(BM_LevelFrameSubmission)->Unit(benchmark::kMicrosecond);

// The screen UI's sprite atlas, made once by the first drawn frame: with
// the blocks a shape fills or leaves alone set at once (1), and every pixel
// worked out on its own (0).
void BM_SpriteAtlasBuild(benchmark::State& state) {
    const bool whole_blocks = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(platform::Sprites::RebuildAtlas(whole_blocks));
    state.SetLabel(whole_blocks ? "part of the first GL frame, target < 150 ms whole" : "every pixel on its own, for comparison");
}
BENCHMARK(BM_SpriteAtlasBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LevelFrameGl(benchmark::State& state) {
    const bench::GlBench* gl = bench::OpenGl(state);
    if (!gl) return;
    int w = 0, h = 0;
    gl->window->DrawableSize(w, h);
    platform::Screen::width = w;
    platform::Screen::height = h;
    if (!StartLevel(state)) return;
    platform::Renderer renderer(gl->backend);
    renderer.Render();   // first frame uploads meshes and textures
    for (auto _ : state) renderer.Render();
    Report(state, renderer);
}
BENCHMARK(BM_LevelFrameGl)->Unit(benchmark::kMicrosecond);

}  // namespace
