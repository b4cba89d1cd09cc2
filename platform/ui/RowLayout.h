// Keeps a row of elements centred as one group: each frame the members that
// are active stand side by side, `spacing` apart, centred on `centre_x`, at
// their own heights. A member that is hidden leaves no gap.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {

class GameObject;

class RowLayout : public Component {
public:
    std::vector<GameObject*> members;   // left to right
    float spacing = 40;
    float centre_x = 0;

    static void RegisterType();
    void LateUpdate(float) override { Arrange(); }
    void Arrange();
};

}  // namespace platform
