// A window onto a larger content element that a drag scrolls. The content
// is the first child's element; its offset moves within the limits.
#pragma once

#include "platform/ui/UiElement.h"

namespace platform {

class ScrollView : public UiElement {
public:
    bool horizontal = false;
    bool vertical = true;
    Vec2 normalized_position = {0, 1};   // 0..1 on each axis; (0, 1) is top-left

    static void RegisterType();
    bool Interactable() const override { return true; }
    void PointerDown() override;
    void PointerUp(bool inside) override;
    void LateUpdate(float dt) override;
    UiElement* Content() const;
    // Moves the content by a drag of screen pixels.
    void ScrollBy(Vec2 screen_delta);

private:
    bool dragging = false;
    Vec2 last_pointer;
};

}  // namespace platform
