// The saved place of the truck and the camera rig in every area, kept in the
// saved data under "map_data" as
//   {"map_data":[{"level_type":2,"truck_x":12.5,"truck_z":-3.25,"truck_rot_y":90.5,"cam_x":12.5,"cam_z":-17.75}]}
// written compactly with the members in that order. Heights are not kept.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace world {

struct Map {
    int level_type = 0;
    float truck_x = 0;
    float truck_z = 0;
    float truck_rot_y = 0;
    float cam_x = 0;
    float cam_z = 0;

    platform::Vec3 ReturnTruckPosition() const { return {truck_x, 0, truck_z}; }
    platform::Vec3 ReturnCameraPosition() const { return {cam_x, 0, cam_z}; }
    void SetPositions(platform::Vec3 camera_position, platform::Vec3 truck_position, float truck_rotation);
};

class MapData {
public:
    static constexpr const char* MAP_DATA_KEY = "map_data";
    // The copy loaded by the live map controller; null when no map is live.
    static inline MapData* instance = nullptr;

    std::vector<Map> map_data;

    // First entry of the area, or null.
    Map* ReturnLevelByType(int type);
    void Init();

    std::string ToJson() const;
    // A missing or unreadable text gives no entries (logged when unreadable);
    // entries that are not well formed are skipped.
    static MapData FromJson(const std::string& text);
};

}  // namespace world
