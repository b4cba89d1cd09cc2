#include "levelflow/SwitchLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"

namespace levelflow {

void SwitchLook::OnEnable() {
    if (!toggle) toggle = game_object->GetComponent<platform::Toggle>();
    Show();
}

void SwitchLook::Update(float) { Show(); }

void SwitchLook::Show() {
    if (!toggle) return;
    const bool on = toggle->is_on;
    // Only a change is applied, so the looks are not re-enabled every frame.
    if (on_look && on_look->ActiveSelf() != on) on_look->SetActive(on);
    if (off_look && off_look->ActiveSelf() == on) off_look->SetActive(!on);
}

}  // namespace levelflow
