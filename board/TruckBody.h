// Shapes a level's truck around its loading platform: the platform is the
// board's goal cells, and the cab goes on the first side of them (far,
// near, right, left) where it covers no other board cell, with the wheels
// under the platform's corners. That side is also the way the truck drives.
// A board without goal cells (a bonus board) gets a plain deck around the
// truck's own position.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace board {

class TruckBody : public platform::Component {
public:
    // Each skin's parts are found by name: "Cab", "Deck", "Wheel_FL",
    // "Wheel_FR", "Wheel_BL", "Wheel_BR".
    std::vector<platform::GameObject*> skins;
    float cab_depth = 2.6f;
    float cab_width = 4.4f;
    platform::Vec2 default_size = {4, 6};   // the deck without goal cells
    platform::Vec2 drive_direction = {0, 1};  // chosen at start

    struct Footprint {
        platform::Vec2 min, max;   // world x, z
    };

    void Start() override;

    // The rectangle the goal cells (2 units each) cover.
    static Footprint FootprintOf(const std::vector<platform::Vec2>& goals);
    // The cab's rectangle on side `dir` of the footprint.
    static Footprint CabRect(const Footprint& deck, platform::Vec2 dir, float depth, float width);
    // The first side whose cab covers none of `others` (cell centres).
    static platform::Vec2 ChooseSide(const Footprint& deck, const std::vector<platform::Vec2>& others, float depth, float width);

private:
    void Shape(platform::GameObject* skin, const Footprint& deck, bool show_deck) const;
};

}  // namespace board
