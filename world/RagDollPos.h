// Marks the parts of a rag-doll figure: the body node whose position is the
// figure's position, and for cyclists the bike and the rider.
#pragma once

#include "platform/core/Component.h"

namespace world {

class RagDollPos : public platform::Component {
public:
    platform::Transform* human_transform = nullptr;
    platform::Transform* bike_transform = nullptr;
    platform::GameObject* human_obj = nullptr;
};

}  // namespace world
