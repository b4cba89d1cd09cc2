// One frame step of a scene of 1,000 objects with 3 components each, and
// loading that scene from its JSON. Heap allocations of a steady frame are
// counted and reported as a counter (the target is zero).
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include <nlohmann/json.hpp>

#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace {

using namespace platform;

struct Spin : Component {
    float angle = 0, speed = 90;
    void Update(float dt) override { angle += speed * dt; }
};
struct Bob : Component {
    float phase = 0;
    void Update(float dt) override {
        phase += dt;
        transform()->local_position.y = phase * 0.01f;
    }
};
struct Tick : Component {
    int ticks = 0;
    void FixedUpdate(float) override { ++ticks; }
};

nlohmann::json SceneDoc(int count = 1000) {
    TypeBuilder<Spin>("BenchSpin").Field("speed", &Spin::speed);
    TypeBuilder<Bob>("BenchBob");
    TypeBuilder<Tick>("BenchTick");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", "O" + std::to_string(i)},
                           {"position", {i % 40, 0, i / 40}},
                           {"components", {{{"type", "BenchSpin"}, {"speed", 45}}, {{"type", "BenchBob"}}, {{"type", "BenchTick"}}}}});
    return {{"objects", objects}};
}

void BM_FrameStep1000Objects(benchmark::State& state) {
    Log::SetEcho(false);
    Engine::Reset();
    ContentLoader loader;
    loader.BuildScene(SceneDoc(), "bench");
    for (int i = 0; i < 10; ++i) Engine::Step(1.0f / 60.0f);
    long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.SetLabel("target < 6 us, 0 allocs");
    Engine::Reset();
}
BENCHMARK(BM_FrameStep1000Objects)->Unit(benchmark::kMicrosecond);

// Loading is linear in the scene's size: 10,000 objects take at most about
// ten times as long as 1,000 (the target allows twelve).
void BM_LoadSceneObjects(benchmark::State& state) {
    Log::SetEcho(false);
    nlohmann::json doc = SceneDoc(static_cast<int>(state.range(0)));
    ContentLoader loader;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        state.ResumeTiming();
        loader.BuildScene(doc, "bench");
    }
    Engine::Reset();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSceneObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
