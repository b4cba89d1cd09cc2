/*
 * Converts the saved places to and from JSON text and looks them up by area. Writing builds the
 * text by hand, which fixes the member order; reading goes through nlohmann::json and drops a
 * damaged entry without losing the others.
 */
#include "world/MapData.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace world {

namespace {

// The shortest text that reads back as the same float, always with a
// fraction or exponent ("12.0", "-3.25"), as the engine's JSON writer does.
void AppendFloat(std::string& out, float v) {
    // JSON has no NaN or infinity, so either is stored as 0.0.
    if (!std::isfinite(v)) v = 0;
    char buf[32];
    auto [end, ec] = platform::ToChars(buf, buf + sizeof(buf), v);
    std::string text(buf, ec == std::errc() ? end : buf);
    // 12 comes out as "12" and becomes "12.0"; "1e+20" already has an exponent and stays.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    out += text;
}

// On a false return, out may already hold a value that is not finite, so the caller must discard
// it.
bool ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

}  // namespace

void Map::SetPositions(platform::Vec3 camera_position, platform::Vec3 truck_position, float truck_rotation) {
    cam_x = camera_position.x;
    cam_z = camera_position.z;
    truck_x = truck_position.x;
    truck_z = truck_position.z;
    truck_rot_y = truck_rotation;
}

// The pointer goes into map_data and is invalid once that vector grows.
Map* MapData::ReturnLevelByType(int type) {
    for (Map& m : map_data)
        if (m.level_type == type) return &m;
    return nullptr;
}

// Stores this object's own address, so call it on the object that stays, not on a temporary or a
// copy source.
void MapData::Init() { instance = this; }

std::string MapData::ToJson() const {
    std::string out = "{\"map_data\":[";
    for (size_t i = 0; i < map_data.size(); ++i) {
        const Map& m = map_data[i];
        if (i) out += ',';
        out += "{\"level_type\":" + std::to_string(m.level_type);
        out += ",\"truck_x\":";
        AppendFloat(out, m.truck_x);
        out += ",\"truck_z\":";
        AppendFloat(out, m.truck_z);
        out += ",\"truck_rot_y\":";
        AppendFloat(out, m.truck_rot_y);
        out += ",\"cam_x\":";
        AppendFloat(out, m.cam_x);
        out += ",\"cam_z\":";
        AppendFloat(out, m.cam_z);
        out += '}';
    }
    out += "]}";
    return out;
}

MapData MapData::FromJson(const std::string& text) {
    MapData data;
    if (text.empty()) return data;
    // With exceptions off, bad text gives a discarded value, which the check below catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("map_data") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        platform::Log::Warning("MapData: the stored map_data is not readable; starting with no saved places");
        return data;
    }
    for (const nlohmann::json& e : *list) {
        if (!e.is_object()) continue;
        auto type = e.find("level_type");
        // A level_type written as 2.0 is not an integer here, and its entry is skipped.
        if (type == e.end() || !type->is_number_integer()) continue;
        Map m;
        m.level_type = type->get<int>();
        // All five numbers must read, or the half-filled local entry is dropped.
        if (!ReadFloat(e, "truck_x", m.truck_x) || !ReadFloat(e, "truck_z", m.truck_z) || !ReadFloat(e, "truck_rot_y", m.truck_rot_y) ||
            !ReadFloat(e, "cam_x", m.cam_x) || !ReadFloat(e, "cam_z", m.cam_z))
            continue;
        data.map_data.push_back(m);
    }
    return data;
}

}  // namespace world
