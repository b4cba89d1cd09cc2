// The entrance of an area map: driving into it opens the area selection
// panel; choosing another area drives the truck out through the barrier and
// changes scene; a truck arriving from another area is placed at the leave
// point and drives in to the entry point.
#pragma once

#include "platform/core/Component.h"

namespace world {

class AreaSelection;

class LevelEntry : public platform::Component {
public:
    static inline LevelEntry* itself = nullptr;

    platform::Transform* leave_point = nullptr;
    platform::Transform* entry_point = nullptr;
    AreaSelection* areaSelection = nullptr;

    // Arrival from another area, done by the scene flow as the scene is
    // created: camera idle, truck at the leave point driving in to the entry
    // point, barrier open. With no entrance in the scene the transit ends and
    // the truck keeps the place the scene (or its saved place) gives it.
    static void Arrive();

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Component* other_collider) override;

    void OpenBarrier();
    void GoToOtherArea(int map_type);
};

}  // namespace world
