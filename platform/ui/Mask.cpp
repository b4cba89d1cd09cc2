/*
 * Registers the mask type and finds the mask that applies to an element.
 */
#include "platform/ui/Mask.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace platform {

void Mask::RegisterType() { TypeBuilder<Mask>("Mask").Base("UiElement"); }

const Mask* Mask::Above(const UiElement* element) {
    for (const Transform* t = element->transform()->Parent(); t; t = t->Parent()) {
        // The nearest mask decides, even when disabled. Looking before the Canvas test lets a mask
        // on the canvas itself count.
        if (const auto* mask = t->game_object->GetComponent<Mask>()) return mask->IsActiveAndEnabled() ? mask : nullptr;
        if (t->game_object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace platform
