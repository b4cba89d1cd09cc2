// Pointer, on-screen joystick and screen size as game code reads them each
// frame. Sources (the SDL window, a replayed script, tests) feed events in;
// the engine's frame begins by applying them. A press that lands on a UI
// element is consumed by the UI; otherwise a ray from the main camera through
// the pointer picks the object whose components receive OnPointerDown.
#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Keys the game reads (desktop play without a mouse).
enum class Key { Left, Right, Up, Down, Tab, Escape, Return, Z, R, H, COUNT };

class Input {
public:
    // Frame view of the pointer (screen pixels, origin bottom-left as in the
    // engine's screen space: x right, y up).
    static bool PointerWentDown();   // pressed during this frame
    static bool PointerWentUp();     // released during this frame
    static bool PointerHeld();
    static Vec2 PointerPosition();
    // Where the current (or just released) press began. Moves that arrive
    // in the press's own frame change PointerPosition, never this.
    static Vec2 PressPosition();
    // The object that received the current (or just released) press, if any.
    static GameObject* PressedObject();
    // True when this frame's press went to a UI element.
    static bool PressConsumedByUi();

    // On-screen joystick axes in [-1, 1] (keys or a drag on the stick).
    static float Horizontal();
    static float Vertical();

    // Pressed during this frame (each press is seen in exactly one frame).
    static bool KeyWentDown(Key key);

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Feeding events (sources call these between frames).
    static void FeedPointerDown(Vec2 screen);
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerUp(Vec2 screen);
    static void FeedJoystick(float horizontal, float vertical);
    static void FeedKey(Key key);

    // Finds the object under a screen point (set by the physics layer: a ray
    // cast against colliders from the main camera). Null picker: no object presses.
    using Picker = std::function<GameObject*(Vec2 screen)>;
    static void SetPicker(Picker picker);
    // Hit-tests the UI; returns true when a UI element takes the press.
    using UiHitTest = std::function<bool(Vec2 screen, bool down)>;
    static void SetUiHitTest(UiHitTest hit_test);

    // Called by the engine at the start of each frame and at pointer dispatch.
    static void BeginFrame();
    static void DispatchPointer();
    static void Reset();
    // Installs BeginFrame and DispatchPointer into the engine's frame. The
    // source, when given, feeds its events at the start of every frame.
    static void Install(std::function<void()> source = nullptr);
};

}  // namespace platform
