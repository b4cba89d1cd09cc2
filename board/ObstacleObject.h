// A breakable decoration of a level. It does not stop sliding objects; one
// that touches it breaks it: the intact model gives way to a broken model
// whose pieces fly apart under physics, and the level loses its
// no-breakage bonus. Undoing the breaking move puts the pieces back in half
// a second.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Rigidbody;
}

namespace board {

class ObstacleObject : public platform::Component {
public:
    static constexpr const char* SLIDE_OBJECT_TAG = "SlideObject";
    static constexpr float RESTORE_SPEED = 2.0f;

    platform::GameObject* default_object = nullptr;
    platform::GameObject* broken_object = nullptr;
    bool broken = false;
    std::string break_sound;
    std::vector<platform::Rigidbody*> broken_parts_rigid_bodies;
    std::vector<platform::Vec3> broken_parts_start_positions;
    std::vector<platform::Quat> broken_parts_start_rotations;
    std::vector<platform::Vec3> broken_parts_end_positions;
    std::vector<platform::Quat> broken_parts_end_rotations;
    bool restoring = false;
    float timer = 0.0f;

    void Start() override;
    void Update(float dt) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Component* other_collider) override;

    // A touch by another object (the physics contact).
    void Touch(platform::GameObject* other);
    void Break();
    void Restore();

private:
    void SetPartsPhysics(bool simulated);
};

}  // namespace board
