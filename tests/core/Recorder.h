// Test components that write what happens to them into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace testing_support {

// A static inside an inline function is one object for the whole program, so every test source
// that includes this header shares the same list. Nothing empties it by itself; each fixture does
// that in SetUp.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The label is read when a step runs, so an entry carries whatever label is set at that moment.
class Recorder : public platform::Component {
public:
    std::string label;
    int updates = 0;
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update(float) override {
        ++updates;
        Journal().push_back(label + ".Update");
    }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Ping() { Journal().push_back(label + ".Ping"); }
};

// Has fields of many kinds (references to objects, components and transforms, a list, plain
// values, a template), so that copying can be tested on each. The pointers own nothing.
class Linked : public platform::Component {
public:
    platform::GameObject* target = nullptr;
    Recorder* recorder = nullptr;
    platform::Transform* anchor = nullptr;
    std::vector<platform::GameObject*> items;
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string text;
    platform::Vec2 v2;
    platform::Vec3 v3;
    platform::Color color;
    platform::TemplateRef prefab;
};

// Tells the engine the types and their fields by name. A field added to Linked needs its own line
// here to be known by name.
inline void RegisterTestTypes() {
    platform::TypeBuilder<Recorder>("Recorder").Field("label", &Recorder::label).Operation("Ping", &Recorder::Ping);
    platform::TypeBuilder<Linked>("Linked")
        .Field("target", &Linked::target)
        .Field("recorder", &Linked::recorder)
        .Field("anchor", &Linked::anchor)
        .Field("items", &Linked::items)
        .Field("speed", &Linked::speed)
        .Field("count", &Linked::count)
        .Field("flag", &Linked::flag)
        .Field("text", &Linked::text)
        .Field("v2", &Linked::v2)
        .Field("v3", &Linked::v3)
        .Field("color", &Linked::color)
        .Field("prefab", &Linked::prefab);
}

inline Recorder* MakeRecorded(const std::string& name, platform::Transform* parent = nullptr) {
    platform::GameObject* g = platform::Engine::CreateObject(name, parent);
    auto* r = g->AddComponent<Recorder>();
    // Set only after the component is attached. Outside a batch Awake may already have run by
    // then, with an empty label; inside a batch it waits and sees the name.
    r->label = name;
    return r;
}

}  // namespace testing_support
