// The map decorations: crop masks, scrolling textures, position-aligned
// tiles, sliding background objects, the image-effect camera and the
// animation relay, stepped with fixed frame times.
#include <cmath>

#include <gtest/gtest.h>

#include "levelflow/MapType.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "tests/world/WorldFixture.h"
#include "world/AnimationMethodCaller.h"
#include "world/Crops.h"
#include "world/ImageFXProcessor.h"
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
    // The plane drawer goes in ahead of the given components, so the part under test always has a
    // MeshRenderer beside it on the same object. The list is taken by value, so the caller's own
    // Json stays as it was.
    comps.insert(comps.begin(), Json{{"type", "MeshRenderer"}, {"shape", "plane"}, {"color", "#e9c46a"}});
    return Obj(name, pos, comps);
}

}  // namespace

class DecorationTest : public WorldFixture {
protected:
    // Null comes back both when no object has the name and when the object lacks the component, so
    // a null check in a test covers either case.
    template <class T>
    T* Only(const std::string& name) {
        GameObject* g = Engine::Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    using GameObject = platform::GameObject;
};

TEST_F(DecorationTest, TheCropMaskStartsWhiteAndEachStepDarkensTheSquareUnderTheTruck) {
    Build(Json::array({Drawn("Field", {0, 0, 0}, {{{"type", "Crops"}}})}));
    auto* crops = Only<world::Crops>("Field");
    ASSERT_NE(crops, nullptr);
    platform::Texture* mask = crops->mask_texture;
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width, 64);
    EXPECT_EQ(mask->height, 64);
    EXPECT_FALSE(mask->linear_filter);
    EXPECT_EQ(crops->brush_size, 12);
    // 0.8125 is 52 / 64: the furthest square starts at pixel 52 and, being 12 wide, ends at pixel
    // 63, the last one of the mask.
    EXPECT_FLOAT_EQ(crops->clamp_value, 0.8125f);
    EXPECT_EQ(crops->mesh_renderer->texture, mask->name) << "the field's own drawer shows the mask";
    // Every seventh pixel is looked at, 0, 7 .. 63 on both axes, so the 100 samples take in all
    // four corners.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7) ASSERT_EQ(mask->GetPixel(x, y), (Color{1, 1, 1, 1})) << x << "," << y;

    // Where a step lands: the square's lower-left pixel; coordinates clamp to 0 .. 0.8125.
    struct Case {
        Vec2 uv;
        int x, y;
    };
    // A uv is clamped first, then multiplied by 64 and cut to a whole pixel: 0.5 gives 32, 0.3
    // gives 19 (from 19.2), 0.9 is held at 0.8125 and gives 52, -1 is held at 0.
    const Case cases[] = {{{0, 0}, 0, 0}, {{1, 1}, 52, 52}, {{0.5f, 0.25f}, 32, 16}, {{-1, 2}, 0, 52}, {{0.9f, 0.3f}, 52, 19}};
    for (const Case& c : cases) {
        // White again for each case, or the squares of earlier cases would be counted too. The
        // version is read after the fill, so a rise can only come from DrawTexture.
        mask->Fill({1, 1, 1, 1});
        uint32_t version = mask->version;
        crops->DrawTexture(c.uv);
        EXPECT_GT(mask->version, version) << "applied";
        int dark = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                bool inside = x >= c.x && x < c.x + 12 && y >= c.y && y < c.y + 12;
                Color p = mask->GetPixel(x, y);
                // Dark pixels are counted over the whole mask, inside the square or not. Together
                // with the check of each inside pixel, a total of 144 proves that nothing outside
                // was touched.
                dark += p.r < 1;
                if (inside) {
                    EXPECT_NEAR(p.r, 0.9f, 0.003f) << c.uv.x << "," << c.uv.y << " at " << x << "," << y;
                    EXPECT_NEAR(p.g, 0.9f, 0.003f);
                    // One step takes alpha from 1 straight to 0, while red and green only lose a
                    // tenth.
                    EXPECT_EQ(p.a, 0.0f);
                }
            }
        EXPECT_EQ(dark, 144) << "one 12 x 12 square, all inside the texture, for " << c.uv.x << "," << c.uv.y;
    }
}

TEST_F(DecorationTest, APixelFlattenedToNoRedStaysAsItIs) {
    Build(Json::array({Drawn("Field", {0, 0, 0}, {{{"type", "Crops"}}})}));
    auto* crops = Only<world::Crops>("Field");
    platform::Texture* mask = crops->mask_texture;
    int steps = 0;
    // Pixel (3, 3) lies in the square drawn at uv (0, 0), which covers 0 to 11 on both axes. The
    // limit of 20 ends the loop if red never reaches 0, and the upper bound below then fails.
    while (mask->GetPixel(3, 3).r > 0 && steps < 20) {
        crops->DrawTexture({0, 0});
        ++steps;
    }
    EXPECT_GE(steps, 10);
    // Ten steps of 0.1 use up a red of 1; the eleventh is allowed for a small rest left by
    // rounding.
    EXPECT_LE(steps, 11) << "full red is gone after about ten steps";
    // A pixel with red at 0 but some green left is no longer touched.
    mask->SetPixel(5, 5, {0, 0.5f, 0.5f, 1});
    // Read back from the mask instead of reusing the literal, since the stored colour may differ
    // slightly from the 0.5 that was set.
    Color before = mask->GetPixel(5, 5);
    crops->DrawTexture({0, 0});
    EXPECT_EQ(mask->GetPixel(5, 5), before);
    // The block read at uv (0, 0) starts at pixel (0, 0) and is 12 wide, so entry 5 * 12 + 5 = 65
    // is pixel (5, 5).
    EXPECT_EQ(crops->GetPixels({0, 0})[5 * 12 + 5], before);
    // Positions that are no numbers draw nothing.
    uint32_t version = mask->version;
    crops->DrawTexture({std::nanf(""), 0.5f});
    EXPECT_EQ(mask->version, version);
    // The mask goes with its field.
    std::string name = mask->name;
    // The mask is looked up by its copied name afterwards, because the pointer must not be used
    // once the field is gone. The frame in between lets the destruction take effect.
    Engine::Destroy(crops->game_object);
    Frames(1);
    EXPECT_EQ(platform::Texture::Find(name), nullptr);
}

TEST_F(DecorationTest, TheTruckFlattensTheFieldItDrivesThrough) {
    // A flat unit square whose uv follows its position: u is x + 0.5 and v is z + 0.5. A place on
    // the field therefore maps directly to a place in the mask, whatever the scale.
    Json quad = {{"positions", {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}}},
                 {"indices", {0u, 2u, 1u, 0u, 3u, 2u}},
                 {"uvs", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    Json field = Drawn("Field", {0, 0.6, 10}, {{{"type", "MeshCollider"}, {"is_trigger", true}, {"mesh", quad}}, {{"type", "Crops"}}});
    field["layer"] = 9;
    // Scaled to 20 x 20 units and centred on x 0, z 10, so one mask pixel is 20 / 64 = 0.3125
    // units wide.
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
    // Row 20 is z 6.25. A square reaches right and up from where it lands, so one drawn at u 0.5
    // covers columns 32 to 43, and column 34 is among them.
    EXPECT_LT(mask->GetPixel(34, 20).r, 1.0f) << "the middle of the field, driven over";
    // Column 2 is about x -9.4, far to the side of a truck driving along x 0.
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
    // The scene is built anew for each speed, since y_speed is given in the component's Json.
    for (const Case& c : cases) {
        Json drawer = {{"type", "MeshRenderer"}, {"shape", "plane"}, {"texture", "noise"}, {"texture_offset", {0.3, 0.125}}};
        Build(Json::array({Obj("Sea", {0, 0, 0}, {drawer, {{"type", "MaterialOffsetAnimation"}, {"y_speed", c.speed}}})}));
        auto* anim = Only<world::MaterialOffsetAnimation>("Sea");
        auto* r = Only<platform::MeshRenderer>("Sea");
        // Build ran one frame of 1/60 s; start again from the authored offset.
        anim->offset = {0.3f, 0.125f};
        // Frames times 1/64 s times speed is the way moved: 192 frames are 3 s, at 0.5 that is
        // 1.5, so 0.125 becomes 1.625 and wraps to 0.625. Backwards, 64 frames at -0.25 reach
        // -0.125, which wraps to 0.875.
        for (int i = 0; i < c.frames; ++i) app::Runtime::Step(dt);
        EXPECT_NEAR(r->texture_offset.y, c.expected, 1e-4f) << c.speed << " x " << c.frames;
        EXPECT_GE(r->texture_offset.y, 0.0f);
        // The range is half open: an offset that reaches 1 has to show as 0.
        EXPECT_LT(r->texture_offset.y, 1.0f);
        EXPECT_FLOAT_EQ(r->texture_offset.x, 0.3f) << "x unchanged";
    }
}

TEST_F(DecorationTest, TilesFollowTheirPositionSoMovingByATileChangesNothingVisible) {
    Json drawer = {{"type", "MeshRenderer"}, {"shape", "plane"}, {"texture", "checker"}, {"color", "#cccccc"}};
    // The place where the tile is built is its zero: at (3, 0, 5) the offset is (0, 0), and later
    // offsets count from there.
    Build(Json::array({Obj("Tile", {3, 0, 5}, {drawer, {{"type", "MaterialTiling"}}})}));
    auto* tile = Only<world::MaterialTiling>("Tile");
    auto* r = Only<platform::MeshRenderer>("Tile");
    platform::Transform* t = &tile->game_object->transform;
    struct Case {
        platform::Vec3 position;
        Vec2 offset;
    };
    // 8 units along x: a whole texture unit (nothing visible changes); 4 along z: half of one.
    const Case cases[] = {{{3, 0, 5}, {0, 0}}, {{11, 0, 5}, {-1, 0}}, {{3, 0, 1}, {0, 0.5f}}, {{-1, 2, 13}, {0.5f, -1}}};
    // Each offset is the way moved from the start, divided by 8 and negated. At (-1, 2, 13) that
    // is -4 along x, giving 0.5, and 8 along z, giving -1; the height plays no part. Whole units
    // are not wrapped away, so -1 stays -1.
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
    // The tile still stands where the last case put it, so that case's offset is the one to
    // return.
    EXPECT_EQ(r->texture_offset, (Vec2{0.5f, -1}));
    EXPECT_EQ(r->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(r->texture, "checker");
}

TEST_F(DecorationTest, ABackgroundObjectSlidesAcrossAndStartsOver) {
    // xSpeed is a share of the crossing per second, not units: at 0.5 a quarter-second frame
    // covers an eighth of the 20 units, 2.5.
    Build(Json::array({Obj("Boat", {-10, 1, 30}, {{{"type", "MovingObjectBackground"}, {"xStart", -10}, {"xTarget", 10}, {"xSpeed", 0.5}}})}));
    auto* bg = Only<world::MovingObjectBackground>("Boat");
    platform::Transform* t = &bg->game_object->transform;
    // Build has already run a frame, so the progress it gathered is cleared; otherwise every x
    // below would be slightly too far on.
    bg->deltaTime = 0;
    t->SetPosition({-10, 1, 30});
    // Quarter-second frames: a crossing at 0.5 per second takes 2 s, 8 frames.
    const float xs[] = {-7.5f, -5, -2.5f, 0, 2.5f, 5, 7.5f, 10, -7.5f, -5};
    // The frame after x 10 shows -7.5, not -10: starting over and the first step of the new
    // crossing fall in the same frame.
    for (float x : xs) {
        app::Runtime::Step(0.25f);
        EXPECT_FLOAT_EQ(t->Position().x, x);
        EXPECT_FLOAT_EQ(t->Position().y, 1);
        EXPECT_FLOAT_EQ(t->Position().z, 30);
    }
    EXPECT_FLOAT_EQ(bg->currentX, -5);
}

TEST_F(DecorationTest, TheImageEffectCameraAsksTheMainCameraForItsPicturesAndSizesOnlyANamedBuffer) {
    // The screen size is shared by all tests, so it is set to something other than the reference
    // size here and put back at the end.
    platform::Screen::width = 640;
    platform::Screen::height = 360;
    // The mode is compared for equality, so the main camera must have all three bits and no
    // others.
    const int all = platform::Camera::DEPTH | platform::Camera::DEPTH_NORMALS | platform::Camera::MOTION_VECTORS;
    Json main_camera = Obj("Main Camera", {0, 10, -10}, {{{"type", "Camera"}}});
    main_camera["tag"] = "MainCamera";
    struct Case {
        const char* what;
        Json fx;             // the effect camera's components
        std::string buffer;  // what render_texture holds after start
        bool sized;          // the buffer exists at the screen's size
    };
    const Case cases[] = {
        {"a named buffer becomes the one the camera draws into, at the screen's size",
         {{{"type", "Camera"}, {"target_texture", "fx_view"}}, {{"type", "ImageFXProcessor"}, {"render_texture", "scene_buffer"}}}, "fx_view", true},
        {"an empty buffer resizes nothing", {{{"type", "Camera"}, {"target_texture", "fx_view"}}, {{"type", "ImageFXProcessor"}}}, "", false},
        {"a camera drawing to the screen has no buffer to resize",
         {{{"type", "Camera"}}, {{"type", "ImageFXProcessor"}, {"render_texture", "scene_buffer"}}}, "", false},
        {"no camera on the object", {{{"type", "ImageFXProcessor"}, {"render_texture", "scene_buffer"}}}, "", false},
    };
    for (const Case& c : cases) {
        // Textures are found by name and outlive a scene built in an earlier case, so both names
        // are cleared or a leftover buffer could decide the result.
        platform::Texture::Remove("fx_view");
        platform::Texture::Remove("scene_buffer");
        Build({main_camera, Obj("FX", {0, 20, 0}, c.fx)});
        auto* fx = Only<world::ImageFXProcessor>("FX");
        ASSERT_NE(fx, nullptr) << c.what;
        EXPECT_EQ(platform::Camera::Main()->depth_texture_mode, all) << c.what;
        // This also holds for the case without a camera: both sides are then null.
        EXPECT_EQ(fx->topCamera, fx->game_object->GetComponent<platform::Camera>()) << c.what;
        EXPECT_EQ(fx->render_texture, c.buffer) << c.what;
        // The authored name only says that a buffer is wanted. It is replaced by the camera's own
        // target or emptied, so no texture is made under it.
        EXPECT_EQ(platform::Texture::Find("scene_buffer"), nullptr) << c.what;
        const platform::Texture* buffer = platform::Texture::Find("fx_view");
        if (c.sized) {
            ASSERT_NE(buffer, nullptr) << c.what;
            EXPECT_TRUE(buffer->render_target);
            EXPECT_EQ(buffer->width, 640);
            EXPECT_EQ(buffer->height, 360);
        } else if (buffer) {
            // The camera's target may exist without the effect having sized it, so only a width of
            // 640, the screen's, counts against these cases.
            EXPECT_NE(buffer->width, 640) << c.what << ": resized although nothing asked for it";
        }
    }
    platform::Texture::Remove("fx_view");
    platform::Screen::width = platform::Screen::REFERENCE_WIDTH;
    platform::Screen::height = platform::Screen::REFERENCE_HEIGHT;
}

TEST_F(DecorationTest, AnimationEventsRunTheRelaysActionLists) {
    // A ship's bell rung by the relay's first list, a light by its second;
    // the animation calls the relay once per loop.
    Json bell = Obj("Bell", {0, 2, 0}, {{{"type", "AudioSource"}, {"clip", "bell"}}});
    Json horn = Obj("Horn", {0, 2, 0}, {{{"type", "AudioSource"}, {"clip", "truck_stop"}}});
    // The bell and the horn are children of the boat, which is why the action lists and the
    // lookups below name them by path, as in Boat/Bell.
    Json relay = Obj("Boat", {0, 0, 0},
                     {{{"type", "Animator"}, {"controller", "Animations/World/Boat"}},
                      {{"type", "AnimationMethodCaller"},
                       {"call_method", {{{"target", "Boat/Bell"}, {"operation", "Play"}}}},
                       {"call_alt_method", {{{"target", "Boat/Horn"}, {"operation", "Play"}}, {{"target", "Boat/Bell"}, {"operation", "Stop"}}}}}},
                     {bell, horn});
    Build({relay, Obj("Quiet", {0, 0, 0}, {{{"type", "AnimationMethodCaller"}}})});
    auto* caller = Only<world::AnimationMethodCaller>("Boat");
    ASSERT_NE(caller, nullptr);
    auto* ring = Engine::Find("Boat/Bell")->GetComponent<platform::AudioSource>();
    auto* honk = Engine::Find("Boat/Horn")->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(ring && honk);
    // Silent at first, so the sound heard after the call can only come from the relay.
    EXPECT_FALSE(ring->IsPlaying());

    // Called the way an animation event calls it: by operation name on the object.
    ASSERT_TRUE(caller->game_object->Invoke("CallMethod"));
    EXPECT_TRUE(ring->IsPlaying());
    EXPECT_FALSE(honk->IsPlaying());
    // The bell is still ringing from the first list. The second list starts the horn and then
    // stops the bell, so both checks below pass only if it runs past its first action.
    ASSERT_TRUE(caller->game_object->Invoke("CallAltMethod"));
    EXPECT_TRUE(honk->IsPlaying());
    EXPECT_FALSE(ring->IsPlaying()) << "the second list's actions run in order";

    // Empty lists run nothing and break nothing.
    GameObject* quiet = Engine::Find("Quiet");
    // Invoke still has to report success: the operation exists even when its list has nothing in
    // it.
    EXPECT_TRUE(quiet->Invoke("CallMethod"));
    EXPECT_TRUE(quiet->Invoke("CallAltMethod"));

    // The boat's own animation rings the bell on its own.
    ring->Stop();
    auto* anim = caller->game_object->GetComponent<platform::Animator>();
    ASSERT_TRUE(anim && anim->HasController());
    bool rang = false;
    // Up to 630 frames of 1/30 s, 21 s in all. The bell is checked after every frame and the loop
    // ends at the first ring, so a clip that stops again soon is not missed.
    for (int i = 0; i < 21 * 30 && !rang; ++i) {
        app::Runtime::Step(1.0f / 30.0f);
        rang = ring->IsPlaying();
    }
    EXPECT_TRUE(rang);
}

}  // namespace slidehaul_test
