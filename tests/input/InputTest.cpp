/*
 * Feeds pointer, joystick and scripted events into the input layer and checks who receives them
 * and in which frame. The Feed calls only queue an event; a later Engine::Step, or a direct
 * Input::BeginFrame, makes it visible, so the checks follow a step. Engine and Input keep static
 * state that the tests share, which is why the fixture resets both before building its scene. The
 * last two tests stand apart from the fixture: one covers script parsing, the other camera
 * projection there and back.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

// Counts calls instead of setting a flag, so a press delivered twice would also fail a test.
struct Pressable : Component {
    int downs = 0, ups = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

struct InputFixture : ::testing::Test {
    GameObject* target = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        Input::Reset();
        Input::SetScreenSize(1080, 1920);
        UiSystem::Install();
        Input::Install();
        target = Engine::CreateObject("target");
        target->AddComponent<Pressable>();
        // Anything in the lower half of the screen is the target.
        Input::SetPicker([this](Vec2 p) { return p.y < 960 ? target : nullptr; });
        GameObject* canvas = Engine::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = Engine::CreateObject("Undo", &canvas->transform);
        button = b->AddComponent<Button>();
        // Anchor and pivot at the bottom centre put the button over x 440..640 and y 0..200,
        // taking one canvas unit as one pixel. That area also lies in the target's half, so (540,
        // 50) could hit either of them while (540, 500) can hit only the target.
        button->anchor = {0.5f, 0.0f};
        button->pivot = {0.5f, 0.0f};
        button->size = {200, 200};
        button->on_click.AddListener([this] { ++clicks; });
        Engine::Step(0.016f);
    }
    void TearDown() override {
        // The picker lambda holds this fixture's pointer and Input outlives the fixture, so it is
        // dropped before the objects go.
        Input::SetPicker(nullptr);
        Engine::Reset();
    }
};

}  // namespace

TEST_F(InputFixture, PressOnObjectReachesItAndReleaseGoesToTheSameObject) {
    Input::FeedPointerDown({540, 500});
    Engine::Step(0.016f);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_EQ(target->GetComponent<Pressable>()->downs, 1);
    // At y 1500 the picker returns null, so a release picked by position would reach nobody. The
    // count of one up shows that the pressed object is remembered from the press.
    Input::FeedPointerMove({540, 1500});
    Input::FeedPointerUp({540, 1500});
    Engine::Step(0.016f);
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_EQ(target->GetComponent<Pressable>()->ups, 1) << "release goes to the pressed object wherever it is";
    // The up flag lasts a single frame: one more step without new events clears it.
    Engine::Step(0.016f);
    EXPECT_FALSE(Input::PointerWentUp());
}

TEST_F(InputFixture, ButtonConsumesThePressSoTheBoardBehindDoesNotGetIt) {
    Input::FeedPointerDown({540, 50});
    Engine::Step(0.016f);
    EXPECT_TRUE(Input::PressConsumedByUi());
    EXPECT_TRUE(button->pressed);
    // The release need not be at the pressed point, only still inside the button.
    Input::FeedPointerUp({540, 60});
    Engine::Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target->GetComponent<Pressable>()->downs, 0);
    // Released outside: no click.
    Input::FeedPointerDown({540, 50});
    // Press and release are queued together here, so two steps are needed before the release has
    // been handled and the click count means anything.
    Input::FeedPointerUp({900, 700});
    Engine::Step(0.016f);
    Engine::Step(0.016f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputFixture, QuickTapShowsDownAndUpInSuccessiveFrames) {
    Input::FeedPointerDown({100, 100});
    Input::FeedPointerUp({100, 100});
    // Both events are already waiting, yet this step takes only the press. Otherwise code that
    // polls once per frame could see down and up at the same moment.
    Engine::Step(0.016f);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_FALSE(Input::PointerWentUp());
    Engine::Step(0.016f);
    EXPECT_TRUE(Input::PointerWentUp());
}

TEST_F(InputFixture, DestroyedPressedObjectIsForgotten) {
    Input::FeedPointerDown({540, 500});
    Engine::Step(0.016f);
    // The object dies while the pointer is still held, and the next step must drop the remembered
    // press. The release that follows then has no receiver.
    Engine::Destroy(target);
    Engine::Step(0.016f);
    EXPECT_EQ(Input::PressedObject(), nullptr);
    Input::FeedPointerUp({540, 500});
    Engine::Step(0.016f);  // must not touch the freed object
}

TEST(ScriptedInput, RejectsBadStepsWithTheirIndex) {
    ScriptedInput s;
    std::string error;
    // Steps are numbered from 0: the first entry is well formed, and the second has a string where
    // a pair of numbers belongs, so the error names step 1.
    EXPECT_FALSE(s.Load(nlohmann::json::parse(R"([{"frame": 1, "down": [1, 2]}, {"frame": 2, "down": "x"}])"), error));
    EXPECT_NE(error.find("step 1"), std::string::npos);
    EXPECT_FALSE(s.Load(nlohmann::json::parse(R"([{"down": [1, 2]}])"), error));
    // Axis values are limited to -1..1, so 0.5 passes unchanged and -2 arrives as -1.
    EXPECT_TRUE(s.Load(nlohmann::json::parse(R"([{"frame": 0, "joystick": [0.5, -2]}])"), error));
    s.Feed();
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(Input::Vertical(), -1.0f);
}

TEST(CameraProjection, WorldToScreenAndBackThroughTheRay) {
    Engine::Reset();
    Input::SetScreenSize(1080, 1920);
    Camera::RegisterType();
    GameObject* g = Engine::CreateObject("cam");
    g->tag = "MainCamera";
    auto* cam = g->AddComponent<Camera>();
    g->transform.local_position = {0, 10, -10};
    g->transform.SetEulerAngles({45, 0, 0});
    ASSERT_EQ(Camera::Main(), cam);
    Vec3 world{3, 0, 2};
    Vec3 screen = cam->WorldToScreenPoint(world);
    Ray r = cam->ScreenPointToRay({screen.x, screen.y});
    // Solves origin.y + t * direction.y = 0 for the ground plane, where the world point lies. For
    // example, a ray starting at height 10 with direction.y -0.5 gives t = 20. The camera looks
    // down, so the divisor is not zero.
    float t = -r.origin.y / r.direction.y;
    Vec3 hit = r.GetPoint(t);
    EXPECT_NEAR(hit.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 2.0f, 1e-3f);
    // A point straight ahead lands in the middle of the screen whatever its distance: 1080 / 2 =
    // 540 and 1920 / 2 = 960.
    Vec3 centre = cam->WorldToScreenPoint(g->transform.Position() + g->transform.Forward() * 5);
    EXPECT_NEAR(centre.x, 540.0f, 0.01f);
    EXPECT_NEAR(centre.y, 960.0f, 0.01f);
    Engine::Reset();
}
