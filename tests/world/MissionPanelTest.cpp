// The mission panel of every area that runs delivery orders as a child sees
// it: gone while no order runs, dropping in when one starts, a box per box of
// the order filling as it is loaded, and standing clear of the level flags
// and the delivery places on every phone shape.
#include <string>

#include "app/Runtime.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenCover.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "tests/world/WorldFixture.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"
#include "world/LevelMap.h"
#include "world/MissionManager.h"
#include "world/MissionPanel.h"
#include "world/MissionTarget.h"

namespace slidehaul_test {
namespace {

using platform::Vec3;
using world::MissionManager;
using world::MissionPanel;

// The scene tests run on each of these. A scene added here needs a MissionManager with its
// MissionPanel on the same object and a first order of three boxes, or the checks below fail.
const char* const ORDER_SCENES[] = {"Scenes/Suburbs", "Scenes/Farm", "Scenes/Beach"};

// Keeps panel pointing into the scene that Open loaded last; the pointer is borrowed from that
// scene and is set anew by each Open.
class MissionPanelTest : public WorldFixture {
protected:
    void TearDown() override {
        WorldFixture::TearDown();
        // The screen size is static and would carry the tall phone shapes into later tests.
        platform::Input::SetScreenSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
    }
    // An ASSERT in here leaves Open alone and not the test that called it, so callers look at
    // HasFatalFailure before they use panel.
    void Open(const char* scene) {
        ASSERT_TRUE(app::Runtime::LoadFirstScene(scene));
        Frames(2);
        ASSERT_NE(MissionManager::itself, nullptr);
        panel = MissionManager::itself->game_object->GetComponent<MissionPanel>();
        ASSERT_NE(panel, nullptr);
    }
    static platform::GameObject* Part(const std::string& name) { return platform::Engine::Find("MissionHud/MissionPanel/" + name, true); }
    // Spells the visible icons in order, X for one with the filled sprite and o for another, and
    // leaves out hidden ones: two of three boxes loaded reads "XXo".
    std::string Icons() const {
        std::string s;
        for (platform::Image* icon : panel->box_icons)
            if (icon->game_object->ActiveSelf()) s += icon->sprite == "box" ? 'X' : 'o';
        return s;
    }
    // The panel's picture is on the manager's own object. Its top edge is y plus height, as y
    // grows upwards.
    platform::ScreenRect PanelRect() const {
        return MissionManager::itself->game_object->GetComponent<platform::Image>()->Rect();
    }
    MissionPanel* panel = nullptr;
};

TEST_F(MissionPanelTest, HiddenWithoutAnOrderShownWithOneBoxesFillAsTheyAreLoaded) {
    for (const char* scene : ORDER_SCENES) {
        SCOPED_TRACE(scene);
        Open(scene);
        if (HasFatalFailure()) return;
        // After one second no order may have begun, and after 2.05 in all the first one must be at
        // pick-up, so the two waits stand on either side of its start.
        Seconds(1);
        ASSERT_EQ(MissionManager::itself->state, MissionManager::STATE_DISABLED);
        EXPECT_FALSE(panel->Showing());
        EXPECT_FALSE(Part("Timer")->ActiveSelf()) << "no \"0:20\" before an order";
        EXPECT_FALSE(Part("Count")->ActiveSelf()) << "no \"0/0\" before an order";

        Seconds(1.05f);
        ASSERT_EQ(MissionManager::itself->state, MissionManager::STATE_PICK_UP);
        Frames(1);
        EXPECT_TRUE(panel->Showing());
        for (const char* part : {"ClockIcon", "Timer", "Count", "CoinIcon", "Coins"}) EXPECT_TRUE(Part(part)->ActiveSelf()) << part;
        // Three frames in, the drop is still under way and the top edge is past the screen. After
        // DROP_SECONDS it rests 24 canvas units below the screen's edge, scaled to pixels, with
        // one pixel of slack.
        Frames(3);
        EXPECT_GT(PanelRect().y + PanelRect().height, platform::Screen::height) << "it drops in from above the screen";
        Seconds(MissionPanel::DROP_SECONDS);
        EXPECT_NEAR(PanelRect().y + PanelRect().height, platform::Screen::height - 24 * platform::Canvas::Scale(), 1.0f);

        EXPECT_EQ(Icons(), "ooo");
        auto cargo = MissionManager::itself->mission_cargo;
        ASSERT_EQ(cargo.size(), 3u);
        world::CargoManager::itself->AddCargo(cargo[0]);
        Frames(1);
        EXPECT_EQ(Icons(), "Xoo");
        world::CargoManager::itself->AddCargo(cargo[1]);
        world::CargoManager::itself->AddCargo(cargo[2]);
        Frames(1);
        EXPECT_EQ(Icons(), "XXX");

        // The address of this variable serves as the cover's key, so Add and Remove must get the
        // same one.
        int showroom = 0;
        platform::ScreenCover::Add(&showroom);
        Frames(1);
        EXPECT_FALSE(panel->Showing()) << "a cover over the map hides it";
        platform::ScreenCover::Remove(&showroom);
        Frames(1);
        EXPECT_TRUE(panel->Showing());

        MissionManager::itself->DeliveryFailed();
        Frames(1);
        EXPECT_FALSE(panel->Showing()) << "between orders the panel goes";
        Relaunch();
    }
}

TEST_F(MissionPanelTest, LargeOrdersFillASharePerIcon) {
    struct Case {
        int picked, total, icons, filled;
    };
    // The share is rounded down, so the last icon waits for the last box: 4 of 9 boxes on 7 icons
    // is 28 / 9 = 3.1, giving 3, and 8 of 9 is 56 / 9 = 6.2, giving 6. An order of nothing must
    // give 0 and not divide by zero.
    const Case cases[] = {{0, 3, 3, 0}, {2, 3, 3, 2}, {3, 3, 3, 3}, {0, 0, 0, 0}, {4, 9, 7, 3}, {9, 9, 7, 7}, {8, 9, 7, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(MissionPanel::FilledIcons(c.picked, c.total, c.icons), c.filled) << c.picked << "/" << c.total;
}

// Driving up to each level flag and each delivery place, from farther away
// (the flag near the top of the view) and close by, the truck has it in
// view; the panel in its corner covers none of it, on the squarest and the
// tallest phone.
TEST_F(MissionPanelTest, StandsClearOfFlagsAndDeliveryPlacesOnEveryPhoneShape) {
  for (const char* scene : ORDER_SCENES)
    for (auto size : {std::pair{1080, 1920}, std::pair{1080, 2520}}) {
        SCOPED_TRACE(std::string(scene) + " on " + std::to_string(size.first) + "x" + std::to_string(size.second));
        // Set before the scene loads, so that the panel is laid out for this shape.
        platform::Input::SetScreenSize(size.first, size.second);
        Open(scene);
        if (HasFatalFailure()) return;
        Seconds(2.5f);
        ASSERT_TRUE(panel->Showing());
        // Read once and used for every place, so the wait above must cover the order's start and
        // the panel's drop.
        const platform::ScreenRect r = PanelRect();
        std::vector<platform::Transform*> places;
        for (platform::GameObject* t : world::LevelMap::itself->level_targets)
            if (t) places.push_back(&t->transform);
        ASSERT_NE(MissionManager::itself->mission_start_target, nullptr);
        places.push_back(MissionManager::itself->mission_start_target->transform());
        for (world::MissionTarget* client : MissionManager::itself->mission_targets) places.push_back(client->transform());
        ASSERT_GT(places.size(), 3u);
        int seen = 0;
        for (platform::Transform* place : places)
          for (float behind : {7.0f, 16.0f}) {
            const Vec3 c = place->Position();
            Truck()->transform()->SetPosition(c + Vec3{0, 0.05f, -behind});
            Seconds(1.0f);
            platform::Camera* camera = platform::Camera::Main();
            ASSERT_NE(camera, nullptr);
            // The pad or ring round it, and the flag above it.
            for (Vec3 d : {Vec3{0, 0, 0}, Vec3{2.25f, 0, 0}, Vec3{-2.25f, 0, 0}, Vec3{0, 0, 2.25f}, Vec3{0, 0, -2.25f},
                           Vec3{1.5f, 3.1f, 1.4f}, Vec3{0, 3.1f, 1.4f}}) {
                Vec3 p = camera->WorldToScreenPoint(c + d);
                if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > size.first || p.y > size.second) continue;
                ++seen;
                EXPECT_FALSE(r.Contains({p.x, p.y})) << place->game_object->Path() << " at " << p.x << ", " << p.y << " seen from "
                                                      << behind << " units south";
            }
          }
        // Up to 14 points per place are tried, seven at each distance. Without this count the test
        // would pass even if every one of them had been skipped.
        EXPECT_GT(seen, static_cast<int>(places.size())) << "the places were in view";
        Relaunch();
    }
}

}  // namespace
}  // namespace slidehaul_test
