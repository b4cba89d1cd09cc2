// A prop the truck can break: a bump plays its sound and pays a coin; a prop
// with a broken look swaps to it for good, one without stays whole and pays
// on every bump. Traffic cars break props too, without sound or coin. The
// body's removal, the swap of looks and the sparks wait until the physics
// step that found the contact is over.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Rigidbody;
}

namespace world {

class DestructableObject : public platform::Component {
public:
    static constexpr const char* SPARKS_RESOURCE = "Particles/ElectricityFX";
    static constexpr int COIN = 1;

    platform::GameObject* default_object = nullptr;
    platform::GameObject* broken_object = nullptr;
    std::vector<platform::GameObject*> on_collision_destroy;
    platform::Rigidbody* body = nullptr;
    bool broken = false;
    std::string break_sound;
    bool dont_give_coin = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate(float dt) override;
    void Update(float dt) override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    bool ChangePending() const { return remove_body || show_broken || add_sparks; }
    // The sparks made when the prop broke (null before, or without a place for them).
    platform::GameObject* Sparks() const { return sparks; }

private:
    void Break();
    void ApplyPending();
    void PayCoin();
    bool remove_body = false;
    bool show_broken = false;
    bool add_sparks = false;
    platform::GameObject* sparks = nullptr;
    int removed_listener = -1;
};

}  // namespace world
