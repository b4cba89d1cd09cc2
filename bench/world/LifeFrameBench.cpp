// The busiest frame of an area map: the suburbs with its delivery order,
// filled up to 20 traffic cars, 20 pedestrians, 10 dogs and 30 loose cargo
// boxes, with a stack of 5 more on the truck, while the truck drives a slow
// circle. Null render back end. Counters: heap allocations per frame and the
// numbers of each kind actually in the scene.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "bench/RuntimeBench.h"

#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"
#include "world/Dog.h"
#include "world/Pedestrian.h"
#include "world/TrafficCar.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int CARS = 20, PEOPLE = 20, DOGS = 10, LOOSE_BOXES = 30, STACK = 5;
constexpr float ROWS[] = {-38, -16, 6, 28};

template <class T>
int Count() {
    std::vector<T*> found;
    platform::Engine::FindObjectsOfType(found);
    return static_cast<int>(found.size());
}

platform::GameObject* Place(const std::string& tmpl, float x, float z, float yaw) {
    return platform::Engine::Instantiate("Templates/World/" + tmpl, {x, 0.05f, z}, platform::Quat::Euler(0, yaw, 0));
}

// Tops the map up to the counts above: cars on the north lanes heading west,
// people on the north pavements, dogs and boxes in the open east of the roads.
void FillUp() {
    for (int i = Count<world::TrafficCar>(); i < CARS; ++i)
        Place("TrafficCar", 30.0f - 12.0f * static_cast<float>(i / 4 % 4), ROWS[i % 4] + 1.6f, 180);
    for (int i = Count<world::Pedestrian>(); i < PEOPLE; ++i)
        Place("Pedestrian", 28.0f - 14.0f * static_cast<float>(i / 4 % 4), ROWS[i % 4] - 4.4f - 0.9f * static_cast<float>(i / 16), 180);
    for (int i = Count<world::Dog>(); i < DOGS; ++i) Place("Dog", -50.0f + 4.0f * static_cast<float>(i), -56.0f, 0);
    // The order's boxes and the map's loose ones count; the stack comes on top.
    std::vector<world::CargoBox*> boxes;
    for (int i = Count<world::CargoBox>(); i < LOOSE_BOXES + STACK; ++i) {
        platform::GameObject* box = Place("CargoBox", 48.0f + 3.0f * static_cast<float>(i % 4), -30.0f + 3.0f * static_cast<float>(i / 4), 0);
        if (auto* b = box ? box->GetComponent<world::CargoBox>() : nullptr) boxes.push_back(b);
    }
    app::Runtime::Step(DT);   // the new objects start
    if (world::CargoManager* stack = world::CargoManager::itself)
        for (int i = 0; i < STACK && i < static_cast<int>(boxes.size()); ++i) stack->AddCargo(boxes[i]);
}

void BM_BusiestMapFrame(benchmark::State& state) {
    platform::NullRenderBackend backend;
    platform::Renderer renderer(&backend);
    if (!bench::StartScene(state, "life", "Scenes/Suburbs")) return;
    // The delivery order sets out its boxes in its first frames.
    for (int i = 0; i < 30; ++i) app::Runtime::Step(DT);
    FillUp();
    int frame = 0;
    auto drive = [&frame] {
        // A slow circle: the truck keeps turning, the stick never rests.
        float a = static_cast<float>(frame++) * 0.01f;
        platform::Input::FeedJoystick(std::cos(a), std::sin(a));
        app::Runtime::Step(DT);
    };
    // One lap of the circle first: what is seen for the first time fills its caches.
    for (int i = 0; i < 630; ++i) drive();
    long before = bench::HeapAllocations();
    long frames = 0, worst = 0, frames_allocating = 0;
    for (auto _ : state) {
        long at = bench::HeapAllocations();
        drive();
        long n = bench::HeapAllocations() - at;
        worst = std::max(worst, n);
        frames_allocating += n > 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["frames_allocating"] = static_cast<double>(frames_allocating) / static_cast<double>(frames);
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["cars"] = Count<world::TrafficCar>();
    state.counters["pedestrians"] = Count<world::Pedestrian>();
    state.counters["dogs"] = Count<world::Dog>();
    state.counters["cargo_boxes"] = Count<world::CargoBox>();
    state.counters["stacked"] = world::CargoManager::itself ? world::CargoManager::itself->GetCargoCount() : 0;
    state.counters["draw_calls"] = renderer.LastStats().draw_calls;
    state.SetLabel("target < 80 us");
    platform::Input::FeedJoystick(0, 0);
}
BENCHMARK(BM_BusiestMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
