// Components of the engine demonstration scene (Scenes/Demo): each writes a
// log line at the steps a reader of the trace wants to see in order.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ContentRef.h"

namespace app {

// Moves its object by velocity each frame.
class DemoMover : public platform::Component {
public:
    platform::Vec3 velocity;
    void Update(float dt) override;
};

// Logs the lifecycle steps and the operations called on it.
class DemoProbe : public platform::Component {
public:
    std::string label;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void AnimationEvent();
    void ButtonPressed();
};

// Copies a template at spawn_frame and destroys the copy destroy_after frames later.
class DemoSpawner : public platform::Component {
public:
    platform::TemplateRef prefab;
    int spawn_frame = 5;
    int destroy_after = 10;
    void Update(float dt) override;

private:
    int frames = 0;
    platform::GameObject* copy = nullptr;
};

// Keeps its object across scene loads and reloads the scene once.
class DemoSurvivor : public platform::Component {
public:
    int reload_frame = 30;
    void Awake() override;
    void Update(float dt) override;

private:
    int frames = 0;
    bool reloaded = false;
};

void RegisterDemoTypes();

}  // namespace app
