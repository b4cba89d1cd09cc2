// Dear ImGui over the game: after the renderer has drawn a frame, the layer
// starts an ImGui frame (the pointer, keys and typed text from the window's
// events; the engine's pointer while no window event has come, as in input
// scripts), calls its owner's drawing and draws the result with OpenGL on
// the current context. A press that begins over ImGui, and typing while
// ImGui takes it, do not reach the game. ImGui stays out of this header.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

class ImGuiLayer : public EngineSystem {
public:
    using DrawFunction = std::function<void()>;
    using ActiveFunction = std::function<bool()>;

    // Joins the engine's systems after those already there (the renderer),
    // so it draws over the finished frame. Replaces an earlier drawing.
    // `active`, asked each frame once the window's input is in, says whether
    // there is anything to draw; without it there always is.
    static void Install(DrawFunction draw, ActiveFunction active = nullptr);
    static void Uninstall();
    static bool Installed();
    // During the drawing: F1..F12 was pressed since the previous frame.
    static bool FunctionKeyPressed(int number);
    // The system clipboard (the window's).
    static void SetClipboardText(const std::string& text);

    void AfterLateUpdate(float dt) override;
    void BeforeSceneUnload() override {}
};

}  // namespace platform
