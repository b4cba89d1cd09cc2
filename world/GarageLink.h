// What the open world asks of the garage: the showroom (prepare it, turn it
// on or off, is it on) and the garage building of the map (the truck's goal
// while it drives in or out, the door). The town's showroom and building
// register themselves here while they are enabled and leave when disabled,
// so nothing here outlives them. Without them the map still plays: a truck
// that reaches the garage finds no showroom, says so in the log and drives
// out again.
#pragma once

#include <string>
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace world {

class GarageShowroom {
public:
    virtual ~GarageShowroom() = default;
    virtual void Init() = 0;
    virtual void SetActiveGarage(bool active, float timer, bool is_open_by_button) = 0;
    virtual int State() const = 0;
};

class GarageDoorway {
public:
    virtual ~GarageDoorway() = default;
    // The entry point while driving in, the exit while driving out.
    virtual platform::Transform* PlayerTarget() const = 0;
    virtual void SetPlayerTarget(bool move_in) = 0;
    virtual void SetDoorClosed(bool closed) = 0;
};

struct GarageLink {
    static constexpr int GARAGE_STATE_OFF = 0;
    static constexpr int GARAGE_STATE_ON = 1;

    static inline GarageShowroom* showroom = nullptr;
    static inline GarageDoorway* building = nullptr;

    static void Init();
    static void SetActiveGarage(bool active, float timer, bool is_open_by_button);
    static int State();
    static platform::Transform* PlayerTarget();
    static void SetPlayerTarget(bool move_in);
    static void SetDoorClosed(bool closed);
    // The map's garage button: opens the showroom over the map, but only
    // while the truck is driving or standing under the player's control; an
    // automatic drive (area transit, garage approach) would be left with a
    // kinematic truck, an idle camera and the transit flag set.
    static void EnterGarage();
    // Shows among `bodies` only the one named `name` ("truck_03" when empty).
    static void SelectTruckByNameFromArray(const std::string& name, const std::vector<platform::GameObject*>& bodies);
};

}  // namespace world
