/*
 * Checks the transform hierarchy and the maths beneath it: world and local poses through a parent,
 * Euler angles, quaternion helpers, lookup by path and smoothing. Results are compared within a
 * tolerance because they are floating-point numbers. Tests that create objects reset the engine
 * before and after, since there is no fixture to do it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

using namespace platform;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldAndLocalThroughAParentChain) {
    Engine::Reset();
    GameObject* p = Engine::CreateObject("p");
    GameObject* c = Engine::CreateObject("c", &p->transform);
    p->transform.local_position = {10, 0, 0};
    p->transform.SetEulerAngles({0, 90, 0});
    p->transform.local_scale = {2, 2, 2};
    c->transform.local_position = {0, 0, 1};
    // The child's z of 1 is doubled by the parent's scale, turned onto +X and added to 10, which
    // gives 12.
    ExpectNear(c->transform.Position(), {12, 0, 0});  // +Z turned 90 degrees about Y is +X
    ExpectNear(c->transform.Forward(), {1, 0, 0});
    c->transform.SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's (10, 0, 0) leaves (0, 4, 0), the turn about Y
    // does not touch it, and dividing by the scale of 2 gives (0, 2, 0).
    ExpectNear(c->transform.local_position, {0, 2, 0});
    ExpectNear(p->transform.InverseTransformPoint(p->transform.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Re-parenting keeps the world pose.
    c->transform.SetParent(nullptr, true);
    ExpectNear(c->transform.Position(), {10, 4, 0});
    ExpectNear(c->transform.LossyScale(), {2, 2, 2});
    Engine::Reset();
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {80, 10, 5}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation.
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quat::Euler(0, 90, 0).EulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST(Transform, LookRotationSlerpAndAxes) {
    Quat look = Quat::LookRotation({1, 0, 0});
    ExpectNear(look * Vec3::Forward(), {1, 0, 0});
    ExpectNear(look * Vec3::Up(), {0, 1, 0});
    Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45.0f, 0.01f);
    EXPECT_NEAR(Quat::Angle(a, Quat::Lerp(a, b, 1.0f)), 90.0f, 0.01f);
    EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 10.0f)), 10.0f, 0.01f);
}

TEST(Transform, FindByPathAndRefusesCycles) {
    Engine::Reset();
    GameObject* a = Engine::CreateObject("a");
    GameObject* b = Engine::CreateObject("b", &a->transform);
    GameObject* c = Engine::CreateObject("c", &b->transform);
    EXPECT_EQ(a->transform.Find("b/c"), &c->transform);
    EXPECT_EQ(a->transform.Find("b/x"), nullptr);
    // c is a grandchild of a, so this would close a loop; the call must leave the tree as it was.
    a->transform.SetParent(&c->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr) << "a parent may not become its own descendant's child";
    EXPECT_EQ(Engine::Find("a/b/c"), c);
    Engine::Reset();
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    // v is the speed that SmoothDamp carries from one call to the next, so it has to live outside
    // the loop.
    float v = 0, x = 0;
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f + 1e-4f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}
