// The truck's cargo stack, bottom first. Boxes the truck bumps into are
// queued by their contact callbacks and stacked at the next physics update,
// after the step that found the contact. Delivery takes the top box and pays
// its coins through the missions, or through the coin display when the map
// runs no missions.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
}

namespace world {

class CargoBox;

class CargoManager : public platform::Component {
public:
    static constexpr int DELIVERY_COINS = 5;

    static inline CargoManager* itself = nullptr;

    platform::Transform* base_transform = nullptr;
    std::string pick_up_sound;
    std::vector<CargoBox*> all_cargo;
    platform::AudioSource* sound = nullptr;

    void Start() override;
    void FixedUpdate(float dt) override;
    void OnDestroy() override;

    void AddCargo(CargoBox* box);
    // True when the stack was empty (nothing delivered).
    bool DeliverCargo();
    void DropCargo();
    int GetCargoCount() const { return started ? static_cast<int>(all_cargo.size()) : 0; }
    bool Started() const { return started; }

    // A contact of a free box with the truck; ignored before start.
    void QueuePickUp(CargoBox* box);
    // Stacks the queued boxes that are still free.
    void ApplyPickUps();
    // Takes a box off the stack; the boxes above it fall off with it.
    void Release(CargoBox* box);
    // A box that goes away: off the stack and the queue.
    void Forget(CargoBox* box);

private:
    std::vector<CargoBox*> pending;
    bool started = false;
};

}  // namespace world
