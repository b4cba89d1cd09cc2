// A steady frame allocates nothing, screen UI included. A level is played
// for 60 frames, and the truck drives circles on the busiest area maps
// (physics, ray casts, camera and wall fading, level buttons, beams), with
// the renderer on the counting (null) back end; every heap allocation after
// the first frames counts.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "services/SavedData.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// The replaced operators pair malloc with free; GCC still takes free in a
// replaced delete for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The forms that return null instead of throwing (std::stable_sort's buffer
// takes one): without them the sanitizer's own allocator would give memory
// that the delete above hands to free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(SteadyFrame, PlayingALevelAllocatesNothingAfterTheFirstFrames) {
    app::RuntimeOptions o;
    o.content_dir = SLIDEHAUL_CONTENT_DIR;
    o.data_dir = (std::filesystem::temp_directory_path() / ("slidehaul_steady_frame_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(o.data_dir);
    ASSERT_TRUE(app::Runtime::Start(o));
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    platform::NullRenderBackend backend;
    platform::Renderer renderer(&backend);
    // The saved-data autosave writes a file every few seconds: an event of
    // its own, not part of a steady frame.
    Pebblin::SavedData::SetAutosaveState(false);
    constexpr int WARM_UP = 10;
    constexpr int FRAMES = 60;
    long allocations_per_frame[FRAMES] = {};
    for (int frame = 0; frame < FRAMES; ++frame) {
        long before = allocations.load();
        counting = frame >= WARM_UP;
        app::Runtime::Step(1.0f / 60.0f);
        counting = false;
        allocations_per_frame[frame] = allocations.load() - before;
    }
    Pebblin::SavedData::SetAutosaveState(true);
    EXPECT_GT(backend.last_draw_calls, 0) << "the level and its screen UI were drawn";
    for (int frame = WARM_UP; frame < FRAMES; ++frame) EXPECT_EQ(allocations_per_frame[frame], 0) << "frame " << frame;
    app::Runtime::Shutdown();
    std::filesystem::remove_all(o.data_dir);
}

// The truck's ground and crop checks cast rays every frame; one that hits
// (the truck over a crop field) must not allocate either.
TEST(SteadyFrame, RayCastsThatHitAllocateNothingOnceTheirListsHaveGrown) {
    platform::Engine::Reset();
    platform::Physics::Reset();
    for (float y : {0.0f, 2.0f}) {
        platform::GameObject* field = platform::Engine::CreateObject("Field");
        field->transform.local_position = {0, y, 0};
        field->AddComponent<platform::BoxCollider>()->size = {10, 0.2f, 10};
    }
    std::vector<platform::RaycastHit> hits;
    long before = 0;
    for (int i = 0; i < 12; ++i) {
        if (i == 2) {
            before = allocations.load();
            counting = true;
        }
        platform::Physics::RaycastAll({{0, -1, 0}, {0, 1, 0}}, 5.0f, -1, true, hits);
        ASSERT_EQ(hits.size(), 2u);
    }
    counting = false;
    EXPECT_EQ(allocations.load() - before, 0);
    platform::Engine::Reset();
    platform::Physics::Reset();
}

TEST(SteadyFrame, DrivingOnTheBusiestMapsAllocatesNothingOnceEverythingWasSeen) {
    for (const char* map : {"Scenes/Suburbs", "Scenes/Winter"}) {
        SCOPED_TRACE(map);
        app::RuntimeOptions o;
        o.content_dir = SLIDEHAUL_CONTENT_DIR;
        o.data_dir = (std::filesystem::temp_directory_path() / ("slidehaul_steady_map_" + std::to_string(getpid()))).string();
        ASSERT_TRUE(app::Runtime::Start(o));
        ASSERT_TRUE(app::Runtime::LoadFirstScene(map));
        platform::Screen::width = 1080;
        platform::Screen::height = 1920;
        platform::NullRenderBackend backend;
        platform::Renderer renderer(&backend);
        Pebblin::SavedData::SetAutosaveState(false);
        // One lap of a slow circle shows every button, beam and wall along it
        // once (first uses fill caches); the second lap is steady, except for
        // frames in which something is created or destroyed (a pedestrian
        // knocked over, cargo handed out): those are events of their own.
        constexpr int LAP = 630;
        constexpr int COUNTED = 240;
        long allocations_per_frame[COUNTED] = {};
        bool steady[COUNTED] = {};
        for (int frame = 0; frame < LAP + COUNTED; ++frame) {
            const float a = static_cast<float>(frame) * 0.01f;
            platform::Input::FeedJoystick(std::cos(a), std::sin(a));
            const bool counted = frame >= LAP;
            const std::uint64_t structure = platform::Engine::StructureVersion();
            long before = allocations.load();
            counting = counted;
            app::Runtime::Step(1.0f / 60.0f);
            counting = false;
            if (!counted) continue;
            allocations_per_frame[frame - LAP] = allocations.load() - before;
            steady[frame - LAP] = platform::Engine::StructureVersion() == structure;
        }
        platform::Input::FeedJoystick(0, 0);
        Pebblin::SavedData::SetAutosaveState(true);
        EXPECT_GT(backend.last_draw_calls, 0) << "the map was drawn";
        int steady_frames = 0;
        for (int frame = 0; frame < COUNTED; ++frame) {
            if (!steady[frame]) continue;
            ++steady_frames;
            EXPECT_EQ(allocations_per_frame[frame], 0) << "frame " << LAP + frame;
        }
        EXPECT_GE(steady_frames, COUNTED * 3 / 4) << "most frames of a drive change nothing structural";
        app::Runtime::Shutdown();
        std::filesystem::remove_all(o.data_dir);
    }
}

}  // namespace
