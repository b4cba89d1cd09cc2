/*
 * Keeps one building choice's price text and look in step with the player's coins, and passes a
 * tap on to the build panel. Start fills in unset references and wires the click; Update then
 * swaps the picture while the panel's selection is open. Build checks the price anew instead of
 * relying on that look, then shows the popup or hands this button to Purchase.
 */
#include "town/BuildButton.h"

#include "levelflow/ProgressCont.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/BuildingMapUI.h"

namespace town {

void BuildButton::Start() {
    if (!m_button) m_button = game_object->GetComponentInChildren<platform::Button>(true);
    // Needs the button found just above; references already set are kept.
    if (!m_buttonImage && m_button) m_buttonImage = m_button->game_object->GetComponent<platform::Image>();
    if (!coinsText) coinsText = game_object->GetComponentInChildren<platform::Label>(true);
    if (coinsText) coinsText->text = std::to_string(buildingCost);
    if (m_button) m_button->on_click.AddListener([this] { Build(); });
    if (!m_buildingUI) m_buildingUI = platform::Engine::FindObjectOfType<BuildingMapUI>(true);
}

void BuildButton::Update(float) {
    if (!m_buildingUI || !m_buildingUI->ReturnSelectionUIState() || !m_buttonImage) return;
    bool affordable = CheckPrice();
    const std::string& wanted = affordable ? m_buildingUI->saturationOnSprite : m_buildingUI->saturationOffSprite;
    // Followed by state, not by sprite: the two pictures may be the same one.
    if (m_buttonImage->sprite == wanted && shown_affordable == static_cast<int>(affordable)) return;
    // Starting from -1, the first pass through here always sets the look, even if the sprite
    // already matches.
    shown_affordable = affordable;
    m_buttonImage->sprite = wanted;
    if (costPlaceholderImage) costPlaceholderImage->color = {1, 1, 1, affordable ? 1.0f : 150.0f / 255.0f};
}

bool BuildButton::CheckPrice() const {
    // An exact match is enough: 100 coins pay for a cost of 100. Without a stored total the player
    // counts as having 0.
    return platform::Preferences::GetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, 0) >= buildingCost;
}

std::string BuildButton::BuildingName() const {
    const std::string& path = buildingToBuild.path;
    size_t slash = path.find_last_of('/');
    // "Templates/Buildings/Mill" gives "Mill"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void BuildButton::Build() {
    // A tap can come before this button's first frame (the panel starts hidden).
    if (!m_buildingUI) m_buildingUI = platform::Engine::FindObjectOfType<BuildingMapUI>(true);
    if (!m_buildingUI) return;
    if (!CheckPrice()) {
        if (not_enought_coins_popup) not_enought_coins_popup->SetActive(true);
        return;
    }
    m_buildingUI->Purchase(*this);
}

}  // namespace town
