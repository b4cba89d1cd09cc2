/*
 * Runs the start menu and hides it while the garage is open. EnterGarage saves the fog setting and
 * turns fog off; Update watches the WorldHost until the garage is gone, then restores fog and
 * menu. fog_off marks that stretch.
 */
#include "levelflow/StartScreenGUI.h"

#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "levelflow/IntroTruck.h"
#include "levelflow/LevelSelectionScreen.h"
#include "levelflow/WorldHost.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSettings.h"

namespace levelflow {

void StartScreenGUI::Start() {
    if (WorldHost::current) WorldHost::current->InitGarage();
}

void StartScreenGUI::ShowUI(bool visible) {
    for (platform::GameObject* object : {start_btn, garage_btn, level_btn, logo, settings_btn, workshop_btn})
        if (object) object->SetActive(visible);
}

void StartScreenGUI::EnterGarage() {
    // On a repeated entry the fog is already off, and saving it again would lose the real setting.
    if (!fog_off) fog_was_on = platform::RenderSettings::fog;
    fog_off = true;
    platform::RenderSettings::fog = false;
    if (level_selection_screen) level_selection_screen->EnterGarage();
    ShowUI(false);
}

void StartScreenGUI::StartGame() {
    // With driving off there is no trip to the map: the level screen picks the level, and
    // LoadLevel(1) is the fallback without that screen.
    if (GameConfig::driving_off) {
        if (level_selection_screen) {
            level_selection_screen->LoadNextLevel();
        } else if (GameManager::itself) {
            GameManager::itself->LoadLevel(1);
        }
        return;
    }
    if (GameManager::itself) GameManager::itself->BackToMap();
}

void StartScreenGUI::ShowLevels() {
    if (level_selection_screen) level_selection_screen->Show();
}

void StartScreenGUI::Update(float) {
    // Without a WorldHost the menu returns at the next Update.
    if (!fog_off || (WorldHost::current && WorldHost::current->GarageShowing())) return;
    fog_off = false;
    platform::RenderSettings::fog = fog_was_on;
    if (truck) truck->UpdateTruck();
    ShowUI(true);
}

}  // namespace levelflow
