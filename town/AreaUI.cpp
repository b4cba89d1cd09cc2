/*
 * Compares the stored star total with what the area requires and sets the card's text, icons and
 * buttons to match. AreaSelectionUI calls RefreshInfo on its cards whenever the panel opens, while
 * Start connects the clicks once. RefreshInfo also leaves the requirement in a field, from which
 * ShowNotEnoughtStars builds its message.
 */
#include "town/AreaUI.h"

#include "levelflow/GameManager.h"
#include "levelflow/LevelLocks.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/StarsLockPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "world/LevelEntry.h"
#include "world/LevelMap.h"
#include "world/StarRequirement.h"

namespace town {

void AreaUI::Start() {
    // A second Start would add the listeners again and make one click act twice.
    if (wired) return;
    wired = true;
    if (enterButton)
        enterButton->on_click.AddListener([this] {
            if (world::LevelEntry::itself) world::LevelEntry::itself->GoToOtherArea(mapType);
        });
    if (lockedButton)
        if (auto* lock = lockedButton->GetComponent<platform::Button>()) lock->on_click.AddListener([this] { ShowNotEnoughtStars(); });
}

// Whole-number division rounds down: 20 stars give 2000 / 42 = 47, and 41 give 97, so 100 appears
// only for the full 42.
int AreaUI::CollectedPercent(int area_stars) { return area_stars * 100 / AREA_STARS; }

void AreaUI::RefreshInfo() {
    stars_to_transit = world::STAR_REQUIREMENT::ForMap(mapType);
    stars_requirement = stars_to_transit;
    current_stars = platform::Preferences::GetInt("total_stars", 0);
    // Reaching the requirement exactly opens the area: with 20 required, a total of 19 shows "19 /
    // 20" and 20 shows the percentage.
    bool locked = current_stars < stars_requirement;
    if (mapProgress) {
        if (locked) {
            mapProgress->text = std::to_string(current_stars) + " / " + std::to_string(stars_requirement);
        } else {
            // The live level map's star data is preferred; without a map the data is loaded for
            // this one reading.
            int collected = world::LevelMap::itself ? world::LevelMap::itself->levels_star_data.ReturnAreaStarsCollected(mapType)
                                                    : levelflow::LevelsStarData::Load().ReturnAreaStarsCollected(mapType);
            mapProgress->text = std::to_string(CollectedPercent(collected)) + "%";
        }
    }
    // Without a GameManager no card counts as the current area.
    bool here = levelflow::GameManager::itself && levelflow::GameManager::itself->current_map == mapType;
    if (here) {
        if (enterButton) enterButton->interactable = false;
        if (playButton) playButton->SetActive(false);
        if (lockedButton) lockedButton->SetActive(false);
    } else {
        if (playButton) playButton->SetActive(!locked);
        if (lockedButton) lockedButton->SetActive(locked);
        if (enterButton) enterButton->interactable = !locked;
    }
    if (starIcon) starIcon->SetActive(locked);
    if (lockedButton) lockedButton->SetActive(locked);
    if (locationIcon) locationIcon->SetActive(!locked);
}

bool AreaUI::CheckIfHasEnoughStars() const {
    return platform::Preferences::GetInt("total_stars", 0) >= world::STAR_REQUIREMENT::ForMap(mapType);
}

void AreaUI::ShowNotEnoughtStars() {
    if (not_enough_stars_popup)
        not_enough_stars_popup->InitAndShow(levelflow::LevelLocks::StarsMessage(stars_requirement));
}

}  // namespace town
