// Procedural meshes of unit size, centred on the origin: box (1 x 1 x 1),
// rounded box, cylinder (axis Y, diameter 1, height 1), wheel (axle X, a
// tyre and a hub as two sub-meshes), plane (1 x 1 in XZ, facing up), sphere
// (diameter 1). Built once and shared.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace platform {

class Shapes {
public:
    // Null for an unknown name.
    static std::shared_ptr<const Mesh> Get(const std::string& name);
    static Mesh Box();
    // A slope across the unit cube: level with the bottom at x = -0.5, full height at x = +0.5.
    static Mesh Wedge();
    static Mesh RoundedBox(float radius, int segments);
    static Mesh Cylinder(int segments);
    static Mesh Wheel(int segments);
    static Mesh Plane();
    static Mesh Sphere(int rings, int segments);
    static Mesh Quad();   // 1 x 1 in XY facing -Z (billboards)
};

}  // namespace platform
