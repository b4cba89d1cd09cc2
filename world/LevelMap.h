// The map controller of an area map (and of the build map). At start it puts
// the truck and the camera rig back where the player left this area, lays
// out a level button over each level target up to the first level not yet
// completed, and chooses the guide arrow's goal. Before the scene flow
// leaves the area for a level it saves the truck's and the rig's place.
#pragma once

#include <vector>

#include "levelflow/LevelsStarData.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "world/MapData.h"

namespace world {

class LevelButtonGUI;

class LevelMap : public platform::Component {
public:
    static constexpr int MAX_CURRENT_LEVEL = 13;

    static inline LevelMap* itself = nullptr;

    platform::TemplateRef garage;
    platform::Transform* truck_transform = nullptr;
    platform::Transform* cam_transform = nullptr;
    platform::GameObject* house_konfeti = nullptr;
    std::vector<platform::GameObject*> level_targets;
    std::vector<LevelButtonGUI*> level_buttons;
    platform::GameObject* drive_tutorial_con = nullptr;
    platform::Transform* level_button_canvas_cont = nullptr;
    platform::TemplateRef level_button_template;
    int current_level = 1;
    MapData map;
    levelflow::LevelsStarData levels_star_data;
    // The area that opens after this one; -1 for the last area.
    int next_area = -1;
    // On the build map: the first building plot (the arrow's goal until a building stands).
    platform::Transform* first_plot = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void ShowLevelTarget();
    void ResetPos();
    void SaveMapData();
    // Whether the player's total stars open the next area, read now.
    bool NextAreaHasEnoughStars() const;
    static int CurrentMap();

private:
    platform::Transform* ChooseArrowGoal(bool all_completed);
    // Where a truck leaving for the scene of that build index comes back to: the
    // "Parking" spot of the level's target (in its lane, facing along the road).
    platform::Transform* ReturnSpotFor(int build_index) const;
    platform::Transform* EntranceLeavePoint() const;
};

}  // namespace world
