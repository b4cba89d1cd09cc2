// Cuts what the elements below it draw to its own rectangle, so content
// that moves past its edges (a scrolling strip, a long list) is not seen
// outside. Draws nothing itself and takes no presses. Rectangles, sliced
// sprites and text are cut; a radial wipe is drawn whole.
#pragma once

#include "platform/ui/UiElement.h"

namespace platform {

class Mask : public UiElement {
public:
    Mask() { raycast_target = false; }
    static void RegisterType();
    // The nearest mask above `element` within its canvas, or null.
    static const Mask* Above(const UiElement* element);
};

}  // namespace platform
