// A perspective camera: what it sees (culling mask of layers), in which order
// cameras draw (depth), and the projection between world and screen. The main
// camera is the enabled camera tagged "MainCamera", else the first enabled one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera : public Component {
public:
    float field_of_view = 60.0f;   // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    int culling_mask = -1;         // bit per layer
    float depth = 0.0f;
    Color background = {0.55f, 0.8f, 0.95f, 1.0f};
    bool clear_depth_only = false;
    std::string target_texture;    // render-to-texture target name; empty draws to the screen
    // Extra pictures the camera is asked to produce for image effects (bits below).
    static constexpr int DEPTH = 1, DEPTH_NORMALS = 2, MOTION_VECTORS = 4;
    int depth_texture_mode = 0;

    static Camera* Main();
    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // Screen pixels (origin bottom-left) and depth along the view direction.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    bool SeesLayer(int layer) const { return (culling_mask >> layer) & 1; }
};

}  // namespace platform
