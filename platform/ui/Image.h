// A sprite or a plain colour filling its rectangle, cut to fill_amount
// (0..1) from the left (horizontal), the bottom (vertical) or as a radial wipe.
#pragma once

#include <string>

#include "platform/ui/UiElement.h"

namespace platform {

class Image : public UiElement {
public:
    static constexpr int FILL_HORIZONTAL = 0;
    static constexpr int FILL_VERTICAL = 1;
    static constexpr int FILL_RADIAL = 2;

    std::string sprite;        // named sprite of the renderer ("star", "coin", "rounded"); empty: plain colour
    Color color = {1, 1, 1, 1};
    float fill_amount = 1.0f;
    int fill_method = FILL_HORIZONTAL;

    Image() { raycast_target = false; }
    static void RegisterType();
};

}  // namespace platform
