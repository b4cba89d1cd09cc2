// One frame of an area map while the truck drives: the physics step, the
// truck's driving and ground checks, the camera's follow, pull-back and wall
// check, the level buttons, and the frame's draw lists on the null back end.
// Winter holds the most objects of the seven maps; the suburbs the most fading
// walls along the road. Counters: draw calls and heap allocations per frame.
// The argument is 1 when the map's static scenery is merged at its start (as
// the game runs it) and 0 when the map is drawn as authored, piece by piece.
// The build map is also measured with its building panel open: after the lap
// the truck is put on a free plot, whose trigger opens the panel, and the
// frames are counted while it stays open (the truck's stick does nothing then).
// The GL runs draw the suburbs and the winter map on an offscreen context
// (Mesa's software rasteriser) at 780 x 1386, the page's drawing buffer on a
// phone, with the scene at full scale and at the smallest the page scales it
// to (argument: percent); each frame waits for the one two frames back.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "bench/GlBench.h"
#include "bench/RuntimeBench.h"

#include "app/Runtime.h"
#include "levelflow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "services/SavedData.h"
#include "town/BuildingMapUI.h"
#include "world/CharacterControl.h"
#include "world/SceneryCombiner.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

bool StartMap(benchmark::State& state, const std::string& scene, int first_level) {
    platform::Log::SetEcho(false);
    if (!bench::StartRuntime("world")) {
        state.SkipWithError("cannot start the runtime");
        return false;
    }
    // Five levels done, so six buttons follow the camera.
    std::string records = "{\"level_stars_data\":[";
    for (int i = 0; i < 5; ++i)
        records += std::string(i ? "," : "") + "{\"level_name\":\"" + levelflow::GameManager::GetLevelFullName(first_level + i) + "\",\"stars_collected\":2,\"area_name\":\"X\"}";
    Pebblin::SavedData::SetJSON("levels_stars_data_key", records + "]}");
    if (!app::Runtime::LoadFirstScene(scene)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return false;
    }
    return true;
}

void DriveFrames(int n, int& frame) {
    for (int i = 0; i < n; ++i, ++frame) {
        // A slow circle: the truck keeps turning, the stick never rests.
        float a = static_cast<float>(frame) * 0.01f;
        platform::Input::FeedJoystick(std::cos(a), std::sin(a));
        app::Runtime::Step(DT);
    }
}

// Puts the truck on the plot and runs frames until its trigger has opened the
// building panel; false when it does not open.
bool DriveOntoPlot(const std::string& plot_path, int& frame) {
    platform::GameObject* plot = platform::Engine::Find(plot_path);
    world::CharacterControl* truck = world::CharacterControl::Live();
    if (!plot || !truck) return false;
    platform::Input::FeedJoystick(0, 0);
    truck->transform()->SetPosition(plot->transform.Position() + platform::Vec3{0, 0.05f, 0});
    for (int i = 0; i < 120; ++i, ++frame) {
        app::Runtime::Step(DT);
        auto* ui = platform::Engine::FindObjectOfType<town::BuildingMapUI>();
        if (ui && ui->ReturnSelectionUIState()) {
            // The panel's first frames lay its texts out.
            DriveFrames(30, frame);
            return true;
        }
    }
    return false;
}

void MapFrame(benchmark::State& state, const std::string& scene, int first_level, const char* open_plot = nullptr) {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    platform::NullRenderBackend backend;
    platform::Renderer renderer(&backend);
    // The scene starts during the first frames.
    world::SceneryCombiner::combine_on_start = state.range(0) != 0;
    if (!StartMap(state, scene, first_level)) return;
    int frame = 0;
    // One lap of the circle first: buttons, beams and walls along it are met
    // once (first uses fill caches), so the measured frames are steady ones.
    DriveFrames(630, frame);
    world::SceneryCombiner::combine_on_start = true;
    if (open_plot && !DriveOntoPlot(open_plot, frame)) {
        state.SkipWithError("the building panel did not open");
        return;
    }
    long before = bench::HeapAllocations();
    long frames = 0;
    long worst = 0, frames_allocating = 0;
    for (auto _ : state) {
        long at = bench::HeapAllocations();
        DriveFrames(1, frame);
        long n = bench::HeapAllocations() - at;
        worst = std::max(worst, n);
        frames_allocating += n > 0;
        ++frames;
    }
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["frames_allocating"] = static_cast<double>(frames_allocating) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = renderer.LastStats().draw_calls;
    state.counters["instances"] = renderer.LastStats().instances;
    state.counters["triangles"] = renderer.LastStats().triangles;
    state.counters["shadow_triangles"] = renderer.LastStats().shadow_triangles;
    platform::Input::FeedJoystick(0, 0);
}

void MapFrameGl(benchmark::State& state, const std::string& scene, int first_level) {
    const bench::GlBench* gl = bench::OpenGl(state, 780, 1386);
    if (!gl) return;
    int frame = 0;
    {
        platform::Screen::width = 780;
        platform::Screen::height = 1386;
        platform::NullRenderBackend backend;
        platform::Renderer renderer(&backend);
        if (!StartMap(state, scene, first_level)) return;
        DriveFrames(630, frame);
    }
    gl->window->DrawableSize(platform::Screen::width, platform::Screen::height);
    gl->backend->SetSceneScale(static_cast<float>(state.range(0)) / 100.0f);
    platform::Renderer renderer(gl->backend);
    DriveFrames(10, frame);   // meshes and textures uploaded
    for (auto _ : state) DriveFrames(1, frame);
    state.counters["draw_calls"] = gl->backend->last_draw_calls;
    state.counters["triangles"] = renderer.LastStats().triangles;
    state.counters["shadow_triangles"] = renderer.LastStats().shadow_triangles;
    platform::Input::FeedJoystick(0, 0);
    gl->backend->SetSceneScale(1);
}

void BM_SuburbsFrameGl(benchmark::State& state) { MapFrameGl(state, "Scenes/Suburbs", 1); }
void BM_WinterFrameGl(benchmark::State& state) { MapFrameGl(state, "Scenes/Winter", 61); }
BENCHMARK(BM_SuburbsFrameGl)->ArgName("scale_percent")->Arg(100)->Arg(35)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinterFrameGl)->ArgName("scale_percent")->Arg(100)->Arg(35)->Unit(benchmark::kMillisecond);

void BM_WinterFrame(benchmark::State& state) { MapFrame(state, "Scenes/Winter", 61); }
void BM_SuburbsFrame(benchmark::State& state) { MapFrame(state, "Scenes/Suburbs", 1); }
void BM_BeachFrame(benchmark::State& state) { MapFrame(state, "Scenes/Beach", 25); }
void BM_DowntownFrame(benchmark::State& state) { MapFrame(state, "Scenes/Downtown", 37); }
void BM_FarmFrame(benchmark::State& state) { MapFrame(state, "Scenes/Farm", 13); }
void BM_WesternFrame(benchmark::State& state) { MapFrame(state, "Scenes/Western", 49); }
void BM_BuildMapFrame(benchmark::State& state) { MapFrame(state, "Scenes/BuildMap", 1); }
void BM_BuildMapPanelFrame(benchmark::State& state) { MapFrame(state, "Scenes/BuildMap", 1, "Plots/Plot_1"); }
BENCHMARK(BM_WinterFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SuburbsFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeachFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DowntownFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WesternFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMapFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMapPanelFrame)->ArgName("combined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
