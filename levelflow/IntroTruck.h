// The truck on the start menu: shows the body of the selected truck.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace levelflow {

class IntroTruck : public platform::Component {
public:
    std::vector<platform::GameObject*> trucks_skins;

    void Start() override { UpdateTruck(); }
    void UpdateTruck();
};

}  // namespace levelflow
