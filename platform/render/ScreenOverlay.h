// A full-screen rectangle of colour (with alpha) or a texture, drawn over
// the 3D view and under the screen UI: fades, flashes, a render-to-texture
// view shown on the whole screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class ScreenOverlay : public Component {
public:
    Color color = {0, 0, 0, 0.5f};
    std::string texture;   // a texture or render target name; empty: plain colour
    int sorting_order = 0;

    static void RegisterType();
    static std::vector<ScreenOverlay*> InDrawOrder();
    // The same into a buffer the caller keeps (no allocation once it is big enough).
    static void InDrawOrder(std::vector<ScreenOverlay*>& out);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
