// A pressable rectangle. A press that starts on the button and ends on it
// clicks; while held it shows pressed. Its image (if any) tints when pressed.
#pragma once

#include "platform/ui/UiAction.h"
#include "platform/ui/UiElement.h"

namespace platform {

class Button : public UiElement {
public:
    bool interactable = true;
    UiEvent on_click;
    bool pressed = false;   // held down right now (for drawing)

    static void RegisterType();
    bool Interactable() const override { return interactable; }
    void PointerDown() override { pressed = true; }
    void PointerUp(bool inside) override;
    void Click() { on_click.Invoke(); }
};

}  // namespace platform
