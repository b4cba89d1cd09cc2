// Scenery combining on small scenes built for each case: what is merged, what
// is left, what survives, and what the renderer then draws.
#include "world/MeshCombiner.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/Texture.h"
#include "tests/world/WorldFixture.h"
#include "world/SceneryCombiner.h"

using platform::Engine;
using platform::GameObject;
using platform::Mesh;
using platform::MeshRenderer;
using platform::SubMesh;
using world::MeshCombiner;

namespace slidehaul_test {

namespace {

// Look puts objects on this layer unless told otherwise, and CombineMesh is run on it; the cases
// use layer 0 for what must be left alone.
constexpr int LAYER = 12;

// Builds the JSON of an object with a single MeshRenderer. The entries of extra are laid over the
// drawer, so they can add a texture or sub-mesh colours and would also replace shape or color. The
// layer goes on the object, not on the drawer.
Json Look(const std::string& name, Json pos, const std::string& shape, Json color, int layer = LAYER, Json extra = Json::object()) {
    Json drawer = {{"type", "MeshRenderer"}, {"shape", shape}, {"color", color}};
    drawer.update(extra);
    Json o = Obj(name, pos, Json::array({drawer}));
    o["layer"] = layer;
    return o;
}

size_t Triangles(const Mesh& m, int sub) { return m.SubMeshAt(sub).index_count / 3; }

}  // namespace

// The cases reach the combiner in three ways: through Combine, through Build and CombineMesh when
// a frame is needed in between, and through the scene component.
class MeshCombinerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The switch is static and outlives a case. Setting it here keeps a case that turned it
        // off and stopped early from changing the next one.
        world::SceneryCombiner::combine_on_start = true;
    }
    // Builds the scene and combines LAYER as a scene tool would.
    GameObject* Combine(Json objects, bool collider = false, bool shadows = true) {
        Build(std::move(objects));
        GameObject* made = MeshCombiner::CombineMesh(LAYER, collider, shadows, "Combined");
        // The frame has to run before the tests look objects up, as they expect the merged sources
        // to be gone by then.
        Frames(1);
        return made;
    }
};

TEST_F(MeshCombinerTest, SharedMaterialsShareASubMeshAndEveryMaterialHasItsOwn) {
    // Two boxes of one colour, a sphere of another, a wheel whose tyre and hub are two materials.
    Json wheel = Look("Wheel", {0, 0, 9}, "wheel", "#222222", LAYER, {{"sub_mesh_colors", {"#222222", "#cccccc"}}});
    GameObject* made = Combine({Look("BoxA", {0, 0, 0}, "box", "#ff0000"), Look("Ball", {3, 0, 0}, "sphere", "#00ff00"),
                                Look("BoxB", {6, 0, 0}, "box", "#ff0000"), wheel});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Combined");
    EXPECT_EQ(made->layer, LAYER);
    std::shared_ptr<const Mesh> mesh = Mesh::Find("Combined");
    ASSERT_NE(mesh, nullptr);
    // Materials in first-seen order: red, green, the tyre's dark grey (shared with nothing), the hub's light grey.
    ASSERT_EQ(mesh->SubMeshCount(), 4);
    auto box = platform::Shapes::Get("box");
    auto sphere = platform::Shapes::Get("sphere");
    auto wheel_mesh = platform::Shapes::Get("wheel");
    EXPECT_EQ(Triangles(*mesh, 0), 2 * Triangles(*box, 0)) << "both red boxes";
    EXPECT_EQ(Triangles(*mesh, 1), Triangles(*sphere, 0));
    EXPECT_EQ(Triangles(*mesh, 2), Triangles(*wheel_mesh, 0));
    EXPECT_EQ(Triangles(*mesh, 3), Triangles(*wheel_mesh, 1));
    for (const char* source : {"BoxA", "Ball", "BoxB", "Wheel"}) EXPECT_EQ(Engine::Find(source), nullptr) << source << " merged and removed";
    // The red boxes' corners stand where they stood.
    float max_x = -1e9f;
    // Walks the red index range and not the whole position list, so a vertex of another material
    // cannot set the maximum. BoxB is centred at x = 6 and reaches 0.5 to each side, which gives
    // 6.5; without its transform both boxes would end at 0.5.
    SubMesh red = mesh->SubMeshAt(0);
    for (uint32_t i = red.first_index; i < red.first_index + red.index_count; ++i) max_x = std::max(max_x, mesh->positions[mesh->indices[i]].x);
    EXPECT_NEAR(max_x, 6.5f, 1e-4f);
    EXPECT_TRUE(MeshCombiner::_submeshes.empty()) << "one run's state is cleared";
    EXPECT_EQ(MeshCombiner::_combinedObject, nullptr);
    // The name goes with the object: a map left behind holds no mesh.
    Engine::Destroy(made);
    Frames(1);
    EXPECT_EQ(Mesh::Find("Combined"), nullptr);
}

TEST_F(MeshCombinerTest, OtherLayersAndInactiveObjectsStayAndAMeshlessDrawerGoesForNothing) {
    // Each of the first three objects fails one condition for being merged: Kept is on layer 0,
    // Asleep is inactive and Empty names the shape "mesh" without giving one. That leaves the blue
    // box alone to fill the combined mesh.
    Json off = Look("Asleep", {0, 0, 0}, "box", "#ff0000");
    off["active"] = false;
    GameObject* made = Combine({Look("Kept", {0, 0, 0}, "box", "#ff0000", 0), off, Look("Empty", {0, 0, 0}, "mesh", "#00ff00"),
                                Look("Merged", {2, 0, 0}, "box", "#0000ff")});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(Engine::Find("Kept"), nullptr) << "another layer";
    // The second argument makes the search cover inactive objects; without it a null result would
    // not tell removed from asleep.
    EXPECT_NE(Engine::Find("Asleep", true), nullptr) << "inactive";
    EXPECT_EQ(Engine::Find("Empty"), nullptr) << "a drawer without a mesh is removed";
    EXPECT_EQ(Mesh::Find("Combined")->SubMeshCount(), 1) << "and adds no material";
}

TEST_F(MeshCombinerTest, ALayerWithNothingToDrawCreatesNothing) {
    // The first scene has a drawable box on layer 0 alone, the second a drawer on the right layer
    // without a mesh. The second still loses its object, so a null result does not mean that the
    // scene is untouched.
    for (Json objects : {Json::array({Look("Kept", {0, 0, 0}, "box", "#ff0000", 0)}), Json::array({Look("Empty", {0, 0, 0}, "mesh", "#00ff00")})}) {
        EXPECT_EQ(Combine(objects), nullptr);
        EXPECT_EQ(Engine::Find("Combined"), nullptr);
        EXPECT_EQ(Engine::Find("Empty"), nullptr);
    }
}

TEST_F(MeshCombinerTest, ChildrenThatAreNotMergedKeepTheirPlaceAndEverySourceGoes) {
    // A tree: a collider root without a drawer, its looks on the layer, a
    // marker on another layer under one of them, and many siblings in a row
    // (a straight loop over the live drawer list skips every second one).
    Json marker = Obj("Marker", {0, 1, 0}, Json::array());
    Json trunk = Look("Trunk", {0, 1, 0}, "cylinder", "#8d6e63");
    trunk["children"] = Json::array({marker});
    Json leaves = Look("Leaves", {0, 3, 0}, "sphere", "#52b788");
    // World places add up along the parents: Marker is at (5, 0, 5) + (0, 1, 0) + (0, 1, 0) = (5,
    // 2, 5) and Spot at (5, 0, 7). These are the numbers checked after the merge.
    Json tree = Obj("Tree", {5, 0, 5}, {{{"type", "BoxCollider"}, {"size", {1, 3, 1}}}}, {trunk, leaves, Obj("Spot", {0, 0, 2}, Json::array())});
    Json row = Obj("Row", {0, 0, 0}, Json::array());
    for (int i = 0; i < 12; ++i) row["children"].push_back(Look("Post_" + std::to_string(i), {i, 0, 0}, "box", "#ffffff"));
    ASSERT_NE(Combine({tree, row}), nullptr);

    GameObject* t = Engine::Find("Tree");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetComponent<platform::BoxCollider>(), nullptr) << "the collider stays";
    GameObject* m = Engine::Find("Marker");
    ASSERT_NE(m, nullptr) << "a child of a merged object survives it";
    // Marker's parent Trunk is destroyed, so Marker has to be detached and keep its world place;
    // as a root with its old local position it would end up at x = 0 and y = 1.
    EXPECT_EQ(m->transform.Parent(), nullptr);
    EXPECT_NEAR(m->transform.Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(m->transform.Position().x, 5.0f, 1e-5f);
    GameObject* spot = Engine::Find("Spot");
    ASSERT_NE(spot, nullptr) << "siblings go to the scene root";
    EXPECT_NEAR(spot->transform.Position().z, 7.0f, 1e-5f);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Engine::Find("Post_" + std::to_string(i)), nullptr) << i;
    // Brown trunk and green leaves open sub-meshes 0 and 1, so the white posts share number 2,
    // with twelve boxes' worth of triangles.
    EXPECT_EQ(Triangles(*Mesh::Find("Combined"), 2), 12 * Triangles(*platform::Shapes::Get("box"), 0));
}

TEST_F(MeshCombinerTest, TheColliderAndShadowSwitchesReachTheCombinedObject) {
    for (bool collider : {false, true})
        for (bool shadows : {false, true}) {
            // B's colour carries an alpha of 80, so the merge has an opaque and a see-through
            // part, and the shadow switch must reach whichever drawers hold them.
            GameObject* made = Combine({Look("A", {0, 0, 0}, "box", "#ff0000"), Look("B", {0, 0, 4}, "box", "#ffffff80")}, collider, shadows);
            ASSERT_NE(made, nullptr);
            auto* mc = made->GetComponent<platform::MeshCollider>();
            EXPECT_EQ(mc != nullptr, collider);
            if (mc) {
                EXPECT_EQ(mc->mesh->indices.size(), Mesh::Find("Combined")->indices.size());
                platform::RaycastHit hit;
                // The ray starts at y = 5 over B, which stands at z = 4 with its top at 0.5, so it
                // has 4.5 units to go and the limit of 10 is enough.
                EXPECT_TRUE(platform::Physics::Raycast({0, 5, 4}, {0, -1, 0}, hit, 10)) << "the merged box is solid";
            }
            std::vector<MeshRenderer*> drawers;
            made->GetComponentsInChildren(drawers, true);
            ASSERT_FALSE(drawers.empty());
            for (MeshRenderer* d : drawers) {
                EXPECT_EQ(d->cast_shadows, shadows);
                EXPECT_TRUE(d->receive_shadows);
                EXPECT_EQ(d->game_object->layer, LAYER);
            }
        }
}

TEST_F(MeshCombinerTest, PlainColoursDrawInOneCallAndLookAsBefore) {
    // Eight opaque colours on three shapes, a see-through one and a textured one.
    Json objects = Json::array();
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff", "#804020", "#208040"};
    const char* shapes[] = {"box", "sphere", "cylinder"};
    // With 3 shapes and 8 colours, i from 0 to 23 meets each pair of shape and colour once, since
    // 3 and 8 share no factor. For example i = 9 is a box (9 % 3 = 0) in the second colour (9 % 8
    // = 1).
    for (int i = 0; i < 24; ++i) objects.push_back(Look("P" + std::to_string(i), {i * 2, 0, 0}, shapes[i % 3], colours[i % 8]));
    // Neither of these two can go into the palette: the glass is drawn with the transparent
    // batches, and the tiles need their own repeating texture.
    objects.push_back(Look("Glass", {0, 0, 6}, "box", "#88ccff80"));
    objects.push_back(Look("Tiles", {0, 0, 9}, "plane", "#ffffff", LAYER, {{"texture", "checker"}, {"texture_tiling", {4, 4}}}));
    objects.push_back(Obj("Cam", {0, 10, -20}, {{{"type", "Camera"}}}));
    Build(objects);
    platform::NullRenderBackend backend;
    platform::Renderer renderer(&backend);
    platform::RenderFrame before;
    renderer.BuildFrame(before);
    ASSERT_NE(MeshCombiner::CombineMesh(LAYER, false, true, "Combined"), nullptr);
    Frames(1);
    platform::RenderFrame after;
    renderer.BuildFrame(after);
    ASSERT_EQ(before.passes.size(), 1u);
    // Before: one batch per shape and look; after: the palette's one, the glass, the tiles.
    EXPECT_EQ(before.passes[0].opaque.size() + before.passes[0].transparent.size(), 5u);
    EXPECT_EQ(after.passes[0].opaque.size(), 2u);
    EXPECT_EQ(after.passes[0].transparent.size(), 1u);
    EXPECT_LT(after.DrawCalls(), before.DrawCalls());
    EXPECT_EQ(after.Instances(), 3);

    // Every colour reaches the picture unchanged: the palette texel under each
    // vertex of the opaque batch is one of the authored colours, sampled at a texel centre.
    GameObject* made = Engine::Find("Combined");
    ASSERT_NE(made, nullptr);
    auto* drawer = made->GetComponent<MeshRenderer>();
    platform::Texture* palette = platform::Texture::Find(drawer->texture);
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(palette->linear_filter);
    std::shared_ptr<const Mesh> drawn = drawer->ResolvedMesh();
    std::set<std::string> seen;
    SubMesh opaque = drawn->SubMeshAt(0);
    // The part's own colour has to be white, so that the colours come from the palette alone.
    EXPECT_EQ(drawer->SubMeshColor(0), (platform::Color{1, 1, 1, 1}));
    for (uint32_t i = opaque.first_index; i < opaque.first_index + opaque.index_count; ++i) {
        platform::Vec2 uv = drawn->uvs[drawn->indices[i]];
        // Texel k has its centre at (k + 0.5) / width, so scaling up and taking off a half gives
        // back k: at width 8, u = 0.1875 becomes 1.5 - 0.5 = 1. A fraction left over would mean a
        // coordinate between centres.
        float fx = uv.x * palette->width - 0.5f, fy = uv.y * palette->height - 0.5f;
        ASSERT_NEAR(fx, std::round(fx), 1e-4f);
        ASSERT_NEAR(fy, std::round(fy), 1e-4f);
        platform::Color c = palette->GetPixel(static_cast<int>(std::round(fx)), static_cast<int>(std::round(fy)));
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                      static_cast<int>(std::lround(c.b * 255)));
        seen.insert(hex);
    }
    // Equality works both ways: a colour missing from the mesh fails, and so does a texel that was
    // not among the authored ones.
    EXPECT_EQ(seen, (std::set<std::string>(std::begin(colours), std::end(colours))));
    std::vector<MeshRenderer*> drawers;
    made->GetComponentsInChildren(drawers, true);
    ASSERT_EQ(drawers.size(), 2u) << "the textured material keeps its texture on a drawer of its own";
    EXPECT_EQ(drawers[1]->texture, "checker");
    EXPECT_EQ(drawers[1]->texture_tiling, (platform::Vec2{4, 4}));
}

TEST_F(MeshCombinerTest, TheSceneComponentCombinesItsLayerAtStartUnlessSwitchedOff) {
    Json combiner = Obj("Scenery", {0, 0, 0}, {{{"type", "SceneryCombiner"}, {"layer", LAYER}, {"mesh_name", "Map_Scenery"}, {"cast_shadows", false}}});
    Json camera = Obj("Cam", {0, 5, -10}, {{{"type", "Camera"}}});
    for (bool on : {true, false}) {
        world::SceneryCombiner::combine_on_start = on;
        platform::NullRenderBackend backend;
        platform::Renderer renderer(&backend);
        Build({Look("A", {0, 0, 0}, "box", "#ff0000"), Look("B", {2, 0, 0}, "sphere", "#00ff00"), combiner, camera});
        // The first frame draws either the pieces or the merged mesh, never both.
        EXPECT_EQ(renderer.LastStats().instances, on ? 1 : 2);
        Frames(1);
        EXPECT_EQ(Engine::Find("A") == nullptr, on);
        GameObject* made = Engine::Find("Map_Scenery");
        EXPECT_EQ(made != nullptr, on);
        if (made) {
            EXPECT_FALSE(made->GetComponent<MeshRenderer>()->cast_shadows);
        }
    }
    world::SceneryCombiner::combine_on_start = true;
}

}  // namespace slidehaul_test
