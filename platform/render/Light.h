// The scene's directional light: colour, intensity, and how it shadows
// ("none", "soft": a filtered shadow map, "blob": a dark disc under casters).
// The light shines along its object's forward axis. Ambient light and fog are
// scene settings (RenderSettings).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Light : public Component {
public:
    Color color = {1.0f, 0.98f, 0.92f, 1.0f};
    float intensity = 1.0f;
    std::string shadows = "soft";
    float shadow_strength = 0.45f;
    float shadow_distance = 60.0f;   // side of the square the shadow map covers

    static void RegisterType();
    // The first enabled light; null when the scene has none.
    static Light* Main();
    void OnEnable() override;
    void OnDisable() override;
    Vec3 Direction() const;
};

}  // namespace platform
