// The map decorations: crop masks, scrolling textures, position-aligned
// tiles and sliding background objects, stepped with fixed frame times.
#include <cmath>

#include <gtest/gtest.h>

#include "levelflow/MapType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "tests/world/WorldFixture.h"
#include "world/Crops.h"
#include "world/MaterialOffsetAnimation.h"
#include "world/MaterialTiling.h"
#include "world/MovingObjectBackground.h"

using levelflow::MAP_TYPE;
using platform::Color;
using platform::Engine;
using platform::Vec2;

namespace slidehaul_test {

namespace {

Json Drawn(const std::string& name, Json pos, Json comps) {
    comps.insert(comps.begin(), Json{{"type", "MeshRenderer"}, {"shape", "plane"}, {"color", "#e9c46a"}});
    return Obj(name, pos, comps);
}

}  // namespace

class DecorationTest : public WorldFixture {
protected:
    template <class T>
    T* Only(const std::string& name) {
        GameObject* g = Engine::Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    using GameObject = platform::GameObject;
};

TEST_F(DecorationTest, TheCropMaskStartsWhiteAndEachStepDarkensTheSquareUnderTheTruck) {
    Build({Drawn("Field", {0, 0, 0}, {{{"type", "Crops"}}})});
    auto* crops = Only<world::Crops>("Field");
    ASSERT_NE(crops, nullptr);
    platform::Texture* mask = crops->mask_texture;
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width, 64);
    EXPECT_EQ(mask->height, 64);
    EXPECT_FALSE(mask->linear_filter);
    EXPECT_EQ(crops->brush_size, 12);
    EXPECT_FLOAT_EQ(crops->clamp_value, 0.8125f);
    EXPECT_EQ(crops->mesh_renderer->texture, mask->name) << "the field's own drawer shows the mask";
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7) ASSERT_EQ(mask->GetPixel(x, y), (Color{1, 1, 1, 1})) << x << "," << y;

    // Where a step lands: the square's lower-left pixel; coordinates clamp to 0 .. 0.8125.
    struct Case {
        Vec2 uv;
        int x, y;
    };
    const Case cases[] = {{{0, 0}, 0, 0}, {{1, 1}, 52, 52}, {{0.5f, 0.25f}, 32, 16}, {{-1, 2}, 0, 52}, {{0.9f, 0.3f}, 52, 19}};
    for (const Case& c : cases) {
        mask->Fill({1, 1, 1, 1});
        uint32_t version = mask->version;
        crops->DrawTexture(c.uv);
        EXPECT_GT(mask->version, version) << "applied";
        int dark = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                bool inside = x >= c.x && x < c.x + 12 && y >= c.y && y < c.y + 12;
                Color p = mask->GetPixel(x, y);
                dark += p.r < 1;
                if (inside) {
                    EXPECT_NEAR(p.r, 0.9f, 0.003f) << c.uv.x << "," << c.uv.y << " at " << x << "," << y;
                    EXPECT_NEAR(p.g, 0.9f, 0.003f);
                    EXPECT_EQ(p.a, 0.0f);
                }
            }
        EXPECT_EQ(dark, 144) << "one 12 x 12 square, all inside the texture, for " << c.uv.x << "," << c.uv.y;
    }
}

TEST_F(DecorationTest, APixelFlattenedToNoRedStaysAsItIs) {
    Build({Drawn("Field", {0, 0, 0}, {{{"type", "Crops"}}})});
    auto* crops = Only<world::Crops>("Field");
    platform::Texture* mask = crops->mask_texture;
    int steps = 0;
    while (mask->GetPixel(3, 3).r > 0 && steps < 20) {
        crops->DrawTexture({0, 0});
        ++steps;
    }
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 11) << "full red is gone after about ten steps";
    // A pixel with red at 0 but some green left is no longer touched.
    mask->SetPixel(5, 5, {0, 0.5f, 0.5f, 1});
    Color before = mask->GetPixel(5, 5);
    crops->DrawTexture({0, 0});
    EXPECT_EQ(mask->GetPixel(5, 5), before);
    EXPECT_EQ(crops->GetPixels({0, 0})[5 * 12 + 5], before);
    // Positions that are no numbers draw nothing.
    uint32_t version = mask->version;
    crops->DrawTexture({std::nanf(""), 0.5f});
    EXPECT_EQ(mask->version, version);
    // The mask goes with its field.
    std::string name = mask->name;
    Engine::Destroy(crops->game_object);
    Frames(1);
    EXPECT_EQ(platform::Texture::Find(name), nullptr);
}

TEST_F(DecorationTest, TheTruckFlattensTheFieldItDrivesThrough) {
    Json quad = {{"positions", {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}}},
                 {"indices", {0u, 2u, 1u, 0u, 3u, 2u}},
                 {"uvs", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    Json field = Drawn("Field", {0, 0.6, 10}, {{{"type", "MeshCollider"}, {"is_trigger", true}, {"mesh", quad}}, {{"type", "Crops"}}});
    field["layer"] = 9;
    field["scale"] = {20, 1, 20};
    Build({Ground(), TruckObj(0, -5), CameraRig(0, -5), Manager(MAP_TYPE::FARM), field});
    auto* crops = Only<world::Crops>("Field");
    ASSERT_NE(crops, nullptr);
    Stick(0, 1);
    Seconds(1.5f);
    Stick(0, 0);
    ASSERT_EQ(Truck()->current_crops_target, crops);
    // The field spans z 0..20, u along x, v along z: the track runs up the middle column.
    platform::Texture* mask = crops->mask_texture;
    EXPECT_LT(mask->GetPixel(34, 20).r, 1.0f) << "the middle of the field, driven over";
    EXPECT_EQ(mask->GetPixel(2, 20).r, 1.0f) << "the left edge stands";
}

TEST_F(DecorationTest, ScrollingOffsetsMoveAtTheirSpeedAndWrapIntoTheUnitRange) {
    struct Case {
        float speed;
        int frames;
        float expected;
    };
    // 1/64 s frames: exact in binary.
    const float dt = 1.0f / 64.0f;
    // From 0.125: a quarter on, one and a half on, a quarter back, standing, one whole unit on.
    const Case cases[] = {{0.5f, 32, 0.375f}, {0.5f, 192, 0.625f}, {-0.25f, 64, 0.875f}, {0.0f, 10, 0.125f}, {4.0f, 16, 0.125f}};
    for (const Case& c : cases) {
        Json drawer = {{"type", "MeshRenderer"}, {"shape", "plane"}, {"texture", "noise"}, {"texture_offset", {0.3, 0.125}}};
        Build({Obj("Sea", {0, 0, 0}, {drawer, {{"type", "MaterialOffsetAnimation"}, {"y_speed", c.speed}}})});
        auto* anim = Only<world::MaterialOffsetAnimation>("Sea");
        auto* r = Only<platform::MeshRenderer>("Sea");
        // Build ran one frame of 1/60 s; start again from the authored offset.
        anim->offset = {0.3f, 0.125f};
        for (int i = 0; i < c.frames; ++i) app::Runtime::Step(dt);
        EXPECT_NEAR(r->texture_offset.y, c.expected, 1e-4f) << c.speed << " x " << c.frames;
        EXPECT_GE(r->texture_offset.y, 0.0f);
        EXPECT_LT(r->texture_offset.y, 1.0f);
        EXPECT_FLOAT_EQ(r->texture_offset.x, 0.3f) << "x unchanged";
    }
}

TEST_F(DecorationTest, TilesFollowTheirPositionSoMovingByATileChangesNothingVisible) {
    Json drawer = {{"type", "MeshRenderer"}, {"shape", "plane"}, {"texture", "checker"}, {"color", "#cccccc"}};
    Build({Obj("Tile", {3, 0, 5}, {drawer, {{"type", "MaterialTiling"}}})});
    auto* tile = Only<world::MaterialTiling>("Tile");
    auto* r = Only<platform::MeshRenderer>("Tile");
    platform::Transform* t = &tile->game_object->transform;
    struct Case {
        platform::Vec3 position;
        Vec2 offset;
    };
    // 8 units along x: a whole texture unit (nothing visible changes); 4 along z: half of one.
    const Case cases[] = {{{3, 0, 5}, {0, 0}}, {{11, 0, 5}, {-1, 0}}, {{3, 0, 1}, {0, 0.5f}}, {{-1, 2, 13}, {0.5f, -1}}};
    for (const Case& c : cases) {
        t->SetPosition(c.position);
        Frames(1);
        EXPECT_FLOAT_EQ(r->texture_offset.x, c.offset.x) << c.position.x << "," << c.position.z;
        EXPECT_FLOAT_EQ(r->texture_offset.y, c.offset.y);
    }
    // The drawer keeps everything else it was given, and an offset changed
    // by someone else is put right on the next frame.
    r->color = {0.2f, 0.4f, 0.6f, 1};
    r->texture_offset = {0.3f, 0.3f};
    Frames(1);
    EXPECT_EQ(r->texture_offset, (Vec2{0.5f, -1}));
    EXPECT_EQ(r->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(r->texture, "checker");
}

TEST_F(DecorationTest, ABackgroundObjectSlidesAcrossAndStartsOver) {
    Build({Obj("Boat", {-10, 1, 30}, {{{"type", "MovingObjectBackground"}, {"xStart", -10}, {"xTarget", 10}, {"xSpeed", 0.5}}})});
    auto* bg = Only<world::MovingObjectBackground>("Boat");
    platform::Transform* t = &bg->game_object->transform;
    bg->deltaTime = 0;
    t->SetPosition({-10, 1, 30});
    // Quarter-second frames: a crossing at 0.5 per second takes 2 s, 8 frames.
    const float xs[] = {-7.5f, -5, -2.5f, 0, 2.5f, 5, 7.5f, 10, -7.5f, -5};
    for (float x : xs) {
        app::Runtime::Step(0.25f);
        EXPECT_FLOAT_EQ(t->Position().x, x);
        EXPECT_FLOAT_EQ(t->Position().y, 1);
        EXPECT_FLOAT_EQ(t->Position().z, 30);
    }
    EXPECT_FLOAT_EQ(bg->currentX, -5);
}

}  // namespace slidehaul_test
