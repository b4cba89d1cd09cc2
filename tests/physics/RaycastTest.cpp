/*
 * Fires rays into small scenes of boxes, spheres, capsules and meshes and checks what is hit, how
 * far away, and with which body, normal and texture coordinate. Tests place objects by writing
 * their transforms and then query, several of them without a simulation step in between, so a
 * query has to work from current transforms. The mesh tests share one textured quad whose texture
 * coordinates can be worked out by hand. A second fixture adds a camera and a fixed screen size,
 * turning screen points into picks and then into pointer presses through the input layer.
 */
#include <nlohmann/json.hpp>

#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/physics/PhysicsScene.h"

namespace physics_test {

class Raycasts : public PhysicsScene {
protected:
    // A 10 x 10 quad in the object's x/z plane, u along x and v along z.
    static MeshData Quad() {
        MeshData m;
        // Corner positions and uvs correspond linearly, so a local point maps to u = (x + 5) / 10
        // and v = (z + 5) / 10. The expected coordinates in the mesh tests rely on this; changing
        // the size or the uvs means recomputing them.
        m.positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        m.indices = {0, 2, 1, 0, 3, 2};
        m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        return m;
    }
};

TEST_F(Raycasts, ClosestAndAllHitsInOrder) {
    GameObject* near_box = Box("Near", {0, 0, 5}, true);
    GameObject* far_sphere = Engine::CreateObject("Far");
    far_sphere->transform.local_position = {0, 0, 10};
    far_sphere->AddComponent<SphereCollider>()->radius = 1.0f;
    GameObject* capsule = Engine::CreateObject("Capsule");
    capsule->transform.local_position = {0, 0, 15};
    capsule->AddComponent<CapsuleCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1}, hit));
    EXPECT_EQ(hit.game_object, near_box);
    EXPECT_EQ(hit.rigidbody, near_box->GetComponent<Rigidbody>());
    // The box is centred at z = 5 with a half depth of 0.5, so its near face is at 4.5 and faces
    // back along the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A box has no mesh triangles, so the index stays at -1; mesh hits report 0 or more.
    EXPECT_EQ(hit.triangle_index, -1);

    std::vector<RaycastHit> all = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}});
    // Must be an ASSERT, because the lines below index into the vector.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].game_object, near_box);
    EXPECT_EQ(all[1].game_object, far_sphere);
    EXPECT_NEAR(all[1].distance, 9.0f, 1e-3f);
    EXPECT_EQ(all[2].game_object, capsule);
    // The capsule's default radius puts its near side 0.5 before z = 15. It was given no
    // Rigidbody, so its hit carries a null one.
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);
    EXPECT_EQ(all[2].rigidbody, nullptr);

    // With a range of 8 only the box at 4.5 remains; the sphere's surface starts at 9.
    EXPECT_EQ(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 8.0f).size(), 1u);
    EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, -1}}).empty());
}

TEST_F(Raycasts, LayerMaskAndTriggers) {
    // The four objects stand in one line at z = 3, 6, 9 and 12, so whichever is returned shows
    // exactly which nearer ones the mask and the trigger flag filtered out.
    GameObject* ignored = Box("Ignored", {0, 0, 3}, true);
    ignored->layer = Physics::IGNORE_RAYCAST_LAYER;
    GameObject* zone = Trigger("Zone", {0, 0, 6}, {1, 1, 1});
    GameObject* crops = Box("Crops", {0, 0, 9}, true);
    crops->layer = 12;
    GameObject* wall = Box("Wall", {0, 0, 12}, true);

    struct Case {
        int mask;
        bool triggers;
        GameObject* expected;
    };
    // With the default mask the object at 3 is skipped, and the zone at 6 counts only when
    // triggers are asked for, otherwise the ray goes on to the crops at 9. Bit 0 alone reaches the
    // wall at 12, and bit 5 matches nothing.
    const Case cases[] = {
        {Physics::DEFAULT_RAYCAST_LAYERS, false, crops},
        {Physics::ALL_LAYERS, false, ignored},
        {Physics::DEFAULT_RAYCAST_LAYERS, true, zone},
        {1 << 12, false, crops},
        {1 << 0, false, wall},
        {1 << 5, false, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1}, hit, Physics::INFINITE_DISTANCE, c.mask, c.triggers);
        EXPECT_EQ(found ? hit.game_object : nullptr, c.expected) << "mask " << c.mask << " triggers " << c.triggers;
    }
}

TEST_F(Raycasts, TexturedMeshGivesTextureCoordinateAtHit) {
    GameObject* field = Engine::CreateObject("Field");
    // Offset, turn and uneven scale are all non-trivial, so the coordinates come out right only if
    // the hit is resolved in the mesh's own space.
    field->transform.local_position = {20, 1, 0};
    field->transform.local_rotation = Quat::Euler(0, 90, 0);
    field->transform.local_scale = {2, 1, 2};
    field->AddComponent<MeshCollider>()->SetMesh(Quad());

    struct Case {
        Vec3 local;   // point on the quad in its own space
        Vec2 uv;
    };
    // For example, local (2.5, 0, -2.5) gives u = 7.5 / 10 = 0.75 and v = 2.5 / 10 = 0.25.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f}},
        {{-4.9f, 0, -4.9f}, {0.01f, 0.01f}},
        {{2.5f, 0, -2.5f}, {0.75f, 0.25f}},
        {{-4, 0, 4.5f}, {0.1f, 0.95f}},
    };
    for (const Case& c : cases) {
        Vec3 world = field->transform.TransformPoint(c.local);
        for (float dir : {-1.0f, 1.0f}) {  // from above and from below
            RaycastHit hit;
            // The origin is backed off 3 units against the direction: dir = -1 starts above and
            // looks down, dir = 1 starts below and looks up. Both sides must be hit, each with a
            // normal facing the ray's origin.
            ASSERT_TRUE(Physics::Raycast(world - Vec3{0, dir * 3, 0}, Vec3{0, dir, 0}, hit)) << c.local.x << "," << c.local.z;
            EXPECT_EQ(hit.game_object, field);
            EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
            EXPECT_NEAR(hit.texture_coord.x, c.uv.x, 1e-3f) << c.local.x << "," << c.local.z;
            EXPECT_NEAR(hit.texture_coord.y, c.uv.y, 1e-3f) << c.local.x << "," << c.local.z;
            EXPECT_NEAR(hit.normal.y, -dir, 1e-3f);
            EXPECT_GE(hit.triangle_index, 0);
        }
    }
    RaycastHit miss;
    // Local x = 6 lies past the quad's edge at 5, so the downward ray passes beside it.
    EXPECT_FALSE(Physics::Raycast(field->transform.TransformPoint({6, 3, 0}), Vec3{0, -1, 0}, miss));
}

TEST_F(Raycasts, MeshOnKinematicBodyChildKeepsTextureCoordinates) {
    GameObject* platform_root = Box("Platform", {0, -2, 0}, true, {1, 1, 1});
    GameObject* top = Engine::CreateObject("Top", &platform_root->transform);
    // The quad ends up at world y = -2 + 1 = -1, which is 6 below the ray's start at y = 5. The
    // hit names the child that owns the collider, but the body is the parent's.
    top->transform.local_position = {0, 1, 0};
    top->AddComponent<MeshCollider>()->SetMesh(Quad());
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3{2.5f, 5, 2.5f}, Vec3{0, -1, 0}, hit));
    EXPECT_EQ(hit.game_object, top);
    EXPECT_EQ(hit.rigidbody, platform_root->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    EXPECT_NEAR(hit.texture_coord.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.texture_coord.y, 0.75f, 1e-3f);
}

TEST_F(Raycasts, SeesObjectsMovedByGameCodeBeforeTheNextStep) {
    GameObject* box = Box("Crate", {0, 0, 5}, true);
    Steps(1);
    // No step follows this move on purpose: the old place must already be empty and the new one
    // occupied.
    box->transform.local_position = {10, 0, 5};
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast(Vec3{10, 0, 0}, Vec3{0, 0, 1}, hit));
    EXPECT_EQ(hit.game_object, box);
}

TEST_F(Raycasts, SceneryMovedOrScaledThroughItsParentIsSeenAtOnce) {
    GameObject* yard = Engine::CreateObject("Yard");
    yard->transform.local_position = {0, 0, 5};
    GameObject* wall = Engine::CreateObject("Wall", &yard->transform);
    // The wall has no Rigidbody and its own transform is never written, so only the parent's
    // changes can reveal that its collider must move.
    wall->AddComponent<BoxCollider>();
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    yard->transform.local_position = {10, 0, 5};
    EXPECT_FALSE(Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast(Vec3{10, 0, 0}, Vec3{0, 0, 1}, hit));
    EXPECT_EQ(hit.game_object, wall);
    // Scaling depth by 4 makes the half depth 2, so the near face moves from 4.5 to 5 - 2 = 3.
    yard->transform.local_scale = {1, 1, 4};
    ASSERT_TRUE(Physics::Raycast(Vec3{10, 0, 0}, Vec3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // Left alone for a step, it stays where it was last put.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vec3{10, 0, 0}, Vec3{0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

TEST_F(Raycasts, MeshFromContentAndBadMeshRejected) {
    // Registration has to come before the lookups by type and field name.
    RegisterPhysicsTypes();
    const ComponentType* type = ComponentRegistry::Find("MeshCollider");
    ASSERT_NE(type, nullptr);
    const FieldInfo* mesh_field = ComponentRegistry::FindField(*type, "mesh");
    ASSERT_NE(mesh_field, nullptr);
    MeshCollider c;
    FieldSetContext ctx;
    EXPECT_TRUE(mesh_field->set(&c, nlohmann::json::parse(R"({"positions": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,2,1],
        "uvs": [[0,0],[1,0],[0,1]]})"), ctx));
    ASSERT_TRUE(c.mesh);
    EXPECT_EQ(c.mesh->indices.size(), 3u);
    // In order: indices past the single vertex, an index count that is not a multiple of three,
    // one uv for three positions, and no positions at all.
    const char* bad[] = {
        R"({"positions": [[0,0,0]], "indices": [0,1,2]})",
        R"({"positions": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,1]})",
        R"({"positions": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,1,2], "uvs": [[0,0]]})",
        R"({"indices": [0,1,2]})",
    };
    for (const char* text : bad) {
        // A fresh context for each text, so an error left by an earlier one cannot satisfy the
        // check.
        FieldSetContext e;
        EXPECT_FALSE(mesh_field->set(&c, nlohmann::json::parse(text), e)) << text;
        EXPECT_FALSE(e.error.empty());
    }
    EXPECT_NE(ComponentRegistry::FindField(*ComponentRegistry::Find("BoxCollider"), "is_trigger"), nullptr);
}

TEST_F(Raycasts, EmptyMeshColliderIsNotHitAndDoesNotCrash) {
    GameObject* g = Engine::CreateObject("Empty");
    // SetMesh is never called; the steps and the ray both have to cope with a collider that has no
    // shape.
    g->AddComponent<MeshCollider>();
    Steps(2);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3{0, 5, 0}, Vec3{0, -1, 0}, hit));
}

class Picker : public PhysicsScene {
protected:
    // The camera sits at (0, 10, -10) and looks at the origin, 45 degrees downward, so the centre
    // of the 1000 x 1000 screen, (500, 500), shows the origin.
    void SetUp() override {
        PhysicsScene::SetUp();
        Screen::width = 1000;
        Screen::height = 1000;
        GameObject* cam = Engine::CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->transform.local_position = {0, 10, -10};
        cam->transform.LookAt({0, 0, 0});
        cam->AddComponent<Camera>();
    }
    // Screen size, picker and input state are static and would leak into later tests, so they are
    // put back before the base fixture is torn down.
    void TearDown() override {
        Screen::width = Screen::REFERENCE_WIDTH;
        Screen::height = Screen::REFERENCE_HEIGHT;
        Input::SetPicker(nullptr);
        Input::Reset();
        PhysicsScene::TearDown();
    }
};

// Counts presses, so the test can tell one delivery from none or from repeats.
class PressLog : public Component {
public:
    int presses = 0;
    void OnPointerDown() override { ++presses; }
};

TEST_F(Picker, FindsTheObjectUnderAScreenPoint) {
    Ground();
    GameObject* piece = Engine::CreateObject("Piece");
    piece->transform.local_position = {3, 0.5f, 0};
    piece->AddComponent<BoxCollider>();
    GameObject* cargo = Box("Cargo", {-3, 0.5f, 0}, true);
    GameObject* cargo_part = Engine::CreateObject("Part", &cargo->transform);
    cargo_part->transform.local_position = {0, 1, 0};
    cargo_part->AddComponent<BoxCollider>();
    GameObject* hidden = Engine::CreateObject("Hidden");
    hidden->transform.local_position = {0, 0.5f, 3};
    hidden->AddComponent<BoxCollider>();
    hidden->layer = Physics::IGNORE_RAYCAST_LAYER;
    GameObject* zone = Trigger("Zone", {0, 0.5f, -3}, {2, 2, 2});
    Camera* cam = Camera::Main();
    // Drops the depth, leaving the pixel that a pointer would report. The world points used below
    // lie inside the boxes, so the ray through that pixel has to cross the box in question.
    auto screen_of = [cam](Vec3 world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return Vec2{s.x, s.y};
    };
    // A collider without a body picks its own object, while one under a body picks the object
    // holding the body. The ignored layer and the trigger zone are both passed through, leaving
    // the ground behind them.
    EXPECT_EQ(Physics::PickObject(screen_of({3, 0.6f, 0})), piece);
    EXPECT_EQ(Physics::PickObject(screen_of({-3, 1.6f, 0})), cargo);   // the body's object
    EXPECT_EQ(Physics::PickObject(screen_of({0, 0.6f, 3})), Engine::Find("Ground"));
    EXPECT_EQ(Physics::PickObject(screen_of({0, 0.6f, -3})), Engine::Find("Ground"));
    (void)zone;
    EXPECT_EQ(Physics::PickObject({500, 3000}), nullptr);  // above the horizon

    // Through the input layer: a press lands on the picked object.
    auto* presses = piece->AddComponent<PressLog>();
    // Picker and input layer are installed before the press is fed, and the result is read only
    // after a Step.
    Physics::InstallPicker();
    Input::Install();
    Input::FeedPointerDown(screen_of({3, 0.6f, 0}));
    Engine::Step(Time::FIXED_DELTA_TIME);
    EXPECT_EQ(presses->presses, 1);
    EXPECT_EQ(Input::PressedObject(), piece);
}

TEST_F(Picker, NoCameraPicksNothing) {
    // Discards the camera made in SetUp. The ground is then added so that the centre pixel would
    // have something to hit, which leaves the absent camera as the reason for the null.
    Engine::Reset();
    Ground();
    EXPECT_EQ(Physics::PickObject({500, 500}), nullptr);
}

}  // namespace physics_test
