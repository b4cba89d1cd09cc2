// A polyline of the given width through its points (world space, or local to
// the object), drawn as a camera-facing ribbon in one colour.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color = {1, 1, 1, 1};
    bool use_world_space = true;
    bool loop = false;

    static void RegisterType();
    static const std::vector<LineRenderer*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    // Into the storage the line already has: moving a line every frame allocates nothing.
    void SetPositions(std::initializer_list<Vec3> points) { positions.assign(points); }
    void SetPositions(const std::vector<Vec3>& points) { positions.assign(points.begin(), points.end()); }
    int PositionCount() const { return static_cast<int>(positions.size()); }
    // The points in world space, into `out` (its storage is reused).
    void WorldPoints(std::vector<Vec3>& out) const;
};

}  // namespace platform
