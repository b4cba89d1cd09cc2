/*
 * Registers the canvas type and computes the interface scale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void Canvas::RegisterType() { TypeBuilder<Canvas>("Canvas").Field("sorting_order", &Canvas::sorting_order); }

float Canvas::Scale() {
    // The smaller ratio makes the whole reference area fit: 0.5 and 0.75 give 0.5.
    return std::min(static_cast<float>(Screen::width) / Screen::REFERENCE_WIDTH,
                    static_cast<float>(Screen::height) / Screen::REFERENCE_HEIGHT);
}

}  // namespace platform
