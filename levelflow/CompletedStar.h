// One star icon of the completion screen: shows the empty star when it
// starts; its pop-in is the icon's animation (trigger "play").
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

    void Start() override;
};

}  // namespace levelflow
