/*
 * Plays out a short, predictable run of events in the demo scene and writes it to the log. The
 * spawner and the survivor count their own Update calls and act on set frames, while the probe
 * just reports the callbacks that reach it. RegisterDemoTypes binds the classes, their tunable
 * fields and the probe's two operations to text names.
 */
#include "app/demo/DemoComponents.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace app {

using platform::Log;

// Velocity is in units per second: 2 on an axis with dt 0.5 moves the object 1 unit.
void DemoMover::Update(float dt) { transform()->local_position += velocity * dt; }

void DemoProbe::Awake() { Log::Info("Demo: " + label + " Awake"); }
void DemoProbe::Start() { Log::Info("Demo: " + label + " Start"); }
void DemoProbe::OnDestroy() { Log::Info("Demo: " + label + " OnDestroy"); }
void DemoProbe::AnimationEvent() { Log::Info("Demo: " + label + " animation event"); }
void DemoProbe::ButtonPressed() { Log::Info("Demo: " + label + " button pressed"); }

void DemoSpawner::Update(float) {
    ++frames;
    // The counter is raised first, so the first Update is frame 1. With the defaults the copy
    // appears on frame 5 and goes on frame 5 + 10 = 15.
    if (frames == spawn_frame && !prefab.Empty()) {
        copy = platform::Engine::Instantiate(prefab.path);
        Log::Info(std::string("Demo: spawned ") + (copy ? copy->name : "nothing"));
    }
    if (copy && frames == spawn_frame + destroy_after) {
        platform::Engine::Destroy(copy);
        // Forgets the pointer, since the object behind it is being destroyed.
        copy = nullptr;
        Log::Info("Demo: destroyed the copy");
    }
}

void DemoSurvivor::Awake() { platform::Engine::DontDestroyOnLoad(game_object); }

void DemoSurvivor::Update(float) {
    // Once reloaded is set the short circuit also stops the counting.
    if (reloaded || ++frames != reload_frame) return;
    reloaded = true;
    Log::Info("Demo: reloading " + platform::Engine::ActiveScene().path);
    platform::Engine::LoadScene(platform::Engine::ActiveScene().path);
}

void RegisterDemoTypes() {
    using platform::TypeBuilder;
    TypeBuilder<DemoMover>("DemoMover").Field("velocity", &DemoMover::velocity);
    TypeBuilder<DemoProbe>("DemoProbe")
        .Field("label", &DemoProbe::label)
        .Operation("AnimationEvent", &DemoProbe::AnimationEvent)
        .Operation("ButtonPressed", &DemoProbe::ButtonPressed);
    TypeBuilder<DemoSpawner>("DemoSpawner")
        .Field("prefab", &DemoSpawner::prefab)
        .Field("spawn_frame", &DemoSpawner::spawn_frame)
        .Field("destroy_after", &DemoSpawner::destroy_after);
    TypeBuilder<DemoSurvivor>("DemoSurvivor").Field("reload_frame", &DemoSurvivor::reload_frame);
}

}  // namespace app
