// Small fixture for physics scenes: a clean engine and world per test, and
// helpers that build the objects the tests need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace platform;

// Records every contact message one object receives.
class ContactLog : public Component {
public:
    std::vector<std::string> events;   // "trigger_enter:<other object>" and so on
    // Filled by collision enters only, so entry i belongs to the i-th "collision_enter" event;
    // exits and triggers leave nothing here.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Component* other) override { events.push_back("trigger_enter:" + other->game_object->name); }
    void OnTriggerExit(Component* other) override { events.push_back("trigger_exit:" + other->game_object->name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision_enter:" + c.other->name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("collision_exit:" + c.other->name); }
    // Counts the events that begin with the prefix: rfind from position 0 can match only at the
    // start. "trigger_enter:A" therefore also counts an object named "AB".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    // Engine, time and physics state is static, so it is cleared before each test. A fixture that
    // overrides this must call it before building objects, or the reset discards them.
    void SetUp() override {
        Engine::Reset();
        Time::Reset();
        Physics::SetGravity({0, -9.81f, 0});
        Physics::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(Time::FIXED_DELTA_TIME);
    }

    // The parameter is the height of the top surface: the slab is 1 thick, so y = 0 puts its
    // centre at -0.5. It has no Rigidbody.
    static GameObject* Ground(float y = 0.0f) {
        GameObject* g = Engine::CreateObject("Ground");
        g->transform.local_position = {0, y - 0.5f, 0};
        g->AddComponent<BoxCollider>()->size = {100, 1, 100};
        return g;
    }

    // The position is the box's centre, so a unit box at y = 0.5 rests on Ground(). Boxes are
    // dynamic unless kinematic is passed as true.
    static GameObject* Box(const std::string& name, Vec3 position, bool kinematic = false, Vec3 size = Vec3::One()) {
        GameObject* g = Engine::CreateObject(name);
        g->transform.local_position = position;
        g->AddComponent<BoxCollider>()->size = size;
        auto* rb = g->AddComponent<Rigidbody>();
        rb->is_kinematic = kinematic;
        return g;
    }

    // Adds no Rigidbody, so the zone stays where it is placed.
    static GameObject* Trigger(const std::string& name, Vec3 position, Vec3 size) {
        GameObject* g = Engine::CreateObject(name);
        g->transform.local_position = position;
        auto* c = g->AddComponent<BoxCollider>();
        c->size = size;
        c->is_trigger = true;
        return g;
    }
};

}  // namespace physics_test
