#include "levelflow/TooglePersonalizedAds.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"
#include "services/SavedData.h"

namespace levelflow {

void TooglePersonalizedAds::OnEnable() {
    if (!toggle_button) toggle_button = game_object->GetComponent<platform::Toggle>();
    if (!toggle_button) return;
    // Shown without reporting a change: showing the stored answer must not
    // answer the consent again through the toggle's own event.
    toggle_button->is_on = Pebblin::SavedData::GetInt(CONSENT_SAVED_KEY, 0) == 1;
}

}  // namespace levelflow
