// A crowded area map: downtown (the map with the most road) with its own
// life taken away and 330 moving things set out along its roads instead:
// 108 of its traffic cars and buses shuttling in both lanes, 150 pedestrians
// on both pavements and 72 dogs behind them that turn to the truck. The truck
// stands still in the middle of it, with no path running by it (whoever
// bumps into it would stand for ten seconds), so every frame is the crowd's
// own cost: their walking, the physics step with all of them on the ground,
// the camera and the frame's draw lists on the null back end.
// Counters: how many of each kind are in the scene, how many walkers still
// cover ground in the half second after the measured frames, heap
// allocations per frame.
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
#include "world/CharacterControl.h"
#include "world/Dog.h"
#include "world/Pedestrian.h"
#include "world/RoadNetwork.h"
#include "world/TrafficCar.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int CARS = 108, PEOPLE = 150, DOGS = 72;
// Across a road from its centre line: the cars' lane, the pavement, the dogs' verge.
constexpr float LANE = 1.6f, PAVEMENT = 4.2f, VERGE = 6.2f;
// Kept free at each end of a road piece, where the crossing roads' lanes run,
// and around the truck, which would stop every walker that bumps into it.
constexpr float JUNCTION = 6.0f, TRUCK_CLEARANCE = 10.0f;
constexpr float CAR_LENGTH = 6.0f, PERSON_LENGTH = 1.0f;   // the bus is the longest
// Each walker's path: it turns 3 before either end, so a car shuttles over
// 6 and a pedestrian over 8.
constexpr float CAR_TRAVEL = 12.0f, PERSON_TRAVEL = 14.0f;

template <class T>
std::vector<T*> All() {
    std::vector<T*> found;
    platform::Engine::FindObjectsOfType(found);
    return found;
}

// Places along one line by every road piece, `across` to the right of each
// piece taken from its first junction to its second and again from its
// second to its first (the other lane or pavement): `count` things of
// `length`, each with a path of `travel` ahead, as far apart as `count`
// allows. Things of one line walk in step (the same speed, path and start),
// so paths may overlap without anyone running into the one ahead.
struct Slot {
    platform::Vec3 position;
    float yaw;
};

std::vector<Slot> Slots(const world::RoadNetwork& roads, float across, int count, float length, float travel, platform::Vec2 truck) {
    std::vector<Slot> out;
    for (float spacing = 20.0f; spacing >= length + 0.5f; spacing -= 0.25f) {
        out.clear();
        for (int side = 0; side < 2; ++side)
            for (int e = 0; e < roads.EdgeCount(); ++e) {
                platform::Vec2 a = roads.nodes[roads.edges[2 * e]], b = roads.nodes[roads.edges[2 * e + 1]];
                if (side) std::swap(a, b);
                float piece = (b - a).Length();
                if (piece <= 0) continue;
                platform::Vec2 u = (b - a) * (1.0f / piece);
                platform::Vec2 right{u.y, -u.x};
                float yaw = std::atan2(u.x, u.y) * platform::RAD2DEG - 90.0f;
                for (float d = JUNCTION + length * 0.5f; d + travel + length * 0.5f <= piece - JUNCTION; d += spacing) {
                    platform::Vec2 p = a + u * d + right * across;
                    // The whole path clear of the truck.
                    platform::Vec2 q = p + u * travel;
                    if (platform::Vec2::Distance(p, truck) < TRUCK_CLEARANCE || platform::Vec2::Distance(q, truck) < TRUCK_CLEARANCE ||
                        platform::Vec2::Distance((p + q) * 0.5f, truck) < TRUCK_CLEARANCE)
                        continue;
                    out.push_back({{p.x, 0.05f, p.y}, yaw});
                }
            }
        if (static_cast<int>(out.size()) >= count) break;
    }
    if (static_cast<int>(out.size()) > count) out.resize(count);
    return out;
}

platform::GameObject* Place(const std::string& tmpl, const Slot& s) {
    return platform::Engine::Instantiate("Templates/World/" + tmpl, s.position, platform::Quat::Euler(0, s.yaw, 0));
}

template <class W>
void SetPath(platform::GameObject* g, float travel) {
    if (W* w = g ? g->GetComponent<W>() : nullptr) w->travel_lenght = travel;
}

// Takes the map's own walkers and dogs away and sets out the crowd; false
// when the map has no roads to set it on or no truck.
bool SetOutCrowd() {
    for (auto* c : All<world::TrafficCar>()) platform::Engine::Destroy(c->game_object);
    for (auto* p : All<world::Pedestrian>()) platform::Engine::Destroy(p->game_object);
    for (auto* d : All<world::Dog>()) platform::Engine::Destroy(d->game_object);
    app::Runtime::Step(DT);   // the map's own are gone
    world::RoadNetwork* roads = world::RoadNetwork::Live();
    world::CharacterControl* truck = world::CharacterControl::Live();
    if (!roads || roads->EdgeCount() == 0 || !truck) return false;
    const platform::Vec3 at = truck->transform()->Position();
    const platform::Vec2 t{at.x, at.z};
    for (const Slot& s : Slots(*roads, LANE, CARS, CAR_LENGTH, CAR_TRAVEL, t)) SetPath<world::TrafficCar>(Place("TrafficCar_Downtown", s), CAR_TRAVEL);
    for (const Slot& s : Slots(*roads, PAVEMENT, PEOPLE, PERSON_LENGTH, PERSON_TRAVEL, t)) SetPath<world::Pedestrian>(Place("Pedestrian", s), PERSON_TRAVEL);
    for (const Slot& s : Slots(*roads, VERGE, DOGS, PERSON_LENGTH, 0, t)) Place("Dog", s);
    app::Runtime::Step(DT);   // the crowd starts
    return true;
}

void BM_CrowdFrame330(benchmark::State& state) {
    platform::NullRenderBackend backend;
    platform::Renderer renderer(&backend);
    if (!bench::StartScene(state, "life", "Scenes/Downtown")) return;
    for (int i = 0; i < 30; ++i) app::Runtime::Step(DT);
    if (!SetOutCrowd()) {
        state.SkipWithError("the map has no roads or no truck");
        return;
    }
    platform::Input::FeedJoystick(0, 0);
    // Ten seconds first: every walker has turned at both ends of its path.
    for (int i = 0; i < 600; ++i) app::Runtime::Step(DT);
    long before = bench::HeapAllocations();
    long frames = 0, worst = 0, frames_allocating = 0;
    for (auto _ : state) {
        long at = bench::HeapAllocations();
        app::Runtime::Step(DT);
        long n = bench::HeapAllocations() - at;
        worst = std::max(worst, n);
        frames_allocating += n > 0;
        ++frames;
    }
    // Moving still: who covers some ground in a further half second.
    std::vector<world::PathWalker*> walkers;
    for (auto* c : All<world::TrafficCar>()) walkers.push_back(c);
    for (auto* p : All<world::Pedestrian>()) walkers.push_back(p);
    std::vector<platform::Vec3> from;
    for (auto* w : walkers) from.push_back(w->transform()->Position());
    for (int i = 0; i < 30; ++i) app::Runtime::Step(DT);
    int moved = 0;
    for (size_t i = 0; i < walkers.size(); ++i) moved += platform::Vec3::Distance(walkers[i]->transform()->Position(), from[i]) > 0.2f;
    const int cars = static_cast<int>(All<world::TrafficCar>().size());
    const int people = static_cast<int>(All<world::Pedestrian>().size());
    const int dogs = static_cast<int>(All<world::Dog>().size());
    state.counters["cars"] = cars;
    state.counters["pedestrians"] = people;
    state.counters["dogs"] = dogs;
    state.counters["moving_things"] = cars + people + dogs;
    state.counters["walkers_moved"] = moved;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["frames_allocating"] = static_cast<double>(frames_allocating) / static_cast<double>(frames);
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["draw_calls"] = renderer.LastStats().draw_calls;
    state.SetLabel("330 moving things, target < 0.4 ms");
}
BENCHMARK(BM_CrowdFrame330)->Unit(benchmark::kMicrosecond);

}  // namespace
