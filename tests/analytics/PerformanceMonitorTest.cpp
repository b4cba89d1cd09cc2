// The developer overlay: built once from the component a scene carries,
// bars bounded by the graph's height, a label averaging only the frames
// since its last update, a strip of two textures scrolling a column a frame,
// and the corner tap that shows or hides the graph.
#include <gtest/gtest.h>

#include "analytics/PerformanceMonitor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace slidehaul_test {

using platform::Engine;

class PerformanceOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        Engine::Reset();
        platform::Input::Reset();
        platform::Input::SetScreenSize(1000, 2000);
        platform::UiSystem::Install();
        platform::Input::Install();
    }
    void TearDown() override { Engine::Reset(); }

    // The working monitor on the overlay, after the scene's component built it.
    static PerformanceMonitor* Built(int scene_components = 1) {
        for (int i = 0; i < scene_components; ++i) Engine::CreateObject("Scene monitor")->AddComponent<PerformanceMonitor>();
        Engine::Step(1.0f / 60.0f);
        platform::GameObject* canvas = Engine::Find(PerformanceMonitor::CANVAS_NAME, true);
        return canvas ? canvas->GetComponent<PerformanceMonitor>() : nullptr;
    }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    // Green rows at the bottom of a texture column.
    static int BarHeight(int texture, int column) {
        const platform::Texture* t = platform::Texture::Find(PerformanceMonitor::TextureName(texture));
        int rows = 0;
        while (rows < t->height && t->GetPixel(column, rows).g > 0.5f) ++rows;
        return rows;
    }
};

TEST_F(PerformanceOverlay, OneSceneComponentBuildsTheOverlayOnceAndGoes) {
    PerformanceMonitor* monitor = Built();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->created);
    std::vector<PerformanceMonitor*> monitors;
    Engine::FindObjectsOfType(monitors, true);
    EXPECT_EQ(monitors.size(), 1u) << "the scene's component removed itself";
    for (const char* path : {"PerformanceMonitorCanvas/Mask", "PerformanceMonitorCanvas/Mask/RawImage", "PerformanceMonitorCanvas/Text"})
        EXPECT_NE(Engine::Find(path, true), nullptr) << path;
    for (int i = 0; i < 2; ++i) {
        const platform::Texture* t = platform::Texture::Find(PerformanceMonitor::TextureName(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, 300);
        EXPECT_EQ(t->height, 600);
        EXPECT_FALSE(t->linear_filter);
    }
    // A later scene's component finds the overlay and builds no second one.
    Engine::CreateObject("Next scene monitor")->AddComponent<PerformanceMonitor>();
    Engine::Step(1.0f / 60.0f);
    monitors.clear();
    Engine::FindObjectsOfType(monitors, true);
    EXPECT_EQ(monitors.size(), 1u);
}

TEST_F(PerformanceOverlay, TwoComponentsInOneSceneBuildNothing) {
    EXPECT_EQ(Built(2), nullptr);
}

TEST_F(PerformanceOverlay, BarsFillTheirShareOfTheHeightAndNoMore) {
    PerformanceMonitor* monitor = Built();
    ASSERT_NE(monitor, nullptr);
    struct Case {
        float frame_time;
        int rows;
    };
    // 60 frames a second fill a sixth; a frame past maxDeltaTime fills the column.
    const Case cases[] = {{1.0f / 60.0f, 100}, {0.05f, 300}, {0.1f, 600}, {0.5f, 600}, {30.0f, 600}, {0.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(monitor->BarRows(c.frame_time), c.rows) << c.frame_time;

    // Drawn: column by column into the current texture, a long frame clipped to the top.
    const int first = monitor->msCount;
    Frames(1, 0.5f);
    Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(BarHeight(0, first), 600);
    EXPECT_EQ(BarHeight(0, first + 1), 100);
    EXPECT_EQ(BarHeight(0, first + 2), 0) << "the next column is still background";
}

TEST_F(PerformanceOverlay, TheLabelAveragesOnlyTheFramesSinceItsLastUpdate) {
    struct Case {
        float frame_time;
        const char* text;
    };
    for (const Case& c : {Case{1.0f / 60.0f, "60.0 fps"}, Case{0.25f, "4.0 fps"}, Case{0.5f, "2.0 fps"}}) {
        Engine::Reset();
        PerformanceMonitor* monitor = Built();
        ASSERT_NE(monitor, nullptr);
        const std::string first = monitor->FpsLabel()->text;
        for (int i = 0; i < 100 && monitor->FpsLabel()->text == first; ++i) Engine::Step(c.frame_time);
        ASSERT_NE(monitor->FpsLabel()->text, first);
        // Three updates' worth: a count carried over would double and triple the rate.
        for (int update = 0; update < 3; ++update) {
            Frames(static_cast<int>(std::lround(1.0f / c.frame_time)) + 1, c.frame_time);
            EXPECT_EQ(monitor->FpsLabel()->text, c.text) << c.frame_time << " update " << update;
        }
    }
}

TEST_F(PerformanceOverlay, TwoTexturesScrollAsOneEndlessStrip) {
    PerformanceMonitor* monitor = Built();
    ASSERT_NE(monitor, nullptr);
    const float a0 = monitor->GraphImage(0)->offset.x, b0 = monitor->GraphImage(1)->offset.x;
    Frames(300 - monitor->msCount, 1.0f / 60.0f);
    EXPECT_EQ(monitor->msCount, 0);
    EXPECT_EQ(monitor->CurrentTexture(), 1);
    // Each moved one unit a frame; the one that reached -300 jumped to 300.
    EXPECT_FLOAT_EQ(monitor->GraphImage(0)->offset.x, 0.0f);
    EXPECT_FLOAT_EQ(monitor->GraphImage(1)->offset.x, 300.0f);
    EXPECT_FLOAT_EQ(a0 - b0, 300.0f) << "the texture drawn first started to the right of the one on show";
    Frames(300, 1.0f / 60.0f);
    EXPECT_EQ(monitor->CurrentTexture(), 0);
    EXPECT_FLOAT_EQ(monitor->GraphImage(0)->offset.x, 300.0f);
}

TEST_F(PerformanceOverlay, ATapInTheTopLeftCornerTogglesTheGraph) {
    PerformanceMonitor* monitor = Built();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(monitor->GraphShown());
    struct Case {
        platform::Vec2 at;   // screen pixels of 1000 x 2000, origin bottom-left
        bool toggles;
    };
    const Case cases[] = {{{10, 1990}, true}, {{119, 1871}, true}, {{125, 1990}, false}, {{10, 1860}, false}, {{500, 1000}, false}};
    for (const Case& c : cases) {
        const bool before = monitor->GraphShown();
        platform::Input::FeedPointerDown(c.at);
        Engine::Step(1.0f / 60.0f);
        platform::Input::FeedPointerUp(c.at);
        Engine::Step(1.0f / 60.0f);
        EXPECT_EQ(monitor->GraphShown() != before, c.toggles) << c.at.x << "," << c.at.y;
    }
}

}  // namespace slidehaul_test
