// One star icon of the completion screen: shows the empty star when it
// starts; its pop-in is the icon's animation (trigger "play"), whose event
// calls Fill to show the full star.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Image;
}

namespace levelflow {

class CompletedStar : public platform::Component {
public:
    platform::Image* image = nullptr;
    std::string empty_Star_sprite = "star_empty";
    std::string full_star_sprite = "star_full";

    void Start() override;
    void Fill();
};

}  // namespace levelflow
