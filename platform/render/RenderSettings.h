// Scene-wide drawing settings: ambient light and linear fog. A scene sets
// them with an Environment component; they stay until another one does.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct RenderSettings {
    static inline Color ambient = {0.55f, 0.6f, 0.7f, 1.0f};
    static inline bool fog = false;
    static inline Color fog_color = {0.75f, 0.88f, 0.98f, 1.0f};
    static inline float fog_start = 30.0f;
    static inline float fog_end = 90.0f;
    static void Reset();
};

class Environment : public Component {
public:
    Color ambient = {0.55f, 0.6f, 0.7f, 1.0f};
    bool fog = false;
    Color fog_color = {0.75f, 0.88f, 0.98f, 1.0f};
    float fog_start = 30.0f;
    float fog_end = 90.0f;

    static void RegisterType();
    void OnEnable() override { Apply(); }
    void Apply();
    void SetFog(bool on) {
        fog = on;
        Apply();
    }
};

}  // namespace platform
