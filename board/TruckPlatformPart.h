// One tile of the truck's loading platform, with its four border pieces.
#pragma once

#include "platform/core/Component.h"

namespace board {

class TruckPlatformPart : public platform::Component {
public:
    platform::GameObject* up_border = nullptr;
    platform::GameObject* down_border = nullptr;
    platform::GameObject* right_border = nullptr;
    platform::GameObject* left_border = nullptr;
};

}  // namespace board
