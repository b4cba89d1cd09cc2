// A small area map built in code: ground, the truck, the camera rig, the
// game manager, and whatever a test adds (an entrance, a map controller,
// level targets, water, crops). Runs on the game's runtime with a fresh data
// directory and a fixed frame time.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "levelflow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/rewards/LevelFixture.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"
#include "world/GarageLink.h"

namespace slidehaul_test {

using Json = nlohmann::json;

// The children key is written only when there are children, so a plain object carries no empty
// list.
inline Json Obj(const std::string& name, Json pos, Json comps, Json children = Json::array()) {
    Json o = {{"name", name}, {"position", pos}, {"components", comps}};
    if (!children.empty()) o["children"] = children;
    return o;
}

// The box is 1 high and centred at y = -0.5, which puts its top face at y = 0. It reaches 100
// units from the origin on each side.
inline Json Ground() {
    return Obj("Ground", {0, -0.5, 0}, {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}, {"friction", 0.8}}});
}

// The skins, arrow and look point are found by paths such as "Truck/Arrow", so the object's name
// and its children's names must change together with those strings. The box is 1.6 high around
// 0.9, so its underside is 0.1 above the pivot.
inline Json TruckObj(float x = 0, float z = 0) {
    Json t = Obj("Truck", {x, 0.05, z},
                 {{{"type", "Rigidbody"}, {"drag", 1.5}, {"angular_drag", 5}, {"constraints", 112}},
                  {{"type", "BoxCollider"}, {"size", {2.6, 1.6, 4.4}}, {"center", {0, 0.9, 0}}, {"friction", 0.4}},
                  {{"type", "AudioSource"}},
                  {{"type", "CharacterControl"}, {"trucks_skins", {"Truck/truck_01", "Truck/truck_03"}}, {"arrow_transform", "Truck/Arrow"},
                   {"look_transform", "Truck/Look"}, {"teselation_mask", 1 << 9}, {"truck_idle_sound", "idle"},
                   {"truck_drive_sound", "drive"}, {"truck_stop_sound", "stop"}}},
                 {Obj("truck_01", {0, 0, 0}, Json::array()), Obj("truck_03", {0, 0, 0}, Json::array()), Obj("Look", {0, 4, 0}, Json::array()),
                  Obj("Arrow", {0, 4, 0}, Json::array())});
    t["tag"] = "Player";
    // Layer 8 is in neither the truck's own mask (layer 9) nor the camera's (layers 10 and 1).
    t["layer"] = 8;
    return t;
}

// Pass the truck's own x and z: the rig stands 18 above and 13 south of that point. A rise of 18
// over 13 is an angle of about 54 degrees, which is the camera's pitch, so the view centres on the
// truck.
inline Json CameraRig(float x = 0, float z = 0) {
    Json camera = Obj("Main Camera", {0, 0, 0}, {{{"type", "Camera"}}});
    camera["tag"] = "MainCamera";
    camera["rotation"] = {54, 0, 0};
    return Obj("CameraRig", {x, 18, z - 13},
               {{{"type", "CameraDamp"}, {"target", "Truck"}, {"layer_mask", (1 << 10) | (1 << 1)}}},
               Json::array({Obj("Pivot", {0, 0, 0}, Json::array(), Json::array({camera}))}));
}

inline Json Manager(int map) {
    return Obj("GameManager", {0, 0, 0}, {{{"type", "GameManager"}, {"current_map", map}}});
}

// An entrance on the north side: leave point at z = 50 facing north, entry point at z = 42.
inline Json Entrance() {
    // Child positions are relative to the entrance, so -8 from z = 50 gives 42. The trigger is 5
    // deep and covers z from 47.5 to 52.5, which leaves the entry point outside it.
    return Obj("Entrance", {0, 0, 50},
               {{{"type", "BoxCollider"}, {"size", {8, 4, 5}}, {"center", {0, 2, 0}}, {"is_trigger", true}},
                {{"type", "LevelEntry"}, {"leave_point", "Entrance/LeavePoint"}, {"entry_point", "Entrance/EntryPoint"}}},
               {Obj("LeavePoint", {0, 0.05, 0}, Json::array()), Obj("EntryPoint", {0, 0.05, -8}, Json::array())});
}

class WorldFixture : public LevelFixture {
protected:
    // in_transit and the joystick are static state that outlives a test, so both are put back to
    // rest here as well as in TearDown.
    void SetUp() override {
        LevelFixture::SetUp();
        levelflow::GameManager::in_transit = false;
        platform::Input::FeedJoystick(0, 0);
    }
    // Undoes the setup in reverse, with the base fixture last. The garage links are static
    // pointers and are cleared so that the next test does not find this one's objects.
    void TearDown() override {
        platform::Input::FeedJoystick(0, 0);
        levelflow::GameManager::in_transit = false;
        world::GarageLink::showroom = nullptr;
        world::GarageLink::building = nullptr;
        platform::Engine::Reset();
        LevelFixture::TearDown();
    }
    // Builds the objects as the scene of the given build index and runs its first frame.
    void Build(Json objects, int build_index = 2, const std::string& path = "Scenes/WorldTest") {
        // Empties the engine first, so a test may build several times; pointers taken from an
        // earlier build must not be used afterwards.
        platform::Engine::Reset();
        platform::Engine::BeginSceneBuild(path, build_index);
        app::Runtime::Content().BuildScene({{"objects", objects}}, "world test");
        platform::Engine::EndSceneBuild();
        Frames(1);
    }
    void Stick(float h, float v) { platform::Input::FeedJoystick(h, v); }
    static world::CharacterControl* Truck() { return world::CharacterControl::itself; }
    static world::CameraDamp* Camera() { return world::CameraDamp::itself; }
    // Counts the events whose name matches exactly and leaves the list as it is, so repeated calls
    // give a running total rather than the number since the last call.
    int Sent(const std::string& name) const {
        int n = 0;
        for (const auto& e : AnalyticsWrapper::sent)
            if (e.name == name) ++n;
        return n;
    }
};

}  // namespace slidehaul_test
