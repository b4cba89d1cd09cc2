// The world fixture with a game manager that plays sounds, and helpers to
// make the area maps' walkers and props in code and to bump them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "tests/world/WorldFixture.h"

namespace slidehaul_test {

inline Json SoundManager(int map) {
    return Obj("GameManager", {0, 0, 0}, {{{"type", "GameManager"}, {"current_map", map}}, {{"type", "AudioSource"}}});
}

// A walker of either kind on the ground at (x, z), its path `length` along its right axis.
inline Json Walker(const std::string& type, const std::string& name, float x, float z, float length, Json extra = Json::object(),
                   float yaw = 0) {
    Json walker = {{"type", type}, {"travel_lenght", length}, {"break_sound", "bump"}};
    walker.update(extra);
    Json o = Obj(name, {x, 0.05, z},
                 {{{"type", "Rigidbody"}, {"mass", 3}, {"constraints", 112}},
                  {{"type", "BoxCollider"}, {"size", {2, 1.6, 2}}, {"center", {0, 0.85, 0}}},
                  walker});
    o["rotation"] = {0, yaw, 0};
    return o;
}

class LifeFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Audio::TakePlayed();
    }
    static platform::Collision ContactWith(platform::GameObject* other) {
        platform::Collision c;
        c.other = other;
        return c;
    }
    static platform::Collision TruckContact() { return ContactWith(Truck()->game_object); }
    static int Played(const std::string& clip) {
        std::vector<std::string> played = platform::Audio::TakePlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    template <class T>
    static T* Named(const std::string& name) {
        platform::GameObject* g = platform::Engine::Find(name, true);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Fixed steps of 0.02 s, exactly, so timers can be checked to the step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) app::Runtime::Step(0.02f);
    }
};

}  // namespace slidehaul_test
