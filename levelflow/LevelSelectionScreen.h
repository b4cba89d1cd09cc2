// The scrolling list of every level, grouped by area under a title with the
// area's star requirement. Locked levels show a padlock; a tap on one says
// why in the star-lock pop-up. "Play next" starts the last unplayed level
// the list opens.
#pragma once

#include <string>
#include <vector>

#include "levelflow/LevelListScriptableObject.h"
#include "levelflow/PopUpWindow.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class UiElement;
}

namespace levelflow {

class LevelSelectionButton;
class LevelsStarData;
class StarsLockPopUp;

class LevelSelectionScreen : public PopUpWindow {
public:
    static constexpr int LEVEL_COUNT = 71;
    static constexpr int COLLUM_NUM = 4;
    static constexpr int CELL_SPACING_Y = 200;
    static constexpr int CELL_SPACING_X = 170;

    platform::TemplateRef level_button;
    platform::TemplateRef level_title_gui;
    platform::UiElement* buttons_cont = nullptr;
    std::vector<LevelListScriptableObject> level_lists = LevelListScriptableObject::Shipped();
    StarsLockPopUp* stars_popup = nullptr;
    LevelSelectionButton* last_level_button = nullptr;

    void Start() override;
    void Show() override;
    void Init(LevelsStarData* records);
    LevelsStarData LoadLevelsStarData() const;
    void ShowNotEnoughtStars(const std::string& message);
    // Starts the level "play next" names, from the saved progress even when
    // the list was never shown.
    void LoadNextLevel();
    void EnterGarage();
    void EmptyCont();

private:
    bool built = false;
};

}  // namespace levelflow
