// A one-line text entry. A press focuses it; typed text (from the window or a
// test) goes to the focused field; submitting reports the end of the edit.
#pragma once

#include <string>

#include "platform/ui/UiAction.h"
#include "platform/ui/UiElement.h"

namespace platform {

class InputField : public UiElement {
public:
    std::string text;
    std::string placeholder;
    int character_limit = 0;   // 0: no limit
    bool interactable = true;
    UiEvent on_end_edit;

    static void RegisterType();
    static InputField* Focused();
    bool Interactable() const override { return interactable; }
    void PointerUp(bool inside) override;
    void OnDisable() override;
    void Type(const std::string& characters);
    void Backspace();
    void Submit();
};

}  // namespace platform
