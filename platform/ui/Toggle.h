// An on/off switch; a click flips it and reports the change.
#pragma once

#include "platform/ui/UiAction.h"
#include "platform/ui/UiElement.h"

namespace platform {

class Toggle : public UiElement {
public:
    bool is_on = false;
    bool interactable = true;
    UiEvent on_value_changed;

    static void RegisterType();
    bool Interactable() const override { return interactable; }
    void PointerUp(bool inside) override {
        if (inside && interactable) SetIsOn(!is_on);
    }
    void SetIsOn(bool on) {
        if (on == is_on) return;
        is_on = on;
        on_value_changed.Invoke();
    }
};

}  // namespace platform
