// What the renderer gathers into a frame: batches, culling, transparency,
// dynamic geometry, screen UI geometry; counted on the null back end.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/CombinedMesh.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"

using namespace platform;

namespace {

// Gives each test a camera over the origin and a small screen, then counts what lands in a frame.
// Objects, screen size and textures are global state, so a test that leaves some behind changes
// the next one.
class FrameBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        camera_object = Engine::CreateObject("Main Camera");
        camera_object->tag = "MainCamera";
        camera_object->transform.local_position = {0, 10, -10};
        // The camera is 10 up and 10 back, so a pitch of 45 degrees puts the origin in the middle
        // of the view.
        camera_object->transform.SetLocalEulerAngles({45, 0, 0});
        camera = camera_object->AddComponent<Camera>();
    }
    void TearDown() override {
        // Objects go before the screen size is put back; the camera pointers of the fixture are
        // not to be used after this.
        Engine::Reset();
        Screen::width = Screen::REFERENCE_WIDTH;
        Screen::height = Screen::REFERENCE_HEIGHT;
    }
    // Returns the renderer so that a test can set more on it before the frame is built. The layer
    // is a bit number for culling masks, and a colour with alpha below 1 makes the box
    // transparent.
    MeshRenderer* AddBox(const std::string& name, Vec3 at, Color c, int layer = 0, const std::string& shape = "box") {
        GameObject* g = Engine::CreateObject(name);
        g->layer = layer;
        g->transform.local_position = at;
        auto* r = g->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->color = c;
        return r;
    }
    RenderFrame Build() {
        // Each call uses a new renderer, so nothing is carried over from an earlier frame; tests
        // about carrying over keep a renderer of their own.
        Renderer renderer(&null_backend);
        RenderFrame f;
        renderer.BuildFrame(f);
        return f;
    }
    // A batch is one draw of many instances, so the number of objects drawn is the sum of the
    // counts and not the length of the list.
    static int InstancesIn(const std::vector<MeshBatch>& list) {
        int n = 0;
        for (auto& b : list) n += static_cast<int>(b.instance_count);
        return n;
    }
    // Draws nothing but keeps the number of draw calls, so these tests need no graphics device.
    NullRenderBackend null_backend;
    GameObject* camera_object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FrameBuildTest, RenderersOfOneMeshAndTextureShareOneInstancedBatch) {
    // Far enough back to see every box.
    camera_object->transform.local_position = {4.5f, 22, -20};
    // Six to a row over five rows: i / 6 is divided as whole numbers before the cast, giving rows
    // 0 to 4. Only the red part changes from box to box, from 0 to 0.87.
    for (int i = 0; i < 30; ++i) AddBox("Box" + std::to_string(i), {static_cast<float>(i % 6), 0, static_cast<float>(i / 6)}, {i * 0.03f, 0.5f, 0.2f});
    for (int i = 0; i < 10; ++i) AddBox("Tile" + std::to_string(i), {static_cast<float>(i), -1, 0}, {0.5f, 0.8f, 0.5f}, 0, "rounded_box");
    // Same shape as the first thirty but another texture, which alone is enough to need a batch of
    // its own.
    AddBox("Textured", {0, 2, 0}, {1, 1, 1})->texture = "checker";
    RenderFrame f = Build();
    ASSERT_EQ(f.passes.size(), 1u);
    const CameraPass& p = f.passes[0];
    EXPECT_EQ(p.opaque.size(), 3u) << "box, rounded box, textured box";
    EXPECT_EQ(InstancesIn(p.opaque), 41);
    // Each batch keeps its instances' own colours.
    for (auto& b : p.opaque)
        if (b.instance_count == 30) { EXPECT_NE(f.instances[b.first_instance].color[0], f.instances[b.first_instance + 29].color[0]); }
    // Soft shadows (the default light) add one depth draw per caster mesh:
    // the textured box casts with the other boxes.
    ASSERT_EQ(p.shadow_casters.size(), 2u);
    // The casters are 31 boxes and 10 rounded boxes; a texture does not matter to depth, so it
    // splits nothing here.
    EXPECT_EQ(InstancesIn(p.shadow_casters), 41);
    for (auto& b : p.shadow_casters) EXPECT_EQ(b.sub_mesh, -1) << "a wholly opaque caster draws its whole mesh";
    // Three opaque batches and two depth batches.
    EXPECT_EQ(f.DrawCalls(), 5);
    Renderer r(&null_backend);
    // The whole path down to the back end must count the same draws as the frame does.
    r.Render();
    EXPECT_EQ(null_backend.last_draw_calls, 5);
}

TEST_F(FrameBuildTest, CullingMaskLayersInactiveObjectsAndShadowModes) {
    // Bits 0 and 3 give a mask of 9; layer 4 is bit 16, which is not in it.
    camera->culling_mask = 1 << 0 | 1 << 3;
    AddBox("Seen", {0, 0, 0}, {1, 0, 0});
    AddBox("OnLayer3", {1, 0, 0}, {1, 0, 0}, 3);
    AddBox("OnLayer4", {2, 0, 0}, {1, 0, 0}, 4);
    AddBox("Inactive", {3, 0, 0}, {1, 0, 0})->game_object->SetActive(false);
    GameObject* sun = Engine::CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    struct Case {
        const char* shadows;
        bool shadow_map;
        int dynamic_batches;
    };
    // Soft shadows use a depth map, blob shadows are flat geometry in the dynamic list, and
    // without shadows neither is there.
    for (const Case& c : {Case{"soft", true, 0}, Case{"blob", false, 1}, Case{"none", false, 0}}) {
        light->shadows = c.shadows;
        RenderFrame f = Build();
        // The shadow mode changes nothing about which boxes the camera draws: the two on layers 0
        // and 3.
        EXPECT_EQ(InstancesIn(f.passes[0].opaque), 2) << c.shadows;
        EXPECT_EQ(f.passes[0].shadow.enabled, c.shadow_map) << c.shadows;
        EXPECT_EQ(static_cast<int>(f.passes[0].dynamic.size()), c.dynamic_batches) << c.shadows;
    }
}

TEST_F(FrameBuildTest, TransparentObjectsDrawAfterOpaqueOnesFarthestFirst) {
    AddBox("Solid", {0, 0, 0}, {1, 1, 1, 1});
    // The near box is made before the far one, so drawing in order of creation would fail. From
    // the camera it is about 11.2 away, and the far one about 20.6.
    AddBox("Near", {0, 0, -5}, {1, 0, 0, 0.5f})->texture = "checker";
    AddBox("Far", {0, 0, 8}, {0, 0, 1, 0.5f});
    RenderFrame f = Build();
    const CameraPass& p = f.passes[0];
    ASSERT_EQ(p.opaque.size(), 1u);
    ASSERT_EQ(p.transparent.size(), 2u);
    // The colours tell the boxes apart: only the far one is blue and only the near one is red.
    EXPECT_FLOAT_EQ(f.instances[p.transparent[0].first_instance].color[2], 1.0f) << "far one first";
    EXPECT_FLOAT_EQ(f.instances[p.transparent[1].first_instance].color[0], 1.0f);
}

TEST_F(FrameBuildTest, RenderTargetCamerasDrawFirstIntoTheirTexture) {
    GameObject* g = Engine::CreateObject("MapCamera");
    auto* rt = g->AddComponent<Camera>();
    rt->target_texture = "minimap";
    // Even with its depth set to 5 this camera's pass comes first, so the texture is filled before
    // the screen pass that could show it.
    rt->depth = 5;
    Texture::CreateRenderTarget("minimap", 256, 128);
    AddBox("Box", {0, 0, 0}, {1, 0, 0});
    RenderFrame f = Build();
    ASSERT_EQ(f.passes.size(), 2u);
    // A target is an index into the frame's own texture list, and -1 stands for the screen.
    EXPECT_GE(f.passes[0].target, 0);
    EXPECT_EQ(f.textures[static_cast<size_t>(f.passes[0].target)], "minimap");
    // The pass takes its size from the texture and not from the screen, which is 540 wide.
    EXPECT_EQ(f.passes[0].width, 256);
    EXPECT_EQ(f.passes[1].target, -1);
    // The pass before went into a texture, so the screen still needs its colour cleared.
    EXPECT_FALSE(f.passes[1].clear_depth_only);
    // Textures are found by name through static calls, so the test takes its own out again before
    // another test can find it.
    Texture::Remove("minimap");
}

// An overlay or image showing a render target adds a full-screen quad; while
// the target's camera sees nothing and clears to no alpha, the quad would
// change no pixel and is left out. A target that clears to a colour still shows.
TEST_F(FrameBuildTest, OverlaysAndImagesOfEmptySeeThroughTargetsAreLeftOut) {
    GameObject* g = Engine::CreateObject("WallCamera");
    g->transform.local_position = {0, 10, -10};
    // The same place and angle as the main camera, which puts a box at the origin in its view.
    g->transform.SetLocalEulerAngles({45, 0, 0});
    auto* walls = g->AddComponent<Camera>();
    walls->target_texture = "walls";
    // This camera sees layer 3 alone, so the single wall below decides whether it sees anything.
    walls->culling_mask = 1 << 3;
    Texture::CreateRenderTarget("walls", 64, 64);
    Engine::CreateObject("Overlay")->AddComponent<ScreenOverlay>()->texture = "walls";
    // The same target as a full-screen image of the screen UI.
    GameObject* canvas = Engine::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* image = Engine::CreateObject("WallsImage", &canvas->transform)->AddComponent<Image>();
    image->sprite = "walls";
    image->size = {1080, 1920};
    MeshRenderer* wall = AddBox("Wall", {0, 0, 0}, {1, 1, 1}, 3);
    struct Case {
        const char* what;
        bool wall_active;
        Color background;
        bool overlay_drawn;
    };
    for (const Case& c : {Case{"a wall in sight", true, {0, 0, 0, 0}, true}, Case{"nothing in sight", false, {0, 0, 0, 0}, false},
                          Case{"nothing in sight, a coloured clear", false, {0, 0, 0, 0.5f}, true}}) {
        wall->game_object->SetActive(c.wall_active);
        walls->background = c.background;
        RenderFrame f = Build();
        // The number belongs to this frame's texture list, so it is asked for again after each
        // build.
        const int walls_id = f.TextureId("walls");
        uint32_t vertices = 0;
        // Quads are counted over all batches, since the overlay and the image need not share one.
        // Two quads of two triangles are 12 vertices.
        for (const UiBatch& u : f.ui)
            if (u.texture == walls_id) vertices += u.vertex_count;
        EXPECT_EQ(vertices, c.overlay_drawn ? 12u : 0u) << c.what << ": the overlay's and the image's quads";
    }
    Texture::Remove("walls");
}

TEST_F(FrameBuildTest, ParticlesBurstStreamAndStop) {
    GameObject* g = Engine::CreateObject("Konfeti");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->burst_count = 12;
    // With no steady emission the burst is the only source, which makes the count exact.
    ps->emission_rate = 0;
    ps->lifetime = 0.5f;
    ps->duration = 0.2f;
    // A step before Play shows that the system does not start by itself here.
    Engine::Step(0.02f);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    // The burst comes out inside Play, before any step has run.
    EXPECT_EQ(ps->Particles().size(), 12u);
    EXPECT_TRUE(ps->IsPlaying());
    RenderFrame f = Build();
    ASSERT_EQ(f.passes[0].dynamic.size(), 1u);
    // A particle is drawn as one quad, two triangles of three vertices.
    EXPECT_EQ(f.passes[0].dynamic[0].vertex_count, 12u * 6u);
    for (int i = 0; i < 40; ++i) Engine::Step(0.02f);   // 0.8 s: every particle (at most 0.6 s) has died
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->Particles().empty());

    ps->burst_count = 0;
    ps->emission_rate = 50;
    // Looping keeps the emission going past the duration of 0.2 s set above, which this run just
    // reaches.
    ps->loop = true;
    ps->Play();
    for (int i = 0; i < 10; ++i) Engine::Step(0.02f);   // 0.2 s at 50 per second
    // 50 per second for 0.2 s gives 10; one more or less is allowed for rounding of the time
    // steps.
    EXPECT_NEAR(static_cast<float>(ps->Particles().size()), 10.0f, 1.0f);
    ps->Stop();
    // A stopped system counts as playing until its last particle has died, so code that waits for
    // the end of an effect can ask IsPlaying.
    EXPECT_TRUE(ps->IsPlaying()) << "live particles finish after Stop";
    size_t before = ps->Particles().size();
    Engine::Step(0.02f);
    EXPECT_LE(ps->Particles().size(), before) << "no new particles after Stop";
}

TEST_F(FrameBuildTest, LinesParticlesAndBlobShadowsShareOneDrawCall) {
    GameObject* l = Engine::CreateObject("Line");
    auto* line = l->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    GameObject* g = Engine::CreateObject("Sparks");
    // Emit makes particles at once, without a call to Play.
    g->AddComponent<ParticleSystem>()->Emit(5);
    RenderFrame f = Build();
    ASSERT_EQ(f.passes[0].dynamic.size(), 1u);
    // Three points make two line segments, and each segment and each particle is one quad: (2 + 5)
    // * 6 = 42 vertices.
    EXPECT_EQ(f.passes[0].dynamic[0].vertex_count, (2u + 5u) * 6u);
}

TEST_F(FrameBuildTest, UiImagesFillPressedButtonsAndOverlays) {
    GameObject* canvas = Engine::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = Engine::CreateObject("Bar", &canvas->transform);
    auto* img = bar->AddComponent<Image>();
    img->size = {400, 100};
    img->fill_amount = 0.25f;
    Renderer renderer(&null_backend);
    // The same frame is built into again and again below. BuildFrame has to empty it first, or the
    // later counts would add up.
    RenderFrame f;
    renderer.BuildFrame(f);
    ASSERT_EQ(f.ui.size(), 1u);
    ASSERT_EQ(f.ui[0].vertex_count, 6u);
    // Measures the drawn width from the vertices, so it shows what reaches the screen and not what
    // the image's rectangle says.
    auto width_of = [&](const RenderFrame& fr, const UiBatch& b) {
        float lo = 1e9f, hi = -1e9f;
        for (uint32_t i = b.first_vertex; i < b.first_vertex + b.vertex_count; ++i) {
            lo = std::min(lo, fr.vertices[i].x);
            hi = std::max(hi, fr.vertices[i].x);
        }
        return hi - lo;
    };
    ScreenRect r = img->Rect();
    // A quarter fill draws one narrower quad: the rectangle stays whole and only the vertices move
    // in.
    EXPECT_NEAR(width_of(f, f.ui[0]), r.width * 0.25f, 0.01f);

    // The fill goes back to whole so that only the held button can change the width.
    img->fill_amount = 1;
    auto* button = bar->AddComponent<Button>();
    button->PointerDown();
    renderer.BuildFrame(f);
    EXPECT_LT(width_of(f, f.ui[0]), r.width * 0.99f) << "a held button shows pressed";
    button->PointerUp(false);
    renderer.BuildFrame(f);
    EXPECT_NEAR(width_of(f, f.ui[0]), r.width, 0.01f);

    // A full-screen fade draws under the UI in the same atlas run.
    GameObject* fade = Engine::CreateObject("Fade");
    fade->AddComponent<ScreenOverlay>()->color = {0, 0, 0, 0.5f};
    renderer.BuildFrame(f);
    ASSERT_EQ(f.ui.size(), 1u);
    // Six vertices for the fade and six for the bar, in one batch.
    EXPECT_EQ(f.ui[0].vertex_count, 12u);
    // The fade comes first in the batch, so this vertex belongs to its quad and lies on the right
    // edge of the screen.
    EXPECT_NEAR(f.vertices[f.ui[0].first_vertex + 2].x, static_cast<float>(Screen::width), 0.01f);
}

TEST_F(FrameBuildTest, MasksCutWhatIsBelowThemWithTheirTextureCoordinates) {
    GameObject* canvas = Engine::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* window = Engine::CreateObject("Window", &canvas->transform);
    auto* mask = window->AddComponent<Mask>();
    // With anchor and pivot both at the corner, offsets run from corner to corner. The images
    // inside are set the same way, so their offset is their shift against the mask.
    mask->anchor = mask->pivot = {0, 0};
    mask->size = {300, 200};
    // A texture of its own, outside the sprite atlas, so the whole image runs from 0 to 1 in u.
    Texture::Create("strip", 8, 8);
    GameObject* strip = Engine::CreateObject("Strip", &window->transform);
    auto* img = strip->AddComponent<Image>();
    img->sprite = "strip";
    img->anchor = img->pivot = {0, 0};
    img->size = {300, 200};
    GameObject* outside = Engine::CreateObject("Outside", &window->transform);
    auto* gone = outside->AddComponent<Image>();
    gone->anchor = gone->pivot = {0, 0};
    // The mask is 300 wide, so an image starting at 400 lies wholly outside.
    gone->offset = {400, 0};
    gone->size = {100, 100};

    struct Case {
        float offset_x;
        float visible_share;   // of the strip's width
        float u_min, u_max;
    };
    // The strip is as wide as the mask. Moved 150 right, its right half is cut and u stops at 0.5;
    // moved 75 left, its first quarter is cut and u starts at 0.25.
    const Case cases[] = {{0, 1, 0, 1}, {150, 0.5f, 0, 0.5f}, {-75, 0.75f, 0.25f, 1}};
    const ScreenRect window_rect = mask->Rect();
    for (const Case& c : cases) {
        img->offset = {c.offset_x, 0};
        RenderFrame f = Build();
        ASSERT_EQ(f.ui.size(), 1u) << "the image wholly outside the mask draws nothing";
        ASSERT_EQ(f.ui[0].vertex_count, 6u);
        float lo = 1e9f, hi = -1e9f, u_lo = 1e9f, u_hi = -1e9f;
        // The cut is made in the vertices, so both positions and texture coordinates have to move
        // together; cutting positions alone would squeeze the picture.
        for (uint32_t i = f.ui[0].first_vertex; i < f.ui[0].first_vertex + 6; ++i) {
            lo = std::min(lo, f.vertices[i].x);
            hi = std::max(hi, f.vertices[i].x);
            u_lo = std::min(u_lo, f.vertices[i].u);
            u_hi = std::max(u_hi, f.vertices[i].u);
            EXPECT_GE(f.vertices[i].y, window_rect.y - 0.01f);
            EXPECT_LE(f.vertices[i].y, window_rect.y + window_rect.height + 0.01f);
        }
        EXPECT_GE(lo, window_rect.x - 0.01f) << c.offset_x;
        EXPECT_LE(hi, window_rect.x + window_rect.width + 0.01f) << c.offset_x;
        EXPECT_NEAR(hi - lo, window_rect.width * c.visible_share, 0.05f) << c.offset_x;
        EXPECT_NEAR(u_lo, c.u_min, 1e-3f) << c.offset_x;
        EXPECT_NEAR(u_hi, c.u_max, 1e-3f) << c.offset_x;
    }
    // Without the mask both draw whole.
    mask->SetEnabled(false);
    RenderFrame f = Build();
    // Summed over the batches, because the two images use different textures and need not share
    // one.
    uint32_t vertices = 0;
    for (const UiBatch& b : f.ui) vertices += b.vertex_count;
    EXPECT_EQ(vertices, 12u);
    Texture::Remove("strip");
}

TEST_F(FrameBuildTest, LabelsBakeTheirFontAtTheDrawnPixelSize) {
    GameObject* canvas = Engine::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = Engine::CreateObject("Moves", &canvas->transform);
    auto* label = g->AddComponent<Label>();
    label->text = "12";
    label->font_size = 100;
    label->size = {400, 200};
    RenderFrame f = Build();
    ASSERT_EQ(f.ui.size(), 1u);
    EXPECT_EQ(f.ui[0].vertex_count, 12u) << "two glyphs";
    // Font sizes are in canvas units and the scale turns them into pixels. At a scale of 0.5 the
    // label would be baked at 50 and its texture named "_font_50".
    int px = static_cast<int>(std::lround(100 * Canvas::Scale()));
    ASSERT_GE(f.ui[0].glyphs[0], 0);
    EXPECT_EQ(f.textures[static_cast<size_t>(f.ui[0].glyphs[0])], "_font_" + std::to_string(px));
    // Slot 0 is the batch's own texture and slot 1 the first entry of glyphs, so every vertex of
    // the text must carry 1.
    for (uint32_t v = 0; v < f.ui[0].vertex_count; ++v) EXPECT_EQ(f.vertices[f.ui[0].first_vertex + v].texture_slot, 1.0f);
    label->outline = true;
    f = Build();
    // Two glyphs are 12 vertices, drawn nine times: 108.
    EXPECT_EQ(f.ui[0].vertex_count, 12u * 9u) << "eight outline copies and the text";
}

// Text in up to three sizes and the atlas images between it share one
// batch, each vertex naming the texture it samples; a fourth size starts
// the next batch.
TEST_F(FrameBuildTest, TextOfSeveralSizesAndImagesDrawInOneBatch) {
    GameObject* canvas = Engine::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Three different sizes, then one that repeats and must take no new slot, then the fourth size
    // that no longer fits.
    const int sizes[] = {30, 42, 28, 28, 64};
    for (int i = 0; i < 5; ++i) {
        GameObject* text = Engine::CreateObject("Text" + std::to_string(i), &canvas->transform);
        auto* label = text->AddComponent<Label>();
        label->text = "7";
        label->font_size = static_cast<float>(sizes[i]);
        label->size = {300, 100};
        // Pictures stand between the texts, so a batch has to hold both kinds of texture at once
        // to keep the drawing order.
        GameObject* picture = Engine::CreateObject("Image" + std::to_string(i), &canvas->transform);
        picture->AddComponent<Image>()->size = {50, 50};
    }
    RenderFrame f = Build();
    ASSERT_EQ(f.ui.size(), 2u) << "three font sizes fit one batch, the fourth begins another";
    const UiBatch& first = f.ui[0];
    EXPECT_EQ(f.textures[static_cast<size_t>(first.texture)], Sprites::ATLAS);
    int used = 0;
    // An unused slot holds a negative number.
    for (int s = 0; s < UI_GLYPH_SLOTS; ++s) used += first.glyphs[s] >= 0;
    EXPECT_EQ(used, 3);
    int image_vertices = 0, text_vertices = 0;
    for (uint32_t v = 0; v < first.vertex_count; ++v) {
        // Slot 0 samples the sprite atlas, and slots from 1 up sample the glyph textures, so the
        // highest value allowed is the slot count itself.
        float slot = f.vertices[first.first_vertex + v].texture_slot;
        (slot == 0 ? image_vertices : text_vertices)++;
        EXPECT_LE(slot, static_cast<float>(UI_GLYPH_SLOTS));
    }
    EXPECT_GT(image_vertices, 0);
    EXPECT_GT(text_vertices, 0);
    EXPECT_EQ(f.DrawCalls(), 2) << "the camera sees no meshes: the two UI batches";
}

}  // namespace

namespace {

// One renderer builds frame after frame, as the game does: what it keeps
// from the last frame (sorted batches, checked world matrices) never hides a
// change made in between.
TEST_F(FrameBuildTest, ChangesBetweenFramesShowInTheNextFrame) {
    GameObject* parent = Engine::CreateObject("Parent");
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) {
        MeshRenderer* r = AddBox("Box" + std::to_string(i), {static_cast<float>(i) - 2.5f, 0, 0}, {0.2f, 0.4f, 0.6f});
        // The parent is still at the origin, so the boxes stay where they were put.
        r->transform()->SetParent(&parent->transform, false);
        boxes.push_back(r);
    }
    // The camera goes with the boxes, so they stay in sight.
    camera_object->transform.SetParent(&parent->transform, false);
    Renderer renderer(&null_backend);
    RenderFrame f;
    // Reads the x a box was drawn at, element 12 of its matrix. The match is exact, so a stale
    // matrix is not found and gives -1000, a place no box comes near.
    auto model_x_of = [&](const MeshRenderer* r) {
        // Instances keep their renderers' order within a batch; find this one by its position.
        float expected = r->DrawMatrix().m[12];
        for (const InstanceData& d : f.instances)
            if (d.model[12] == expected) return d.model[12];
        return -1000.0f;
    };
    renderer.BuildFrame(f);
    ASSERT_EQ(f.passes[0].opaque.size(), 1u);

    struct Step {
        const char* what;
        std::function<void()> change;
        size_t batches;
    };
    // The steps build on each other: the checker texture is still set when the shape changes,
    // which makes three batches, and the last step takes both back.
    const Step steps[] = {
        {"nothing", [] {}, 1},
        {"one texture", [&] { boxes[3]->texture = "checker"; }, 2},
        {"one shape", [&] { boxes[0]->shape = "cylinder"; }, 3},
        {"back again", [&] { boxes[3]->texture.clear(); boxes[0]->shape = "box"; }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        // The boxes' own transforms are not touched, so a renderer that looked only at those would
        // draw them 10 behind.
        parent->transform.local_position.x += 10;   // and the parent moves every frame
        renderer.BuildFrame(f);
        EXPECT_EQ(f.passes[0].opaque.size(), step.batches) << step.what;
        EXPECT_EQ(InstancesIn(f.passes[0].opaque), 6) << step.what;
        for (MeshRenderer* r : boxes) {
            Mat4 fresh = r->transform()->LocalToWorld();
            // The parent is neither turned nor scaled, so the world position is the plain sum of
            // the two.
            EXPECT_FLOAT_EQ(fresh.m[12], parent->transform.local_position.x + r->transform()->local_position.x) << step.what;
            EXPECT_EQ(model_x_of(r), fresh.m[12]) << step.what;
        }
    }
}

}  // namespace

namespace {

// Unlit and shadow-receiving are the instance's own: renderers of one mesh
// that differ only there draw in one batch, each instance with its flags.
TEST_F(FrameBuildTest, LitAndUnlitRenderersOfOneMeshShareABatch) {
    MeshRenderer* lit = AddBox("Lit", {0, 0, 0}, {1, 0, 0});
    MeshRenderer* unlit = AddBox("Unlit", {2, 0, 0}, {0, 1, 0});
    unlit->unlit = true;
    MeshRenderer* unshaded = AddBox("NoShadowOnIt", {4, 0, 0}, {0, 0, 1});
    unshaded->receive_shadows = false;
    RenderFrame f = Build();
    ASSERT_EQ(f.passes[0].opaque.size(), 1u);
    const MeshBatch& b = f.passes[0].opaque[0];
    ASSERT_EQ(b.instance_count, 3u);
    struct Expect {
        const MeshRenderer* r;
        float unlit, receives;
    };
    // The first flag is 1 for unlit and the second is 1 for receiving shadows, so only the lit
    // renderer and the unlit one expect a 1 in the second.
    for (const Expect& e : {Expect{lit, 0, 1}, Expect{unlit, 1, 1}, Expect{unshaded, 0, 0}}) {
        bool found = false;
        for (uint32_t i = b.first_instance; i < b.first_instance + b.instance_count; ++i) {
            const InstanceData& d = f.instances[i];
            // The boxes stand at x = 0, 2 and 4, so x names the instance and the order within the
            // batch does not matter.
            if (d.model[12] != e.r->DrawMatrix().m[12]) continue;
            found = true;
            EXPECT_EQ(d.material[0], e.unlit) << e.r->game_object->name;
            EXPECT_EQ(d.material[1], e.receives) << e.r->game_object->name;
        }
        // Without this a missing instance would skip the checks above and the test would pass.
        EXPECT_TRUE(found) << e.r->game_object->name;
    }
}

// The camera (at (0, 10, -10), looking down at the origin) draws what is in
// sight; the shadow map's depth pass draws the casters in the light's box
// around the origin whose shadows can fall in sight, in sight or not: the
// default light shines down towards +x and +z.
TEST_F(FrameBuildTest, WhatNoCameraSeesIsLeftOutButStillCastsWhereTheLightReaches) {
    struct Case {
        const char* name;
        Vec3 at;
        bool casts;
        bool drawn, in_depth_pass;
    };
    // The overhead boxes are above and behind the camera, but the light carries a shadow from
    // there down and forward into the view. Of the two only the one that casts is kept, and only
    // in the depth pass.
    const Case cases[] = {
        {"InSight", {0, 0, 0}, true, true, true},
        {"BehindTheCameraShadowBehindToo", {0, 0, -16}, true, false, false},
        {"OverheadBehindShadowFallingIntoSight", {-7, 20, -7}, true, false, true},
        {"OverheadBehindNotCasting", {-6, 20, -7}, false, false, false},
        {"FarAway", {200, 0, 200}, true, false, false},
    };
    for (const Case& c : cases) AddBox(c.name, c.at, {0.5f, 0.5f, 0.5f})->cast_shadows = c.casts;
    RenderFrame f = Build();
    const CameraPass& p = f.passes[0];
    ASSERT_TRUE(p.shadow.enabled);
    // Boxes are told apart by their place. Exact comparison works because they have no parent and
    // are not turned, so the matrix holds the very numbers given.
    auto holds = [&](const std::vector<MeshBatch>& list, Vec3 at) {
        for (const MeshBatch& b : list)
            for (uint32_t i = b.first_instance; i < b.first_instance + b.instance_count; ++i)
                if (Vec3{f.instances[i].model[12], f.instances[i].model[13], f.instances[i].model[14]} == at) return true;
        return false;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds(p.opaque, c.at), c.drawn) << c.name;
        EXPECT_EQ(holds(p.shadow_casters, c.at), c.in_depth_pass) << c.name;
    }
    // Counts what the camera draws and not the depth pass, which holds two boxes here.
    EXPECT_EQ(f.Instances(), 1);
}

// A merged field of 120 x 120 m under the camera: only runs of its regions
// in sight are drawn, no more of them than the renderer allows, and no
// region in sight is left out; out of sight, nothing of it is drawn.
TEST_F(FrameBuildTest, ALargeMergedMeshDrawsOnlyItsRegionsInSight) {
    Mesh square;
    square.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    square.normals.assign(4, Vec3::Up());
    square.uvs.assign(4, Vec2{});
    square.indices = {0, 2, 1, 0, 3, 2};
    auto piece = std::make_shared<const Mesh>(square);
    std::vector<CombineInstance> pieces;
    // 120 by 120 squares from -60 to 60 in x and z, each an instance of the same one-metre piece.
    for (int z = -60; z < 60; ++z)
        for (int x = -60; x < 60; ++x) pieces.push_back({piece, 0, Mat4::TRS({static_cast<float>(x), 0, static_cast<float>(z)}, Quat{}, Vec3::One())});
    // Combine merges everything into sub-mesh 0, and a single group holding it is enough for
    // Regroup to cut it into regions.
    CombinedMesh::Regrouping one_group{{0}, {}, {}, 1};
    auto field = std::make_shared<const Mesh>(CombinedMesh::Regroup(CombinedMesh::Combine(pieces, true), one_group));
    // Makes sure the field really is cut up; with few regions the checks below would say little.
    ASSERT_GT(field->regions.size(), 100u);
    // The shape "mesh" stands for a mesh handed over directly, which SetMesh does next.
    MeshRenderer* r = AddBox("Field", {0, 0, 0}, {0.5f, 0.8f, 0.5f}, 0, "mesh");
    r->SetMesh(field);

    struct View {
        const char* what;
        Vec3 camera_at;
        bool sees_field;
    };
    for (const View& v : {View{"over the field", {0, 10, -10}, true}, View{"over the field's corner", {50, 10, 45}, true},
                          View{"far from it", {0, 10, -400}, false}}) {
        camera_object->transform.local_position = v.camera_at;
        RenderFrame f = Build();
        const CameraPass& p = f.passes[0];
        // The depth pass holds at least the regions in sight in the light's
        // box (shadows of a flat field fall on itself).
        const Frustum seen(p.view_proj), lit(p.shadow.view_proj);
        // Each pass has its own least set of regions that must be drawn, judged by frustums made
        // from the frame's own matrices. Drawing more than that set is allowed.
        struct Pass {
            const char* what;
            const std::vector<MeshBatch>* list;
            std::function<bool(const Bounds&)> must_draw;
        };
        for (const Pass& pass : {Pass{"camera", &p.opaque, [&](const Bounds& b) { return seen.Intersects(b); }},
                                 Pass{"shadow map", &p.shadow_casters, [&](const Bounds& b) { return seen.Intersects(b) && lit.Intersects(b); }}}) {
            std::vector<SubMesh> drawn;
            uint32_t indices = 0;
            // Gathers the index ranges drawn from the field; a batch here may cover a run of
            // several regions and not a whole sub-mesh.
            for (const MeshBatch& b : *pass.list)
                if (b.mesh == field) {
                    drawn.push_back(IndicesOf(b));
                    indices += IndicesOf(b).index_count;
                }
            SCOPED_TRACE(std::string(v.what) + ", " + pass.what);
            EXPECT_LE(drawn.size(), Renderer::MAX_REGION_RUNS);
            EXPECT_LT(indices, field->indices.size()) << "not the whole field";
            int in_sight = 0;
            // A region counts as drawn only when one run holds it whole. Say a run covers indices
            // 600 to 1200: a region from 600 to 984 passes, one from 1100 to 1484 does not.
            for (const MeshRegion& region : field->regions) {
                if (!pass.must_draw(region.bounds)) continue;
                ++in_sight;
                bool covered = false;
                for (const SubMesh& d : drawn)
                    covered = covered || (region.first_index >= d.first_index && region.first_index + region.index_count <= d.first_index + d.index_count);
                EXPECT_TRUE(covered) << "a region in sight at " << region.bounds.min.x << ", " << region.bounds.min.z;
            }
            // Confirms that the view is what its name says; otherwise a view that sees nothing
            // would pass the coverage loop without checking anything.
            EXPECT_EQ(in_sight > 0, v.sees_field);
            // With no region in sight nothing may be drawn in either pass, so a distant field
            // costs no draw at all.
            EXPECT_EQ(!drawn.empty(), v.sees_field);
        }
    }
}

}  // namespace
