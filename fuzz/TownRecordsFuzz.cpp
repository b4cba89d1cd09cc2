// The town's saved records as the player's file may hold them: "buildings"
// (the build map), "trucks_unlocked" (the garage) and "map_data" (the
// truck's place in every area). Each reads without fault, keeps only sound
// entries, and reads back the same after it is written; a stored truck
// list never changes a showroom truck's price or area.
#include "fuzz/FuzzTargets.h"

#include <cmath>

#include "platform/core/Log.h"
#include "town/Buildings.h"
#include "town/TruckSkins.h"
#include "world/MapData.h"

namespace slidehaul_fuzz {

int FuzzBuildings(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    const town::Buildings read = town::Buildings::Parse(AsText(data, size));
    for (const town::Building& b : read.buildings)
        if (b.bName.empty() || b.bPlaceholder.empty()) FuzzFail("a kept building without a name or plot");
    const town::Buildings again = town::Buildings::Parse(read.ToJson());
    if (again.ToJson() != read.ToJson()) FuzzFail("the building record changes when written and read back");
    return 0;
}

int FuzzTrucksUnlocked(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    using town::TruckData;
    static const std::vector<TruckData> SHOWROOM = {
        {0, false, 300, false}, {3, true, 0, false}, {0, false, 0, true}, {1, true, 0, false}, {0, false, 500, false}};
    const auto stored = town::TruckSkins::Parse(AsText(data, size));
    if (!stored) return 0;
    const town::TruckSkins merged = town::TruckSkins::Merge(SHOWROOM, *stored);
    if (merged.trucks.size() != SHOWROOM.size()) FuzzFail("the merged list is not the showroom's length");
    for (size_t i = 0; i < merged.trucks.size() && i < SHOWROOM.size(); ++i) {
        const TruckData& m = merged.trucks[i];
        const TruckData& s = SHOWROOM[i];
        if (m.truck_cost != s.truck_cost || m.map_constraint != s.map_constraint || m.unlocked_with_map != s.unlocked_with_map)
            FuzzFail("a stored list changed truck " + std::to_string(i) + "'s price or area");
        if (s.is_unlocked && !m.is_unlocked) FuzzFail("a truck the showroom gives was taken away");
    }
    const auto back = town::TruckSkins::Parse(merged.ToJson());
    if (!back || *back != merged.trucks) FuzzFail("the truck list changes when written and read back");
    return 0;
}

int FuzzMapData(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    const world::MapData read = world::MapData::FromJson(AsText(data, size));
    for (const world::Map& m : read.map_data)
        for (float v : {m.truck_x, m.truck_z, m.truck_rot_y, m.cam_x, m.cam_z})
            if (!std::isfinite(v)) FuzzFail("a kept place that is not a finite number");
    const world::MapData again = world::MapData::FromJson(read.ToJson());
    if (again.ToJson() != read.ToJson()) FuzzFail("the map record changes when written and read back");
    return 0;
}

}  // namespace slidehaul_fuzz
