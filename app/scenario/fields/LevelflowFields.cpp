// Readable fields of the level flow and its screens.
#include "app/scenario/ScenarioFields.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/HintButton.h"
#include "levelflow/ProgressCont.h"

namespace app::scenario {
namespace {

// Registers readers for the level flow, its completion screen, the hint button and the progress
// counters. All of them are member pointers, so renaming a member breaks the build here, while the
// quoted names are plain text that the compiler does not compare with the members.
SLIDEHAUL_SCENARIO_FIELDS(LevelflowFields) {
    using levelflow::CompletedScreen;
    using levelflow::GameManager;
    // The static in_transit is not among these fields; the "truck" condition reads it through the
    // class.
    ScenarioFields::Add("GameManager", "state", &GameManager::state);
    ScenarioFields::Add("GameManager", "current_map", &GameManager::current_map);
    ScenarioFields::Add("GameManager", "current_level", &GameManager::current_level);
    ScenarioFields::Add("GameManager", "next_scene_num", &GameManager::next_scene_num);

    // "state" is registered for GameManager as well, so a field name means something only together
    // with its type name.
    ScenarioFields::Add("CompletedScreen", "state", &CompletedScreen::state);
    ScenarioFields::Add("CompletedScreen", "collected_star_num", &CompletedScreen::collected_star_num);
    ScenarioFields::Add("CompletedScreen", "coins_counted", &CompletedScreen::coins_counted);
    ScenarioFields::Add("CompletedScreen", "new_stars_earned", &CompletedScreen::new_stars_earned);
    ScenarioFields::Add("CompletedScreen", "level_number", &CompletedScreen::level_number);

    ScenarioFields::Add("HintButton", "hint_left", &levelflow::HintButton::hint_left);
    ScenarioFields::Add("HintButton", "hint_on", &levelflow::HintButton::hint_on);

    ScenarioFields::Add("ProgressCont", "coin_number", &levelflow::ProgressCont::coin_number);
    ScenarioFields::Add("ProgressCont", "star_number", &levelflow::ProgressCont::star_number);
    ScenarioFields::Add("ProgressCont", "broke_stuff", &levelflow::ProgressCont::broke_stuff);
}

}  // namespace
}  // namespace app::scenario
