/*
 * Edits a field's text and tracks the focus in one file-wide pointer, so at most one field has it.
 * PointerUp sets the pointer; Submit and OnDisable clear it.
 */
#include "platform/ui/InputField.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

namespace {
InputField* focused = nullptr;
}

void InputField::RegisterType() {
    TypeBuilder<InputField>("InputField")
        .Base("UiElement")
        .Field("text", &InputField::text)
        .Field("placeholder", &InputField::placeholder)
        .Field("character_limit", &InputField::character_limit)
        .Field("interactable", &InputField::interactable)
        .CustomField("on_end_edit", [](InputField& f, const nlohmann::json& j, FieldSetContext& ctx) { return UiEvent::Parse(f.on_end_edit, j, ctx); },
                     [](InputField& f, const fields::RemapTable& m) { f.on_end_edit.Remap(m); })
        .Operation("Submit", &InputField::Submit);
}

InputField* InputField::Focused() { return focused; }

void InputField::PointerUp(bool inside) {
    if (inside && interactable) focused = this;
}

void InputField::OnDisable() {
    if (focused == this) focused = nullptr;
}

void InputField::Type(const std::string& characters) {
    for (char ch : characters) {
        if (character_limit > 0 && static_cast<int>(text.size()) >= character_limit) break;
        // Drops control characters such as a newline. The cast keeps UTF-8 bytes from 0x80 up,
        // which a signed char would make negative.
        if (static_cast<unsigned char>(ch) >= 0x20) text.push_back(ch);
    }
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Drop one UTF-8 character, not one byte.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    // For "aé" (61 C3 A9) the scan steps back from A9 to C3, and erasing from there leaves "a".
    text.erase(i);
}

void InputField::Submit() {
    if (focused == this) focused = nullptr;
    on_end_edit.Invoke();
}

}  // namespace platform
