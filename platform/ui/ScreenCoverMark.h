// Marks its object as covering the driving view while the object is active:
// put on the root of a pop-up, panel or showroom screen, it hides the
// on-screen stick for as long as the screen is up.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class ScreenCoverMark : public Component {
public:
    static void RegisterType();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
