// Shuttles its body back and forth along a straight path: from where it was
// placed to `travel_lenght` along its right axis and back, turning 3 units
// before each end. The truck bumping into it makes it stand for 10 seconds.
// Traffic cars and pedestrians are walkers; they differ in speed and in what
// a bump does to their look.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Rigidbody;
}

namespace world {

class PathWalker : public platform::Component {
public:
    static constexpr float STOP_TIME = 10.0f;
    static constexpr float TURN_DISTANCE = 3.0f;

    float travel_lenght = 0.0f;
    platform::Rigidbody* body = nullptr;
    float speed = 0.0f;
    platform::Vec3 look_angle;
    platform::Vec3 movement_angle;
    bool move = true;
    bool stay = false;
    std::string break_sound;
    platform::Vec3 start_point;
    platform::Vec3 final_point;
    float stop_timer = 0.0f;

    void Start() override;
    void FixedUpdate(float dt) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    // A path no longer than two turn distances leaves nowhere to shuttle:
    // the walker would turn back on every step. Such a walker stands.
    bool PathTooShort() const;

protected:
    explicit PathWalker(float walk_speed) : speed(walk_speed) {}
    // Start, after the path is set: the look variant.
    virtual void ChooseLook() {}
    // The truck hit it while it was moving (inside the contact callback).
    virtual void OnBumped() {}
    // The standing time is over, before it moves again.
    virtual void OnGetUp() {}
    platform::Vec3 BodyPosition() const;

private:
    void Drive(float step);
};

}  // namespace world
