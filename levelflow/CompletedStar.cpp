/*
 * Swaps one icon between its empty and full sprite, finding the Image on its own object when none
 * was assigned.
 */
#include "levelflow/CompletedStar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace levelflow {

void CompletedStar::Start() {
    if (!image) image = game_object->GetComponent<platform::Image>();
    if (image) image->sprite = empty_Star_sprite;
}

void CompletedStar::Fill() {
    if (!image) image = game_object->GetComponent<platform::Image>();
    if (image) image->sprite = full_star_sprite;
}

}  // namespace levelflow
