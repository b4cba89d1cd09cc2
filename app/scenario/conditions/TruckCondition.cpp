// {"truck": WHAT, ...}: the open world's truck, where WHAT is
//   "state"            its driving state (1 run, 6 stop, 8 transit, 9 and 10
//                      the garage drives, 11 parked)
//   "position"         [x, z], rounded to hundredths
//   "distance_to"      units (horizontal) to the object named by "object"
//   "saved_place"      units (horizontal) to the place "map_data" keeps for
//                      the current area; null when none is kept
//   "buttons"          how many level buttons the map has laid out
//   "buttons_in_reach" the level numbers of the buttons popped in now
//   "last_button"      the level number of the last laid-out button
//   "in_transit"       whether the scene flow is between areas
// Missing truck: the scenario cannot run.
#include <cmath>

#include "app/scenario/ScenarioCondition.h"
#include "levelflow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SavedData.h"
#include "world/CharacterControl.h"
#include "world/LevelButtonGUI.h"
#include "world/LevelMap.h"
#include "world/MapData.h"

namespace app::scenario {
namespace {

double Round2(double v) { return std::round(v * 100) / 100; }

class TruckCondition : public ScenarioCondition {
public:
    bool Parse(const std::string& kind_name, const nlohmann::json& c, std::string& error) override {
        if (c.contains("object")) {
            if (!c["object"].is_string()) {
                error = "\"object\" is an object path or name";
                return false;
            }
            object = c["object"].get<std::string>();
        }
        if (!ScenarioCondition::Parse(kind_name, c, error)) return false;
        what = argument.get<std::string>();
        static const char* const KNOWN[] = {"state", "position", "distance_to", "saved_place", "buttons", "buttons_in_reach", "last_button", "in_transit"};
        for (const char* k : KNOWN)
            if (what == k) {
                if (what == "distance_to" && object.empty()) {
                    error = "\"distance_to\" needs \"object\"";
                    return false;
                }
                return true;
            }
        error = "\"truck\" is one of state, position, distance_to, saved_place, buttons, buttons_in_reach, last_button, in_transit";
        return false;
    }

    Observation Observe(ScenarioContext&) const override {
        if (what == "in_transit") return {levelflow::GameManager::in_transit, {}};
        world::CharacterControl* truck = world::CharacterControl::itself;
        world::LevelMap* map = world::LevelMap::itself;
        if (what == "buttons" || what == "buttons_in_reach" || what == "last_button") {
            if (!map) return {nullptr, "no area map controller in the scene"};
            if (what == "buttons") return {map->level_buttons.size(), {}};
            if (what == "last_button") return {map->level_buttons.empty() ? nlohmann::json() : nlohmann::json(map->level_buttons.back()->level_number), {}};
            nlohmann::json in = nlohmann::json::array();
            for (world::LevelButtonGUI* b : map->level_buttons)
                if (b->PoppedIn()) in.push_back(b->level_number);
            return {in, {}};
        }
        if (!truck) return {nullptr, "no truck in the scene"};
        platform::Vec3 p = truck->transform()->Position();
        if (what == "state") return {truck->state, {}};
        if (what == "position") return {nlohmann::json::array({Round2(p.x), Round2(p.z)}), {}};
        if (what == "distance_to") {
            platform::GameObject* g = platform::Engine::Find(object, true);
            if (!g) return {nullptr, "no object " + object};
            platform::Vec3 q = g->transform.Position();
            return {Round2(std::hypot(q.x - p.x, q.z - p.z)), {}};
        }
        world::MapData data = world::MapData::FromJson(Pebblin::SavedData::GetJSON(world::MapData::MAP_DATA_KEY, ""));
        const world::Map* place = data.ReturnLevelByType(world::LevelMap::CurrentMap());
        if (!place) return {nullptr, {}};
        return {Round2(std::hypot(place->truck_x - p.x, place->truck_z - p.z)), {}};
    }

    std::string Subject() const override { return "truck " + what + (object.empty() ? "" : " of " + object); }

protected:
    bool OwnKey(const std::string& key) const override { return key == "object"; }

private:
    std::string what, object;
};

SLIDEHAUL_SCENARIO_CONDITION("truck", TruckCondition);

}  // namespace
}  // namespace app::scenario
