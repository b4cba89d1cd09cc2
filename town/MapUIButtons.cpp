/*
 * Forwards the map's button presses to the garage, map loading and area panel, and each frame
 * updates the hand pointer and the hiding of the buttons. GoToMapBuilder and OpenMapSelect do
 * nothing while the manager or panel they need is absent.
 */
#include "town/MapUIButtons.h"

#include "levelflow/GameManager.h"
#include "levelflow/MapType.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "world/AreaSelection.h"
#include "world/GarageLink.h"
#include "world/LevelEntry.h"

namespace town {

using platform::Preferences;

void MapUIButtons::EnterGarage() { world::GarageLink::EnterGarage(); }

void MapUIButtons::GoToMapBuilder() {
    if (levelflow::GameManager::itself) levelflow::GameManager::itself->LoadMap(levelflow::MAP_TYPE::MAIN_MAP);
}

void MapUIButtons::OpenMapSelect() {
    if (world::LevelEntry::itself && world::LevelEntry::itself->areaSelection)
        world::LevelEntry::itself->areaSelection->SetAreaSelectionUIActive(true);
}

void MapUIButtons::Update(float) {
    // Level 4 is the first to qualify, and a missing level counts as 1. On the main map the flag
    // is stored and the hand hidden in the same call, after which this block is skipped.
    if (hand_pointer_buildMap && Preferences::GetInt(BUILD_MAP_ONBOARDING_KEY, 0) == 0 &&
        Preferences::GetInt("current_phantom_level", 1) > 3 && !hand_pointer_buildMap->ActiveSelf()) {
        hand_pointer_buildMap->SetActive(true);
        if (levelflow::GameManager::itself && levelflow::GameManager::itself->current_map == levelflow::MAP_TYPE::MAIN_MAP) {
            Preferences::SetInt(BUILD_MAP_ONBOARDING_KEY, 1);
            hand_pointer_buildMap->SetActive(false);
        }
    }
    if (buttons_to_hide_cont) buttons_to_hide_cont->SetActive(world::GarageLink::State() != world::GarageLink::GARAGE_STATE_ON);
}

}  // namespace town
