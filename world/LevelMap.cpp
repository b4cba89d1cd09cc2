/*
 * Runs an area map from saved data: the start loads the saved places and star records, lays out
 * the level buttons from those records, then puts truck and camera back unless a transit is under
 * way. Button layout also picks the guide arrow's goal, which depends on completed levels, total
 * stars and, on the build map, saved buildings. Saving goes the other way, writing the current
 * place into the same per-area list, which therefore has to be loaded first.
 */
#include "world/LevelMap.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "levelflow/GameManager.h"
#include "levelflow/MapType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Motion.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"
#include "board/TutorialButton.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"
#include "world/LevelButtonGUI.h"
#include "world/LevelEntry.h"
#include "world/StarRequirement.h"

namespace world {

using levelflow::GameManager;
using levelflow::MAP_TYPE;
using platform::Preferences;

namespace {

// A level target's name is its level number in decimal; anything else is not a target.
bool ParseLevelNumber(const std::string& name, int& out) {
    // The whole name has to be used up and the number positive: "12" gives 12, while "12b" stops
    // at the b and "0" fails the last test. A rejected name may still have changed out, so callers
    // use it only on true.
    if (name.empty()) return false;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), out);
    return ec == std::errc() && end == name.data() + name.size() && out > 0;
}

// How many buildings the build map's saved record holds.
int BuiltBuildings() {
    std::string text = Pebblin::SavedData::GetJSON("buildings", "");
    if (text.empty()) return 0;
    // With exceptions turned off, broken text comes back as a discarded value and counts as no
    // buildings.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    auto it = doc.find("buildings");
    return it != doc.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

}  // namespace

int LevelMap::CurrentMap() { return GameManager::itself ? GameManager::itself->current_map : -1; }

void LevelMap::Awake() { itself = this; }

// Each pointer is cleared only while it still refers to this map, so another map that has already
// taken it over keeps its registration.
void LevelMap::OnDisable() {
    if (itself == this) itself = nullptr;
    if (MapData::instance == &map) MapData::instance = nullptr;
}

void LevelMap::Start() {
    if (house_konfeti) house_konfeti->SetActive(false);
    if (!garage.Empty()) platform::Engine::Instantiate(garage.path);
    current_level = Preferences::GetInt("current_level", 1);
    if (current_level > MAX_CURRENT_LEVEL) {
        current_level = 1;
        Preferences::SetInt("current_level", 1);
        Preferences::Save();
    }
    map = MapData::FromJson(Pebblin::SavedData::GetJSON(MapData::MAP_DATA_KEY, ""));
    map.Init();
    // The star records have to be loaded before the layout below, which decides from them how far
    // the buttons go.
    levels_star_data = levelflow::LevelsStarData::Load();
    ShowLevelTarget();
    // In transit the truck is placed at the area's entrance, so restoring the saved place would
    // pull it away from there.
    if (!GameManager::in_transit) ResetPos();
}

// Rebuilds all buttons, walking the targets in list order, so that order decides which level
// counts as the first uncompleted one. With records for levels 1 and 2 only, targets 1, 2, 3, 4
// give starred buttons for 1 and 2, an empty one for 3, and none for 4.
void LevelMap::ShowLevelTarget() {
    CameraDamp* camera = CameraDamp::Live();
    // The camera drops its pointers before the buttons are destroyed, so it is not left holding
    // dead ones.
    if (camera)
        for (LevelButtonGUI* b : level_buttons) camera->RemoveLevelButtonGUI(b);
    for (LevelButtonGUI* b : level_buttons)
        if (b && !b->IsDestroyed()) platform::Engine::Destroy(b->game_object);
    level_buttons.clear();
    bool all_completed = true;
    for (platform::GameObject* target : level_targets) {
        if (!target) continue;
        int n = 0;
        if (!ParseLevelNumber(target->name, n)) {
            platform::Log::Warning("LevelMap: level target " + target->Path() + " is not named by a level number; skipped");
            continue;
        }
        const levelflow::LevelData* record = levels_star_data.GetLevelDataByName(GameManager::GetLevelFullName(n));
        platform::GameObject* copy = platform::Engine::Instantiate(level_button_template.path, level_button_canvas_cont);
        LevelButtonGUI* button = copy ? copy->GetComponent<LevelButtonGUI>() : nullptr;
        if (!button) {
            platform::Log::Error("LevelMap: no level button template at " + level_button_template.path);
            return;
        }
        copy->name = "LevelButton_" + std::to_string(n);
        level_buttons.push_back(button);
        if (button->tutorial) button->tutorial->second_tutorial_cont = drive_tutorial_con;
        button->SetLevelAndTarget(&target->transform, n);
        if (camera) camera->AddLevelButtonGUI(button);
        target->SetActive(true);
        if (!record) {
            button->ShowStars(0, false);
            all_completed = false;
            break;
        }
        button->ShowStars(record->stars_collected, true);
        // Each completed level moves the confetti on, so it ends at the last completed target
        // before the loop stops.
        if (house_konfeti && !platform::Motion::Reduced()) {
            house_konfeti->transform.SetPosition(target->transform.Position());
            house_konfeti->SetActive(true);
        }
    }
    if (platform::Transform* goal = ChooseArrowGoal(all_completed))
        if (CharacterControl* truck = CharacterControl::Live()) truck->target_transform = goal;
}

platform::Transform* LevelMap::EntranceLeavePoint() const {
    // The scene search covers an entrance that has not registered itself yet.
    LevelEntry* entry = LevelEntry::itself ? LevelEntry::itself : platform::Engine::FindObjectOfType<LevelEntry>();
    return entry ? entry->leave_point : nullptr;
}

// Null keeps the goal the button layout set: the first level not yet completed.
platform::Transform* LevelMap::ChooseArrowGoal(bool all_completed) {
    // The build map ignores level buttons: the arrow points to the first plot while nothing is
    // built, and to the exit afterwards.
    if (CurrentMap() == MAP_TYPE::MAIN_MAP) return BuiltBuildings() == 0 && first_plot ? first_plot : EntranceLeavePoint();
    if (!all_completed || level_buttons.empty()) return nullptr;
    if (NextAreaHasEnoughStars()) return EntranceLeavePoint();
    // With every level done but the next area still closed, or no next area, the arrow leads to
    // the first level that can still earn stars.
    for (LevelButtonGUI* b : level_buttons)
        if (b->stars_collected < 3) return b->target;
    return nullptr;
}

bool LevelMap::NextAreaHasEnoughStars() const {
    if (next_area < 0) return false;
    return Preferences::GetInt("total_stars", 0) >= STAR_REQUIREMENT::ForMap(next_area);
}

void LevelMap::ResetPos() {
    Map* m = map.ReturnLevelByType(CurrentMap());
    // An area without a saved entry keeps the scene's own placement.
    if (!m) return;
    if (truck_transform) {
        truck_transform->SetEulerAngles({0, m->truck_rot_y, 0});
        // Heights are not saved, so the current y is kept for the truck, and likewise for the
        // camera below.
        platform::Vec3 p = truck_transform->Position();
        truck_transform->SetPosition({m->truck_x, p.y, m->truck_z});
    }
    if (cam_transform) {
        platform::Vec3 p = cam_transform->Position();
        cam_transform->SetPosition({m->cam_x, p.y, m->cam_z});
    }
}

platform::Transform* LevelMap::ReturnSpotFor(int build_index) const {
    for (platform::GameObject* target : level_targets) {
        int n = 0;
        if (!target || !ParseLevelNumber(target->name, n)) continue;
        if (GameManager::LevelBuildIndex(GameManager::GetLevelFullName(n)) != build_index) continue;
        return target->transform.Find("Parking");
    }
    return nullptr;
}

void LevelMap::SaveMapData() {
    int area = CurrentMap();
    Map* m = map.ReturnLevelByType(area);
    if (!m) {
        map.map_data.push_back({});
        // The pointer is taken after the push, because growing the vector can move its entries.
        m = &map.map_data.back();
    }
    m->level_type = area;
    platform::Vec3 cam = cam_transform ? cam_transform->Position() : platform::Vec3{};
    platform::Vec3 truck = truck_transform ? truck_transform->Position() : platform::Vec3{};
    float yaw = truck_transform ? truck_transform->EulerAngles().y : 0;
    // Leaving for a level, the truck is put back on its target's parking spot, not
    // where it stopped: a truck that drove up over a verge or a fence would come back there.
    if (platform::Transform* spot = GameManager::itself ? ReturnSpotFor(GameManager::itself->next_scene_num) : nullptr) {
        // The offset is taken before the truck's place is replaced, so the camera keeps its
        // distance. With the truck at x 10, z 4, the camera at x 10, z -8 and the spot at x 20, z
        // 30, the camera is saved at x 20, z 18.
        platform::Vec3 offset = cam - truck;
        platform::Vec3 p = spot->Position();
        truck = {p.x, truck.y, p.z};
        cam = {p.x + offset.x, cam.y, p.z + offset.z};
        yaw = spot->EulerAngles().y;
    }
    m->SetPositions(cam, truck, yaw);
    // The whole list is written back, so the other areas keep their entries.
    Pebblin::SavedData::SetJSON(MapData::MAP_DATA_KEY, map.ToJson());
    Pebblin::SavedData::Save();
}

}  // namespace world
