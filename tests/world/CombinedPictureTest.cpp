// Merged scenery drawn on an offscreen GL context (SDL's offscreen driver on
// Mesa) looks as the pieces did: the same picture, in fewer draws.
#include <cstdlib>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "world/MeshCombiner.h"

using namespace platform;

namespace {

// BuildYard puts the pieces and the glass on this layer and CombineMesh is given the same number.
// The ground is not put on it.
constexpr int LAYER = 12;

// One picture with its size and the number of draw calls it took, so that two can be compared.
struct Shot {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    int draw_calls = 0;
};

// Uses a new Renderer for each shot, so nothing one holds is carried over to the next. The pixels
// and the count are read straight after rendering, while they still belong to this picture.
Shot Draw(GlRenderBackend* backend) {
    Renderer renderer(backend);
    renderer.Render();
    Shot s;
    EXPECT_TRUE(backend->ReadPixels(s.rgba, s.width, s.height));
    s.draw_calls = backend->last_draw_calls;
    return s;
}

// A yard of pieces of every shape, turned and stretched unevenly, in a few
// shared colours and one see-through one, on a lit, shadowed ground.
void BuildYard() {
    GameObject* cam = Engine::CreateObject("Main Camera");
    cam->transform.local_position = {0, 9, -16};
    cam->transform.LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    Engine::CreateObject("Sun")->AddComponent<Light>();
    GameObject* ground = Engine::CreateObject("Ground");
    auto* g = ground->AddComponent<MeshRenderer>();
    g->size = {40, 0.2f, 40};
    g->color = {0.55f, 0.8f, 0.5f, 1};
    // A fixed seed gives the same yard on each run.
    std::mt19937 rnd(7);
    std::uniform_real_distribution<float> u(0, 1);
    const char* shapes[] = {"box", "rounded_box", "cylinder", "sphere", "wheel"};
    const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {1, 0.85f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    GameObject* group = Engine::CreateObject("Props");
    for (int i = 0; i < 30; ++i) {
        GameObject* o = Engine::CreateObject("Piece_" + std::to_string(i), &group->transform);
        o->layer = LAYER;
        o->transform.local_position = {u(rnd) * 16 - 8, 0.6f + u(rnd), u(rnd) * 10 - 4};
        o->transform.SetLocalEulerAngles({u(rnd) * 40 - 20, u(rnd) * 360, u(rnd) * 30 - 15});
        auto* r = o->AddComponent<MeshRenderer>();
        // Shapes repeat after 5 pieces and colours after 4, so the first 20 pieces already show
        // each shape in each colour.
        r->shape = shapes[i % 5];
        r->size = {0.6f + u(rnd) * 1.5f, 0.6f + u(rnd) * 2, 0.6f + u(rnd) * 1.5f};
        r->color = colours[i % 4];
        // Wheels have two sub-meshes with a colour each, so merging must keep the parts of one
        // piece apart.
        if (r->shape == "wheel") r->sub_mesh_colors = {{0.15f, 0.15f, 0.2f, 1}, colours[(i + 1) % 4]};
    }
    GameObject* glass = Engine::CreateObject("Glass", &group->transform);
    glass->layer = LAYER;
    // Stands between the camera at z -16 and the pieces, which begin at z -4, so they are seen
    // through it.
    glass->transform.local_position = {0, 1, -6};
    auto* gr = glass->AddComponent<MeshRenderer>();
    gr->size = {6, 2, 0.2f};
    gr->color = {0.6f, 0.85f, 1, 0.5f};
    Engine::Step(0.02f);
}

}  // namespace

TEST(CombinedPicture, MergedSceneryLooksAsThePiecesDidInFewerDraws) {
    // The last argument 0 leaves a video driver alone that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(o, &error);
    ASSERT_NE(window, nullptr) << "no GL context (install libgl1-mesa-dri and libegl-mesa0): " << error;
    std::unique_ptr<GlRenderBackend> backend = GlRenderBackend::Create(window->IsGles(), &error);
    ASSERT_NE(backend, nullptr) << error;
    window->DrawableSize(Screen::width, Screen::height);

    BuildYard();
    Shot before = Draw(backend.get());
    ASSERT_NE(world::MeshCombiner::CombineMesh(LAYER, false, true, "Yard"), nullptr);
    Engine::Step(0.02f);
    // The pieces must be gone before the second shot, or they would be drawn along with the merged
    // mesh.
    ASSERT_EQ(Engine::Find("Piece_0"), nullptr);
    Shot after = Draw(backend.get());

    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    size_t differing = 0, total = before.rgba.size() / 4, covered = 0;
    for (size_t i = 0; i < before.rgba.size(); i += 4) {
        int d = 0;
        // Takes the largest difference of the three colour channels and leaves alpha out.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(before.rgba[i + c] - after.rgba[i + c]));
        // Up to 3 steps of 255 count as equal: 100 against 103 passes, 100 against 104 differs.
        differing += d > 3;
        // The first pixel stands for the background, and a pixel with another red or green counts
        // as covered.
        covered += before.rgba[i] != before.rgba[0] || before.rgba[i + 1] != before.rgba[1];
    }
    EXPECT_GT(covered, total / 10) << "the yard fills the picture";
    // Edges may round the other way; nothing else may change.
    EXPECT_LT(differing, total / 1000) << differing << " of " << total << " pixels differ";
    EXPECT_LT(after.draw_calls, before.draw_calls);
    // The engine and the screen size are shared by the whole process, so both are put back for the
    // tests that follow.
    Engine::Reset();
    Screen::width = Screen::REFERENCE_WIDTH;
    Screen::height = Screen::REFERENCE_HEIGHT;
}
