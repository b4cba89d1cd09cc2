/*
 * Compares the truck's ground distance to a hidden spot on each update and acts only when the
 * truck crosses the limit, so the panel gets one trigger per arrival or departure. guiEnabled
 * remembers which side of that crossing the panel is on. The name of the spot's game object ties
 * the rest together: it is the label text, the key of the star record and the last part of the
 * path that PlayLevel() loads.
 */
#include "levelflow/BonusLevelGUI.h"

#include <cmath>

#include "levelflow/BuildOrder.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/WorldHost.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace levelflow {

std::string BonusLevelGUI::SpotName() const { return m_hiddenLevel ? m_hiddenLevel->game_object->name : std::string(); }

void BonusLevelGUI::Start() {
    if (m_cont) m_cont->game_object->SetActive(false);
    if (!m_player && WorldHost::current) m_player = WorldHost::current->PlayerTruck();
    if (m_levelText) m_levelText->text = SpotName();
}

void BonusLevelGUI::Update(float) {
    if (!m_player || !m_hiddenLevel) return;
    platform::Vec3 truck = m_player->Position();
    platform::Vec3 spot = m_hiddenLevel->Position();
    charPosition = {truck.x, truck.z};
    thisPosition = {spot.x, spot.z};
    float dx = charPosition.x - thisPosition.x, dy = charPosition.y - thisPosition.y;
    // Height is ignored and the limit is exclusive: a truck 3 along x and 4 along z from the spot
    // is at distance 5, which still leaves the panel closed.
    bool near = std::sqrt(dx * dx + dy * dy) < REACH && !(WorldHost::current && WorldHost::current->GarageShowing());
    if (near) {
        if (!guiEnabled) {
            guiEnabled = true;
            ShowGUI(true);
        }
        // Placed again on each update while open, so the panel stays over the spot as the camera
        // moves.
        platform::Camera* camera = main_camera ? main_camera : platform::Camera::Main();
        if (m_cont && camera) m_cont->PlaceAtWorld(spot + platform::Vec3{0, PANEL_HEIGHT, 0}, camera);
    } else if (guiEnabled) {
        guiEnabled = false;
        ShowGUI(false);
    }
}

void BonusLevelGUI::ShowGUI(bool show) {
    if (m_cont && show) m_cont->game_object->SetActive(true);
    // With a controller the object stays active on closing, so that the "out" animation can be
    // seen; without one it is switched off at once.
    if (m_animator && m_animator->HasController()) {
        m_animator->SetTrigger(show ? "in" : "out");
    } else if (m_cont && !show) {
        m_cont->game_object->SetActive(false);
    }
    if (!show) return;
    // A bonus level never played has no record: no stars yet.
    LevelsStarData records = LevelsStarData::Load();
    LevelData* record = records.GetLevelDataByName(SpotName());
    CheckStars(record ? record->stars_collected : 0);
}

void BonusLevelGUI::CheckStars(int n) {
    // With n = 2 the images at 0 and 1 get the unlocked sprite and the rest the locked one; empty
    // slots are skipped but still count as a position.
    for (size_t i = 0; i < m_stars.size(); ++i)
        if (m_stars[i]) m_stars[i]->sprite = static_cast<int>(i) < n ? m_starUnlocked : m_starLocked;
}

void BonusLevelGUI::PlayLevel() {
    GameManager* gm = GameManager::itself;
    if (!gm || SpotName().empty()) return;
    // The way back from the bonus level and its reward screen leads to this area.
    int index = platform::Engine::ActiveScene().build_index;
    if (BuildOrder::Content().IsMap(index)) platform::Preferences::SetInt("last_map_used", index);
    gm->LoadBonusByName(PATH + SpotName());
}

}  // namespace levelflow
