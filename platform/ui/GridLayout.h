// Places the active child elements in rows of equal cells, left to right and
// top to bottom, and sizes itself to hold them.
#pragma once

#include "platform/ui/UiElement.h"

namespace platform {

class GridLayout : public UiElement {
public:
    Vec2 cell_size = {200, 200};
    Vec2 spacing = {20, 20};
    int columns = 3;
    float padding = 0;

    static void RegisterType();
    void LateUpdate(float) override { Arrange(); }
    void Arrange();
};

}  // namespace platform
