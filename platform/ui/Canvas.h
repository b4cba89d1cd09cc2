// Root of a tree of UI elements. Canvases draw in order of sorting_order
// (higher on top) and take presses in the reverse order.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class Canvas : public Component {
public:
    int sorting_order = 0;

    static void RegisterType();
    // Screen pixels per reference pixel.
    static float Scale();
};

}  // namespace platform
