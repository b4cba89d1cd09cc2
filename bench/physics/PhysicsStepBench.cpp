// One physics step of an open-world sized scene: 200 loose boxes, 20 boxes
// in jointed stacks, one kinematic truck driving a loop through them, all on
// a ground plane. Two phases: boxes tumbling and being pushed ("active"),
// and the same scene once most boxes have come to rest ("settled"), and
// that again among 2000 static props.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

GameObject* MakeBox(Vec3 position, bool kinematic, Vec3 size = Vec3::One()) {
    GameObject* g = Engine::CreateObject("Box");
    g->transform.local_position = position;
    g->AddComponent<BoxCollider>()->size = size;
    g->AddComponent<Rigidbody>()->is_kinematic = kinematic;
    return g;
}

GameObject* BuildScene() {
    Engine::Reset();
    Time::Reset();
    Physics::Reset();
    GameObject* ground = Engine::CreateObject("Ground");
    ground->transform.local_position = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    // 200 loose boxes in piles of two on a 10 x 10 grid.
    for (int i = 0; i < 100; ++i)
        for (int level = 0; level < 2; ++level)
            MakeBox({(i % 10) * 3.0f - 13.5f, 0.5f + level * 1.0f, (i / 10) * 3.0f - 13.5f}, false);
    // 20 boxes: four stacks of five on kinematic carriers, jointed as cargo.
    for (int s = 0; s < 4; ++s) {
        Vec3 at{s * 6.0f - 9.0f, 0.5f, 20.0f};
        GameObject* below = MakeBox(at, true);
        for (int k = 1; k <= 5; ++k) {
            GameObject* b = MakeBox(at + Vec3{0, k * 1.05f, 0}, false);
            b->GetComponent<Rigidbody>()->mass = 0.3f;
            auto* j = b->AddComponent<CharacterJoint>();
            j->connected_body = below->GetComponent<Rigidbody>();
            j->anchor = {0, -0.525f, 0};
            j->axis = {0, 1, 0};
            j->swing_axis = {1, 0, 0};
            j->low_twist_limit.limit = -5;
            j->high_twist_limit.limit = 5;
            j->swing1_limit.limit = 10;
            j->swing2_limit.limit = 10;
            below = b;
        }
    }
    return MakeBox({0, 1, 0}, true, {2.5f, 2, 5});
}

// The same scene with 2000 static props (fences, trees) spread around it.
GameObject* BuildSceneWithScenery() {
    GameObject* truck = BuildScene();
    GameObject* scenery = Engine::CreateObject("Scenery");
    for (int i = 0; i < 2000; ++i) {
        GameObject* prop = Engine::CreateObject("Prop", &scenery->transform);
        prop->transform.local_position = {(i % 50) * 4.0f - 100.0f, 0.5f, (i / 50) * 4.0f + 30.0f};
        prop->AddComponent<BoxCollider>();
    }
    return truck;
}

void DriveTruck(GameObject* truck, int step) {
    float t = step * Time::FIXED_DELTA_TIME;
    truck->transform.local_position = {12.0f * std::sin(t * 0.5f), 1, 12.0f * std::cos(t * 0.5f)};
    truck->transform.local_rotation = Quat::Euler(0, t * 0.5f * RAD2DEG + 90, 0);
}

void BM_PhysicsStep(benchmark::State& state) {
    const bool settled = state.range(0) == 1;
    const bool scenery = state.range(1) == 1;
    auto build = [scenery] { return scenery ? BuildSceneWithScenery() : BuildScene(); };
    GameObject* truck = build();
    int step = 0;
    const int warm_up = settled ? 400 : 5;
    for (; step < warm_up; ++step) {
        DriveTruck(truck, step);
        Physics::Simulate(Time::FIXED_DELTA_TIME);
    }
    std::vector<double> step_us;
    for (auto _ : state) {
        DriveTruck(truck, step++);
        auto begin = std::chrono::steady_clock::now();
        Physics::Simulate(Time::FIXED_DELTA_TIME);
        step_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        if (!settled && step > 300) {
            // Keep measuring the busy phase: start again with the boxes falling.
            state.PauseTiming();
            truck = build();
            step = 0;
            state.ResumeTiming();
        }
    }
    std::nth_element(step_us.begin(), step_us.begin() + step_us.size() / 2, step_us.end());
    state.counters["step_median_us"] = step_us.empty() ? 0.0 : step_us[step_us.size() / 2];
    state.SetLabel(std::string(settled ? "settled" : "active") + (scenery ? " +2000 static props" : ""));
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
