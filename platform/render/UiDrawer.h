// Turns the screen UI into triangles of a RenderFrame: canvases by sorting
// order, images (sprites of the atlas or named textures, colour, fill
// amount), labels (text baked at the pixel size it is drawn at), buttons
// (shown pressed while held), toggles and input fields.
#pragma once

#include "platform/render/RenderFrame.h"

namespace platform {

class UiDrawer {
public:
    static void Build(RenderFrame& frame);
    static void AddOverlays(RenderFrame& frame);

private:
    static void DrawCanvases(RenderFrame& frame);
};

}  // namespace platform
