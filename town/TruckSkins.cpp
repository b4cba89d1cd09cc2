/*
 * Reads the saved truck list from JSON text, lays it over the showroom's own trucks and writes the
 * result back in the same shape. Entries and trucks are matched by index alone, so parsing,
 * merging and writing all keep the order; reordering the showroom's trucks would hand ownership to
 * the wrong ones.
 */
#include "town/TruckSkins.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace town {


namespace {

template <class T>
void ReadField(const nlohmann::ordered_json& entry, const char* key, T& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    // A value of the wrong JSON type is skipped like a missing key: "truck_cost": "500" leaves the
    // cost at 0.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        if (it->is_number_integer()) out = it->get<int>();
    }
}

}  // namespace

std::optional<std::vector<TruckData>> TruckSkins::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, malformed text comes back as a discarded value, which the shape
    // check below rejects.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("trucks") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        platform::Log::Warning("Garage: the saved truck list cannot be read; the showroom's trucks are used");
        return std::nullopt;
    }
    std::vector<TruckData> out;
    for (const nlohmann::ordered_json& e : *list) {
        TruckData d;
        if (e.is_object()) {
            ReadField(e, "map_constraint", d.map_constraint);
            ReadField(e, "unlocked_with_map", d.unlocked_with_map);
            ReadField(e, "truck_cost", d.truck_cost);
            ReadField(e, "is_unlocked", d.is_unlocked);
        }
        // Pushed even for a non-object entry, as a locked default, so that later entries keep
        // their index.
        out.push_back(d);
    }
    return out;
}

TruckSkins TruckSkins::Merge(const std::vector<TruckData>& scene_trucks, const std::vector<TruckData>& stored) {
    TruckSkins out;
    for (size_t i = 0; i < scene_trucks.size(); ++i) {
        // Price and area come from the showroom: the stored copy only says
        // what the player owns.
        TruckData truck = scene_trucks[i];
        // Ownership is only ever added: a truck unlocked in the scene stays so whatever was
        // stored.
        if (i < stored.size() && stored[i].is_unlocked) truck.SetUnlocked();
        out.trucks.push_back(truck);
    }
    return out;
}

std::string TruckSkins::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TruckData& t : trucks)
        list.push_back({{"map_constraint", t.map_constraint},
                        {"unlocked_with_map", t.unlocked_with_map},
                        {"truck_cost", t.truck_cost},
                        {"is_unlocked", t.is_unlocked}});
    return nlohmann::ordered_json{{"trucks", list}}.dump();
}

}  // namespace town
