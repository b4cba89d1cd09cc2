// Authoring aid: moves its object along its own axes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace board {

class MoveInScene : public platform::Component {
public:
    void MoveObject(platform::Vec3 delta) {
        platform::Transform* t = transform();
        t->SetPosition(t->Position() + t->TransformDirection(delta));
    }
};

}  // namespace board
