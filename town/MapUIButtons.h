// The corner buttons of an area map (garage, build map, area panel). They
// hide while the garage showroom is open; after level 3 a hand points at the
// build map button until the build map has been visited.
#pragma once

#include "platform/core/Component.h"

namespace town {

class MapUIButtons : public platform::Component {
public:
    static constexpr const char* BUILD_MAP_ONBOARDING_KEY = "BuildMap_Onboarding";

    platform::GameObject* buttons_to_hide_cont = nullptr;
    platform::GameObject* hand_pointer_buildMap = nullptr;

    void Update(float dt) override;
    void EnterGarage();
    void GoToMapBuilder();
    void OpenMapSelect();
};

}  // namespace town
