// Draws scenes on an offscreen GL context (SDL's offscreen video driver on
// Mesa) and checks the picture where the camera projects the objects.
// Without a GL context these tests fail: CI installs Mesa for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shaders.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

// Channels run from 0 to 1, as At makes them from bytes. Alpha is dropped, since the checks
// compare only visible colour.
struct Rgb {
    float r, g, b;
};

// Holds what ReadPixels returned: four bytes a pixel, rows stored from the top down. The checks
// think in screen points with the origin at the bottom, so At is the one place that flips y.
class Picture {
public:
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Screen point, origin bottom-left.
    Rgb At(float x, float y) const {
        // Fractions are cut off and points outside the picture read the nearest edge pixel, so an
        // off-screen point gives a colour instead of an error. In a picture 720 high, y = 3 reads
        // row 716. The picture must not be empty, or the clamp has no valid range.
        int px = std::clamp(static_cast<int>(x), 0, width - 1);
        int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

// The pixel is the albedo lit by some amount: least-squares brightness k,
// then the remaining difference relative to the pixel.
bool LooksLike(Rgb pixel, Color albedo, std::string* why) {
    // The k that brings k * albedo closest to the pixel is dot(albedo, pixel) / dot(albedo,
    // albedo). Albedo (0.9, 0.1, 0.1) and pixel (0.45, 0.05, 0.05) give 0.415 / 0.83 = 0.5 with
    // nothing left over: the same colour at half brightness.
    float dot_ap = albedo.r * pixel.r + albedo.g * pixel.g + albedo.b * pixel.b;
    float dot_aa = albedo.r * albedo.r + albedo.g * albedo.g + albedo.b * albedo.b;
    // The floor keeps a black albedo from dividing by zero. Its k is then 0, so a black albedo
    // can't pass the test below.
    float k = dot_ap / std::max(dot_aa, 1e-6f);
    float dr = pixel.r - k * albedo.r, dg = pixel.g - k * albedo.g, db = pixel.b - k * albedo.b;
    float len = std::sqrt(pixel.r * pixel.r + pixel.g * pixel.g + pixel.b * pixel.b);
    // Dividing by the pixel's length judges hue alike in dim and bright places. A blue pixel (0.1,
    // 0.2, 0.95) against the red albedo above leaves a residual near 0.97.
    float residual = std::sqrt(dr * dr + dg * dg + db * db) / std::max(len, 1e-3f);
    // Both tests are needed: a black pixel has residual 0 against any albedo, and only the lower
    // bound on k turns it away.
    bool ok = k > 0.35f && k < 1.5f && residual < 0.13f;
    // The reason is written only on failure and the string is otherwise left as it was, so one
    // string can serve several checks in a row.
    if (!ok && why) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "pixel (%.2f %.2f %.2f) vs albedo (%.2f %.2f %.2f): brightness %.2f residual %.2f", pixel.r, pixel.g,
                      pixel.b, albedo.r, albedo.g, albedo.b, k, residual);
        *why = buf;
    }
    return ok;
}

// Fraction of the pixels of a rectangle within a distance of a colour.
float Coverage(const Picture& pic, ScreenRect r, Color c, float tolerance) {
    // Samples every second pixel in both directions, about a quarter of the rectangle, which is
    // enough for a fraction. The right and top edges are left out.
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2) {
            Rgb p = pic.At(static_cast<float>(x), static_cast<float>(y));
            // The distance is the sum of the three channel differences, so a tolerance of 0.25 may
            // be spent on one channel or spread over all three. Unlike LooksLike, brightness
            // counts here.
            float d = std::fabs(p.r - c.r) + std::fabs(p.g - c.g) + std::fabs(p.b - c.b);
            hits += d < tolerance ? 1 : 0;
            ++total;
        }
    // A rectangle without samples counts as uncovered: checks for a minimum then fail, while
    // checks for a maximum pass.
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// The local point is the middle of the top face of a box one unit on a side. The result is in
// world space, so callers can add world offsets before projecting it.
Vec3 TopCentre(const MeshRenderer* r) { return r->DrawMatrix().MultiplyPoint({0, 0.5f, 0}); }

// The screen rectangle of a renderer's unit box, and its nearest depth.
ScreenRect ScreenBounds(const MeshRenderer* r, const Camera* cam, float& nearest) {
    // Start beyond any real screen value so that the first corner replaces all of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    nearest = 1e9f;
    Mat4 m = r->DrawMatrix();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sides: i = 5, binary 101, is the corner (0.5, -0.5,
        // 0.5). Eight values give the eight corners.
        Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        Vec3 s = cam->WorldToScreenPoint(m.MultiplyPoint(corner));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
        nearest = std::min(nearest, s.z);
    }
    // This upright rectangle encloses the projected box and is usually larger than its outline, so
    // a point inside it may still miss the box itself.
    return {x0, y0, x1 - x0, y1 - y0};
}

// One window and one back end serve the whole suite, while each test builds its own scene. SetUp
// ties the screen size to the window and TearDown clears the engine, so what a test puts anywhere
// else it must remove itself.
class GlPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a value that is already set, so the environment can still choose
        // another video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        // The suite owns the released pointer from here on and deletes it in TearDownTestSuite. If
        // opening fails, both pointers stay null and SetUp reports it for each test.
        window = Window::Open(o, &error).release();
        ASSERT_NE(window, nullptr) << "no GL context (install libgl1-mesa-dri and libegl-mesa0): " << error;
        backend = GlRenderBackend::Create(window->IsGles(), &error).release();
        ASSERT_NE(backend, nullptr) << error;
    }
    static void TearDownTestSuite() {
        // The back end goes first, while the window that holds its context still exists.
        delete backend;
        delete window;
        backend = nullptr;
        window = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no GL context";
        ASSERT_NE(backend, nullptr);
        // A test may have opened a second window with its own context, so the shared one is made
        // current again before each test.
        window->MakeCurrent();
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        // Projected points are used directly as pixel positions in the picture, so Screen must
        // have the size of the drawable.
        Screen::width = w;
        Screen::height = h;
    }
    void TearDown() override {
        Engine::Reset();
        Screen::width = Screen::REFERENCE_WIDTH;
        Screen::height = Screen::REFERENCE_HEIGHT;
    }
    // Draws the scene as it stands without stepping the engine, so callers step first. Each call
    // makes a new Renderer over the shared back end. The PNG is written before the caller's
    // checks, so a failed check leaves its picture behind to look at.
    Picture Draw(const std::string& png) {
        Renderer renderer(backend);
        renderer.Render();
        Picture pic;
        // EXPECT rather than ASSERT, because gtest's fatal asserts can't be used in a function
        // that returns a value.
        EXPECT_TRUE(backend->ReadPixels(pic.rgba, pic.width, pic.height));
        std::string error;
        EXPECT_TRUE(Screenshot::WritePng(png, pic.rgba, pic.width, pic.height, &error)) << error;
        EXPECT_EQ(backend->last_draw_calls, renderer.LastStats().draw_calls) << "GL and the frame's count differ";
        return pic;
    }
    // Null when the object is missing or has no MeshRenderer; a caller that isn't sure of the path
    // has to check.
    static MeshRenderer* RendererOf(const std::string& path) {
        GameObject* g = Engine::Find(path);
        return g ? g->GetComponent<MeshRenderer>() : nullptr;
    }
    static inline Window* window = nullptr;
    static inline GlRenderBackend* backend = nullptr;
};

TEST_F(GlPictureTest, ShadersCompileForDesktopAndPhone) {
    std::string error;
    EXPECT_TRUE(GlRenderBackend::CompileShaders(window->IsGles(), &error)) << error;
    // The phone variant: on a GLES 3.0 context when one can be made, else on
    // the desktop context through its ES 3 compatibility.
    WindowOptions o;
    o.hidden = true;
    o.prefer_gles = true;
    auto es = Window::Open(o, &error);
    // Preferring GLES is only a wish: the window may come back with a desktop context, so IsGles
    // decides below how far the test goes.
    ASSERT_NE(es, nullptr) << error;
    std::printf("phone variant compiled on %s%s\n", es->GlRendererName().c_str(), es->IsGles() ? "" : " (ES 3 compatibility)");
    if (es->IsGles()) {
        EXPECT_TRUE(GlRenderBackend::CompileShaders(true, &error)) << error;
    } else {
        EXPECT_TRUE(GlRenderBackend::CompileShaders(true, &error)) << "GLES sources on " << es->GlRendererName() << ": " << error;
    }
    if (es->IsGles()) {
        // And it draws: a lit, shadowed box through the whole ES back end.
        auto es_backend = GlRenderBackend::Create(true, &error);
        ASSERT_NE(es_backend, nullptr) << error;
        int w = 0, h = 0;
        es->DrawableSize(w, h);
        Screen::width = w;
        Screen::height = h;
        GameObject* cam = Engine::CreateObject("Main");
        cam->transform.local_position = {0, 4, -8};
        cam->transform.LookAt({0, 0, 0});
        cam->AddComponent<Camera>();
        GameObject* b = Engine::CreateObject("Box");
        auto* r = b->AddComponent<MeshRenderer>();
        r->size = {3, 3, 3};
        r->color = {0.9f, 0.1f, 0.1f, 1};
        Engine::Step(0.02f);
        Renderer renderer(es_backend.get());
        renderer.Render();
        Picture pic;
        ASSERT_TRUE(es_backend->ReadPixels(pic.rgba, pic.width, pic.height));
        // The box is 3 high and centred on the origin, so y = 1.5 is the middle of its top face,
        // which the camera above sees.
        Vec3 s = cam->GetComponent<Camera>()->WorldToScreenPoint({0, 1.5f, 0});
        std::string why;
        EXPECT_TRUE(LooksLike(pic.At(s.x, s.y), r->color, &why)) << "GLES picture: " << why;
        EXPECT_EQ(es_backend->last_draw_calls, renderer.LastStats().draw_calls);
        // Released before the window below, whose context it was created on.
        es_backend.reset();
    }
    es.reset();
    // Leaves the shared context current for TearDown and what follows.
    window->MakeCurrent();
}

TEST_F(GlPictureTest, TilesBoxesAndLabelAppearWhereTheCameraProjectsThem) {
    Resources::SetRoot(SLIDEHAUL_TEST_DATA_DIR);
    Camera::RegisterType();
    MeshRenderer::RegisterType();
    Light::RegisterType();
    RegisterUiTypes();
    ContentLoader loader;
    Engine::SetSceneSource(&loader);
    ASSERT_TRUE(loader.LoadSceneByPath("Scenes/TilesAndLabel")) << (loader.Errors().empty() ? "" : loader.Errors().front());
    Engine::Step(1.0f / 60.0f);
    Picture pic = Draw("render_tiles_and_label.png");
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);

    struct Case {
        const char* object;
        Vec3 offset;   // from the top centre, to stay clear of what stands on it
    };
    // The offsets are in world units along z: Tile_M is sampled 0.75 in front of its centre, while
    // the two boxes have nothing on top and are sampled in the middle.
    const Case cases[] = {{"Board/Tile_M", {0, 0, -0.75f}}, {"Board/Tile_L", {0.0f, 0, -0.85f}}, {"Board/Tile_R", {0.0f, 0, -0.85f}},
                          {"Board/RedBox", {}},            {"Board/BlueBox", {}}};
    for (const Case& c : cases) {
        MeshRenderer* r = RendererOf(c.object);
        ASSERT_NE(r, nullptr) << c.object;
        Vec3 s = cam->WorldToScreenPoint(TopCentre(r) + c.offset);
        // A point behind the camera has no meaningful place in the picture, so the pixel is read
        // only once the depth is positive.
        ASSERT_GT(s.z, 0) << c.object;
        std::string why;
        EXPECT_TRUE(LooksLike(pic.At(s.x, s.y), r->color, &why)) << c.object << " at " << s.x << "," << s.y << ": " << why;
    }
    // Layer 5 is outside the camera's culling mask: the middle tile shows where it stands.
    Vec3 hidden = cam->WorldToScreenPoint(TopCentre(RendererOf("Board/Tile_M")));
    std::string why;
    // The two checks work together: the first rules out the hidden object's colour, the second
    // shows that the tile was drawn there and not just something else.
    EXPECT_FALSE(LooksLike(pic.At(hidden.x, hidden.y), RendererOf("Board/Hidden")->color, &why)) << "culled object was drawn";
    EXPECT_TRUE(LooksLike(pic.At(hidden.x, hidden.y), RendererOf("Board/Tile_M")->color, &why)) << why;

    // The label's dark text covers part of its yellow banner, and only there.
    auto* title = Engine::Find("Canvas/Banner/Title")->GetComponent<Label>();
    ScreenRect tr = title->Rect();
    EXPECT_GT(Coverage(pic, tr, title->color, 0.25f), 0.05f) << "no text drawn in the label's rectangle";
    EXPECT_GT(Coverage(pic, tr, {1.0f, 0.82f, 0.12f, 1}, 0.2f), 0.3f) << "banner not drawn behind the label";
    // The strip starts a full label height lower and is half as tall. For a label at y = 100 with
    // height 40 it covers 60 to 80, leaving a gap of 20 below the label.
    ScreenRect below{tr.x, tr.y - tr.height, tr.width, tr.height * 0.5f};
    EXPECT_LT(Coverage(pic, below, title->color, 0.25f), 0.01f) << "text outside its label";

    // The sky fills the corners.
    std::string sky_why;
    EXPECT_TRUE(LooksLike(pic.At(3, 3), cam->background, &sky_why)) << sky_why;
}

TEST_F(GlPictureTest, RenderTargetFogAndOverlayShowInThePicture) {
    // Each camera looks at the ground point straight ahead of its own x, so the two cameras see
    // their boxes from the same angle, 50 units apart.
    auto make_camera = [](const char* name, Vec3 at, int mask) {
        GameObject* g = Engine::CreateObject(name);
        g->transform.local_position = at;
        g->transform.LookAt({at.x, 0, 0});
        auto* c = g->AddComponent<Camera>();
        c->culling_mask = mask;
        return c;
    };
    Camera* main = make_camera("Main", {0, 4, -8}, 1);
    main->game_object->tag = "MainCamera";
    // Bit 3 selects layer 3, where the blue box is; the main camera's mask of 1 selects layer 0
    // only.
    Camera* rt = make_camera("Map", {50, 4, -8}, 1 << 3);
    rt->target_texture = "map_view";
    rt->background = {0.1f, 0.9f, 0.1f, 1};
    // The camera and the image both refer to the target by this name, so it has to exist before
    // the first picture is drawn.
    Texture::CreateRenderTarget("map_view", 128, 128);
    auto box = [](const char* name, Vec3 at, Color c, int layer) {
        GameObject* g = Engine::CreateObject(name);
        g->layer = layer;
        g->transform.local_position = at;
        auto* r = g->AddComponent<MeshRenderer>();
        r->size = {2, 2, 2};
        r->color = c;
        r->cast_shadows = false;
        return r;
    };
    MeshRenderer* red = box("Red", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0);
    box("Blue", {50, 0, 0}, {0.1f, 0.2f, 0.95f, 1}, 3);
    GameObject* canvas = Engine::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* mini = Engine::CreateObject("Minimap", &canvas->transform);
    auto* img = mini->AddComponent<Image>();
    img->sprite = "map_view";
    img->anchor = img->pivot = {0, 1};
    img->size = {400, 400};
    Engine::Step(0.02f);

    Picture pic = Draw("render_target_and_fog.png");
    Vec3 rs = main->WorldToScreenPoint(red->transform()->Position());
    std::string why;
    EXPECT_TRUE(LooksLike(pic.At(rs.x, rs.y), red->color, &why)) << why;
    // The minimap shows the other camera's view: its background at a corner, the blue box in the middle.
    ScreenRect m = img->Rect();
    EXPECT_TRUE(LooksLike(pic.At(m.x + 4, m.y + 4), rt->background, &why)) << "render target background: " << why;
    EXPECT_TRUE(LooksLike(pic.At(m.x + m.width * 0.5f, m.y + m.height * 0.5f), {0.1f, 0.2f, 0.95f, 1}, &why)) << "render target box: " << why;
    EXPECT_FALSE(LooksLike(pic.At(rs.x + 0, rs.y), {0.1f, 0.2f, 0.95f, 1}, &why)) << "layer 3 drawn by the main camera";

    GameObject* env = Engine::CreateObject("Environment");
    auto* e = env->AddComponent<Environment>();
    e->fog_color = {0.8f, 0.2f, 0.8f, 1};
    e->fog_start = 0;
    // The camera stands about 8.9 units from the box's centre, far past an end distance of 1, so
    // the box should show the fog colour alone.
    e->fog_end = 1;
    e->SetFog(true);
    pic = Draw("render_fog.png");
    EXPECT_TRUE(LooksLike(pic.At(rs.x, rs.y), e->fog_color, &why)) << "fog: " << why;
    e->SetFog(false);

    GameObject* fade = Engine::CreateObject("Fade");
    fade->AddComponent<ScreenOverlay>()->color = {0, 0, 0, 0.5f};
    // This point lies right of the minimap near the bottom edge. It comes from the picture with
    // fog and is compared with one without, so the check also needs fog to leave this pixel alone.
    Rgb before = pic.At(m.x + m.width + 20, 20);
    pic = Draw("render_overlay.png");
    Rgb after = pic.At(m.x + m.width + 20, 20);
    // Black at alpha 0.5 keeps half of what lies below: a green of 0.6 becomes 0.3.
    EXPECT_NEAR(after.g, before.g * 0.5f, 0.03f) << "half-black overlay halves the sky";
    // Render settings and named textures aren't covered by TearDown, so they are put back here.
    RenderSettings::Reset();
    Texture::Remove("map_view");
}

// A see-through render target laid over the screen (walls that fade in
// front of the truck): while its camera sees nothing the target is cleared
// once, then left alone, and the overlay is not drawn; what it sees again
// shows again.
TEST_F(GlPictureTest, AnEmptiedRenderTargetShowsNothingOverTheScreen) {
    // Both cameras share one position and direction, so what the wall camera draws lines up with
    // the main view when it is laid over the screen.
    auto make_camera = [](const char* name, int mask) {
        GameObject* g = Engine::CreateObject(name);
        g->transform.local_position = {0, 4, -8};
        g->transform.LookAt({0, 0, 0});
        auto* c = g->AddComponent<Camera>();
        c->culling_mask = mask;
        return c;
    };
    Camera* main = make_camera("Main", 1);
    main->game_object->tag = "MainCamera";
    Camera* walls = make_camera("Walls", 1 << 3);
    walls->target_texture = "walls_view";
    // Alpha 0 makes a cleared target see-through; an opaque background would hide the main picture
    // even without a wall.
    walls->background = {0, 0, 0, 0};
    Texture::CreateRenderTarget("walls_view", 256, 256);
    auto box = [](const char* name, Color c, int layer, float z) {
        GameObject* g = Engine::CreateObject(name);
        g->layer = layer;
        g->transform.local_position = {0, 0, z};
        auto* r = g->AddComponent<MeshRenderer>();
        r->size = {2, 2, 2};
        r->color = c;
        r->cast_shadows = false;
        return r;
    };
    MeshRenderer* red = box("Red", {0.9f, 0.1f, 0.1f, 1}, 0, 0);
    // At z = -1 the wall stands nearer to the cameras than the red box. The main camera's mask
    // leaves out layer 3, so the wall can reach the screen only through the target.
    MeshRenderer* wall = box("Wall", {0.1f, 0.2f, 0.95f, 1}, 3, -1);
    auto* fader = Engine::CreateObject("Fader")->AddComponent<ScreenOverlay>();
    fader->texture = "walls_view";
    fader->color = {1, 1, 1, 1};
    // The target also painted on a tile beside the box, which the wall camera
    // does not see: what the target holds shows there, as it is.
    MeshRenderer* tile = box("Tile", {1, 1, 1, 1}, 0, 0);
    tile->transform()->local_position = {-2.5f, 0, 6};
    tile->shape = "plane";
    tile->size = {3, 1, 3};
    tile->texture = "walls_view";
    tile->unlit = true;
    Engine::Step(0.02f);
    // Nothing moves during the steps, so both points are projected once and used for every
    // picture.
    const Vec3 tile_at = main->WorldToScreenPoint(tile->transform()->Position());
    const Vec3 at = main->WorldToScreenPoint(red->transform()->Position());
    struct Step {
        const char* what;
        bool wall_shown;
        Color expected;
    };
    // The order matters: the first step fills the target, the second has to empty it, the third
    // has to keep it empty and the last has to fill it again.
    const Step steps[] = {
        {"the wall over the box", true, wall->color},
        {"the wall gone", false, red->color},
        {"still gone, the target left alone", false, red->color},
        {"the wall back", true, wall->color},
    };
    int calls_with_wall = 0;
    for (const Step& step : steps) {
        wall->game_object->SetActive(step.wall_shown);
        Picture pic = Draw("render_emptied_target.png");
        std::string why;
        EXPECT_TRUE(LooksLike(pic.At(at.x, at.y), step.expected, &why)) << step.what << ": " << why;
        // Comparing for equality checks both ways: the tile must show the wall's colour when the
        // wall is there and must not when it is gone. This catches an old picture left in the
        // target even if the overlay is skipped.
        EXPECT_EQ(LooksLike(pic.At(tile_at.x, tile_at.y), wall->color, &why), step.wall_shown) << step.what << ": the target's own picture";
        // The first step shows the wall and so sets the count that the steps without it must stay
        // below.
        if (step.wall_shown) calls_with_wall = backend->last_draw_calls;
        else EXPECT_LT(backend->last_draw_calls, calls_with_wall) << step.what;
    }
    Texture::Remove("walls_view");
}

TEST_F(GlPictureTest, FirstLevelShowsItsBoardObjectsAndMoveCounter) {
    const std::string content = SLIDEHAUL_CONTENT_DIR;
    ASSERT_TRUE(std::filesystem::exists(content + "/Scenes/Puzzle_levels/Level_001.json")) << "Level_001 is not in the content";
    app::RuntimeOptions o;
    o.content_dir = content;
    // The process id keeps test runs going on at the same time out of each other's data.
    o.data_dir = (std::filesystem::temp_directory_path() / ("slidehaul_render_test_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(o.data_dir);
    ASSERT_TRUE(app::Runtime::Start(o));
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    // Past the scene's fade-in (0.3 s), before the tutorial hand shows.
    for (int i = 0; i < 30; ++i) app::Runtime::Step(1.0f / 60.0f);
    Picture pic = Draw("render_level_001.png");
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);

    // Every sliding object (by the largest of the shapes it is built of) and
    // the floor tile of each board cell it does not stand on.
    auto piece_of = [](const GameObject* g) -> const GameObject* {
        for (const Transform* t = &g->transform; t; t = t->Parent())
            if (t->game_object->GetComponentByTypeName("SlideObject")) return t->game_object;
        return nullptr;
    };
    auto volume = [](const MeshRenderer* m) {
        Vec3 s = Vec3::Scale(m->size, m->game_object->transform.LossyScale());
        return s.x * s.y * s.z;
    };
    std::map<const GameObject*, MeshRenderer*> largest;
    // Looking up a new piece adds a null entry, which the first of its renderers fills; later ones
    // replace it only if strictly larger.
    for (MeshRenderer* r : MeshRenderer::Enabled())
        if (const GameObject* p = piece_of(r->game_object); p && (!largest[p] || volume(r) > volume(largest[p]))) largest[p] = r;
    int checked_objects = 0, checked_floors = 0;
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        GameObject* g = r->game_object;
        const GameObject* piece = piece_of(g);
        bool slide = piece && largest[piece] == r;
        // A floor tile is recognised by its place in the tree: named Floor, with Board as its
        // grandparent.
        bool floor = g->name == "Floor" && g->transform.Parent() && g->transform.Parent()->Parent() &&
                     g->transform.Parent()->Parent()->game_object->name == "Board";
        if (!slide && !floor) continue;
        Vec3 top = TopCentre(r);
        if (floor) top = top + Vec3{0, 0, -0.6f};
        // Skip points that another object nearer to the camera may hide.
        Vec3 probe = cam->WorldToScreenPoint(top);
        bool hidden = false;
        for (MeshRenderer* other : MeshRenderer::Enabled()) {
            // Parents and children of the object are parts of the same thing and don't count as
            // hiding it.
            if (other == r || other->game_object->transform.IsChildOf(&g->transform) || g->transform.IsChildOf(&other->game_object->transform)) continue;
            // The piece's other shapes (wool puffs over the wool) share its look.
            if (piece && piece_of(other->game_object) == piece && other->color == r->color) continue;
            float nearest = 0;
            ScreenRect b = ScreenBounds(other, cam, nearest);
            // Compares the other box's rectangle and nearest corner, not its exact shape, so some
            // visible points are skipped as well. That costs a check but avoids false failures.
            if (b.Contains({probe.x, probe.y}) && nearest < probe.z) hidden = true;
        }
        if (hidden) continue;
        Vec3 s = cam->WorldToScreenPoint(top);
        std::string why;
        EXPECT_TRUE(LooksLike(pic.At(s.x, s.y), r->color, &why)) << g->Path() << " at " << s.x << "," << s.y << ": " << why;
        (slide ? checked_objects : checked_floors)++;
    }
    // Since points can be skipped, these counts keep the test from passing without having checked
    // anything.
    EXPECT_GT(checked_objects, 0) << "no sliding object found to check";
    EXPECT_GE(checked_floors, 3) << "too few floor tiles checked";

    GameObject* moves_object = Engine::Find("Canvas/MovesText");
    ASSERT_NE(moves_object, nullptr);
    Label* moves = moves_object->GetComponent<Label>();
    ASSERT_NE(moves, nullptr);
    ASSERT_TRUE(moves->Visible());
    ASSERT_FALSE(moves->text.empty());
    EXPECT_GT(Coverage(pic, moves->Rect(), moves->color, 0.3f), 0.02f) << "move counter text \"" << moves->text << "\" not drawn";
    // The runtime is shut down before its data directory is deleted.
    app::Runtime::Shutdown();
    std::filesystem::remove_all(o.data_dir);
}

}  // namespace
