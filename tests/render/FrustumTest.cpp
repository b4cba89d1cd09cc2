// Boxes a camera's or a shadow map's frustum keeps or leaves out, and boxes
// moved into the world by a matrix.
#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

using platform::Bounds;
using platform::Frustum;
using platform::Mat4;
using platform::Quat;
using platform::Vec3;

namespace {

Bounds Box(Vec3 centre, float half) { return {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}}; }

void ExpectCorner(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(Frustum, APerspectiveCameraKeepsWhatIsBetweenItsPlanes) {
    // At the origin looking along +z, 90 degrees high and wide, from 1 to 50.
    const Mat4 vp = Mat4::Perspective(90, 1, 1, 50) * Mat4::LookAt({0, 0, 0}, Quat{});
    const Frustum f(vp);
    struct Case {
        const char* what;
        Bounds box;
        bool kept;
    };
    const Case cases[] = {
        {"ahead", Box({0, 0, 10}, 1), true},
        {"behind", Box({0, 0, -10}, 1), false},
        {"past the far plane", Box({0, 0, 60}, 1), false},
        {"before the near plane", Box({0, 0, 0.2f}, 0.1f), false},
        {"beside, clear of the side plane", Box({13, 0, 10}, 1), false},
        {"beside, across the side plane", Box({10.5f, 0, 10}, 1), true},
        {"above, clear of the top plane", Box({0, 13, 10}, 1), false},
        {"around the camera", Box({0, 0, 0}, 5), true},
        {"empty", Bounds{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.kept) << c.what;
    EXPECT_TRUE(Frustum().Intersects(Box({0, 0, -1000}, 1))) << "a default frustum keeps everything";
}

TEST(Frustum, BoxesMoveTurnAndStretchWithTheirMatrix) {
    const Bounds unit = Box({0, 0, 0}, 0.5f);
    Bounds moved = unit.Transformed(Mat4::TRS({3, 4, 5}, Quat{}, {2, 1, 4}));
    ExpectCorner(moved.min, {2, 3.5f, 3}, "moved min");
    ExpectCorner(moved.max, {4, 4.5f, 7}, "moved max");
    // Turned 45 degrees about y: the box around the turned box is wider.
    Bounds turned = unit.Transformed(Mat4::TRS({}, Quat::Euler(0, 45, 0), Vec3::One()));
    EXPECT_NEAR(turned.max.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(turned.max.z, 0.7071f, 1e-3f);
    EXPECT_NEAR(turned.max.y, 0.5f, 1e-4f);
    EXPECT_TRUE(Bounds{}.Transformed(Mat4::TRS({1, 1, 1}, Quat{}, Vec3::One())).Empty());
}
