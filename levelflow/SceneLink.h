// A button's way to a scene by path (one outside the build order too),
// through the game manager's transition.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace levelflow {

class SceneLink : public platform::Component {
public:
    std::string scene;   // "Scenes/Workshop"

    void Open();
};

}  // namespace levelflow
