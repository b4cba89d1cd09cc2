#include "levelflow/CompletedScreen.h"

#include "board/MoveCounter.h"
#include "board/TruckPlatform.h"
#include "platform/ui/Image.h"

namespace levelflow {

void CompletedScreen::OnEnable() {
    board::TruckPlatform* truck = board::TruckPlatform::itself;
    if (!truck || truck->state != board::TruckPlatform::STATE_COMPLETED || !truck->moves_counter) return;
    stars = truck->moves_counter->stars_count;
    for (size_t i = 0; i < stars_images.size(); ++i)
        if (stars_images[i]) stars_images[i]->sprite = static_cast<int>(i) < stars ? full_star_sprite : empty_star_sprite;
}

void CompletedScreen::Undo() {
    if (board::TruckPlatform::itself) board::TruckPlatform::itself->Undo();
}

}  // namespace levelflow
