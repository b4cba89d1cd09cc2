// A rectangle of screen UI, laid out in reference pixels (1080 x 1920,
// portrait) inside its parent element's rectangle or its canvas. The canvas
// scales reference pixels to the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera;
class Canvas;

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin bottom-left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class UiElement : public Component {
public:
    Vec2 anchor = {0.5f, 0.5f};    // point of the parent rect the element hangs from (0..1)
    Vec2 pivot = {0.5f, 0.5f};     // point of the element placed at the anchor (0..1)
    Vec2 offset;                   // reference pixels from the anchor
    Vec2 size = {100, 100};        // reference pixels
    bool raycast_target = true;    // takes presses when interactable

    static void RegisterType();

    Canvas* GetCanvas() const;
    ScreenRect Rect() const;
    // The rectangle of this element's own layout fields.
    ScreenRect OwnRect() const;
    bool HasDefaultLayout() const;
    // The rectangle this element is laid out in: its nearest element above, or the screen.
    ScreenRect ParentRect() const;
    // Puts the element's pivot on the screen point of a world position.
    void PlaceAtWorld(Vec3 world, const Camera* camera);
    // Drawn and hit-tested: active and enabled, with an enabled canvas above.
    bool Visible() const;
    virtual bool Interactable() const { return false; }
    virtual void PointerDown() {}
    virtual void PointerUp(bool inside) { (void)inside; }
};

}  // namespace platform
