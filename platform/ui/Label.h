// A line (or lines) of text drawn inside its rectangle.
#pragma once

#include <string>

#include "platform/ui/UiElement.h"

namespace platform {

class Label : public UiElement {
public:
    static constexpr int ALIGN_LEFT = 0;
    static constexpr int ALIGN_CENTER = 1;
    static constexpr int ALIGN_RIGHT = 2;

    std::string text;
    float font_size = 48.0f;   // reference pixels
    Color color = {0.15f, 0.15f, 0.2f, 1.0f};
    int alignment = ALIGN_CENTER;
    bool outline = false;

    Label() { raycast_target = false; }
    static void RegisterType();
};

}  // namespace platform
