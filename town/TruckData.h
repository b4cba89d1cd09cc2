// What the garage knows of one truck: which area gives it (for an area
// truck), its price (for a truck on sale) and whether the player owns it.
#pragma once

namespace town {

struct TruckData {
    int map_constraint = 0;
    bool unlocked_with_map = false;
    int truck_cost = 0;
    bool is_unlocked = false;

    void SetUnlocked() { is_unlocked = true; }
    bool operator==(const TruckData&) const = default;
};

}  // namespace town
