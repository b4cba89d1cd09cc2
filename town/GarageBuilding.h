// The garage building of an area map: its door opens as the truck comes
// near and closes behind it, and it gives the truck's garage drive its goal
// (the parking spot inside, then the spot in front). Registers with the open
// world while enabled.
#pragma once

#include "platform/core/Component.h"
#include "world/GarageLink.h"

namespace platform {
class Animator;
class GameObject;
class Transform;
}  // namespace platform

namespace town {

class GarageBuilding : public platform::Component, public world::GarageDoorway {
public:
    static constexpr float DOOR_DISTANCE = 10.0f;

    static inline GarageBuilding* itself = nullptr;
    static inline platform::Transform* player_target = nullptr;

    platform::Transform* player = nullptr;
    platform::Transform* entry_point = nullptr;
    platform::Transform* garage_exit = nullptr;
    platform::Transform* garage_door = nullptr;
    platform::GameObject* radius = nullptr;
    bool door_closed = false;
    float distance_between_player = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    // world::GarageDoorway
    platform::Transform* PlayerTarget() const override { return player_target; }
    void SetPlayerTarget(bool move_in) override;
    void SetDoorClosed(bool closed) override;

private:
    platform::Animator* door_animator = nullptr;
};

}  // namespace town
