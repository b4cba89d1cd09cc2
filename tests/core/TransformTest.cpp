/*
 * Checks positions, rotations and matrices through parent chains, the rotation and damping maths
 * under them, and the world matrix each transform keeps. Hand-worked cases compare with a small
 * tolerance, while the kept and affine matrices must equal a plain recomputation exactly. The
 * tests that create objects share the engine's one static scene, so they reset it before building
 * and again at the end; the pure maths tests never touch it.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

using namespace platform;

namespace {
// The tolerance is absolute and applies to each axis on its own. A failure is reported at a line
// in this helper, not at the caller's.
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
    // The parent's scale applies before its turn: (0,0,1) becomes (0,0,2), then (2,0,0), and
    // adding the parent's (10,0,0) gives x = 12.
    ExpectNear(c->transform.Position(), {12, 0, 0});  // +Z turned 90 degrees about Y is +X
    ExpectNear(c->transform.Forward(), {1, 0, 0});
    c->transform.SetPosition({10, 4, 0});
    // The way back into parent space: (10,4,0) less (10,0,0) is (0,4,0), the turn about Y leaves
    // that alone, and dividing by the scale of 2 gives y = 2.
    ExpectNear(c->transform.local_position, {0, 2, 0});
    ExpectNear(p->transform.InverseTransformPoint(p->transform.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Re-parenting keeps the world pose.
    c->transform.SetParent(nullptr, true);
    ExpectNear(c->transform.Position(), {10, 4, 0});
    // The child's own scale was 1, so the parent's 2 has to move into it when the parent goes.
    ExpectNear(c->transform.LossyScale(), {2, 2, 2});
    Engine::Reset();
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {80, 10, 5}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Compares the rotations, not the angles, because different Euler triples can describe the
        // same rotation.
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
    // The last argument is a largest step in degrees, not a fraction as in the two calls above: 10
    // of the 90 degrees.
    EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 10.0f)), 10.0f, 0.01f);
}

TEST(Transform, FindByPathAndRefusesCycles) {
    Engine::Reset();
    GameObject* a = Engine::CreateObject("a");
    GameObject* b = Engine::CreateObject("b", &a->transform);
    GameObject* c = Engine::CreateObject("c", &b->transform);
    EXPECT_EQ(a->transform.Find("b/c"), &c->transform);
    EXPECT_EQ(a->transform.Find("b/x"), nullptr);
    // Accepting this would close the loop a, c, b, a, and a walk up the parents would never end.
    a->transform.SetParent(&c->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr) << "a parent may not become its own descendant's child";
    // The refused call must leave the tree as it was. This path starts at the root object's name,
    // while Transform::Find above starts below its own object.
    EXPECT_EQ(Engine::Find("a/b/c"), c);
    Engine::Reset();
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    // The velocity v carries over from one call to the next, so it is declared outside the loop.
    // 300 steps of 1/60 make 5 seconds, many times the 0.3 smoothing time.
    float v = 0, x = 0;
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f + 1e-4f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

namespace {
// The world matrix made from scratch, the way it was before it was kept.
Mat4 FreshWorld(const Transform& t) {
    Mat4 local = Mat4::TRS(t.local_position, t.local_rotation, t.local_scale);
    // Recurses up to the object without a parent, multiplying each parent on the left.
    return t.Parent() ? FreshWorld(*t.Parent()) * local : local;
}
void ExpectSameMatrix(const Mat4& a, const Mat4& b, const char* what) {
    // Exact equality on floats: a kept matrix passes only if its arithmetic rounds to the same
    // values. 0 and -0 still count as equal.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << what << " element " << i;
}
}  // namespace

TEST(Transform, KeptWorldMatrixFollowsEveryKindOfChange) {
    Engine::Reset();
    GameObject* root = Engine::CreateObject("root");
    GameObject* mid = Engine::CreateObject("mid", &root->transform);
    GameObject* leaf = Engine::CreateObject("leaf", &mid->transform);
    GameObject* other = Engine::CreateObject("other");
    root->transform.local_position = {1, 2, 3};
    mid->transform.local_scale = {2, 1, 1};
    leaf->transform.local_position = {0, 0, 1};
    struct Case {
        const char* what;
        void (*change)(GameObject* root, GameObject* mid, GameObject* leaf, GameObject* other);
    };
    // The cases run in order on the same objects and build on each other: "new parent moves"
    // reaches the leaf only because the case before it put the leaf under other.
    const Case cases[] = {
        {"nothing", [](GameObject*, GameObject*, GameObject*, GameObject*) {}},
        {"leaf field", [](GameObject*, GameObject*, GameObject* leaf, GameObject*) { leaf->transform.local_position.x = 5; }},
        {"root field", [](GameObject* root, GameObject*, GameObject*, GameObject*) { root->transform.local_position.y = -4; }},
        {"middle rotation", [](GameObject*, GameObject* mid, GameObject*, GameObject*) { mid->transform.Rotate({0, 30, 0}); }},
        {"middle scale", [](GameObject*, GameObject* mid, GameObject*, GameObject*) { mid->transform.local_scale.z = 3; }},
        {"world setter", [](GameObject*, GameObject*, GameObject* leaf, GameObject*) { leaf->transform.SetPosition({7, 7, 7}); }},
        {"new parent keeping local values",
         [](GameObject*, GameObject*, GameObject* leaf, GameObject* other) { leaf->transform.SetParent(&other->transform, false); }},
        {"new parent moves", [](GameObject*, GameObject*, GameObject*, GameObject* other) { other->transform.local_position = {0, 9, 0}; }},
        {"back under the middle",
         [](GameObject*, GameObject* mid, GameObject* leaf, GameObject*) { leaf->transform.SetParent(&mid->transform, true); }},
        {"to the root of the scene", [](GameObject*, GameObject*, GameObject* leaf, GameObject*) { leaf->transform.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        // Read first, so what is kept is from before the change.
        leaf->transform.LocalToWorld();
        std::uint64_t before = leaf->transform.WorldVersion();
        // A copy by value, so it still holds the old matrix after the change.
        Mat4 old = leaf->transform.LocalToWorld();
        c.change(root, mid, leaf, other);
        ExpectSameMatrix(leaf->transform.LocalToWorld(), FreshWorld(leaf->transform), c.what);
        bool moved = std::memcmp(old.m, FreshWorld(leaf->transform).m, sizeof old.m) != 0;
        // A moved matrix must show a new version, or a reader comparing versions would go on using
        // stale values.
        if (moved) EXPECT_NE(leaf->transform.WorldVersion(), before) << c.what;
        if (std::string(c.what) == "nothing") EXPECT_EQ(leaf->transform.WorldVersion(), before);
    }
    Engine::Reset();
}

TEST(Mat4, AffineProductsMatchTheFullProduct) {
    const Mat4 a = Mat4::TRS({1.5f, -2, 3}, Quat::Euler(20, 75, -10), {2, 0.5f, 3});
    const Mat4 b = Mat4::TRS({-4, 0.25f, 9}, Quat::Euler(-60, 5, 130), {0.3f, 1, -1});
    ExpectSameMatrix(Mat4::Affine(a, b), a * b, "product");
    // Covers uneven scaling, a column collapsed to zero with another mirrored, and the scale that
    // changes nothing.
    for (Vec3 s : {Vec3{2, 3, 4}, Vec3{0, 1, -2}, Vec3{1, 1, 1}})
        ExpectSameMatrix(a.ScaledColumns(s), a * Mat4::TRS({}, Quat{}, s), "scaled columns");
}
