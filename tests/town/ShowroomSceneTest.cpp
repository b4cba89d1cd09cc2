// The showroom of a shipped map: browsed by swiping across the screen (a
// drag of more than half the screen's width shows the next truck once), and
// left again where it was opened.
#include <vector>

#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "tests/rewards/LevelFixture.h"
#include "town/Garage.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"

namespace slidehaul_test {
namespace {

using platform::Input;
using town::Garage;

class ShowroomScene : public LevelFixture {
protected:
    std::string Shown() const {
        for (platform::GameObject* t : Garage::itself->all_trucks)
            if (t->ActiveSelf()) return t->name;
        return "";
    }
    // Press at `from_x`, move through each of `moves`, release at the last, one frame each.
    void OpenOnTheSuburbs() {
        ASSERT_TRUE(app::Runtime::LoadFirstScene("2"));
        Frames(2);
        ASSERT_NE(Garage::itself, nullptr) << "every map has its showroom";
        Garage::itself->SetActiveGarage(true, 0, true);
        Frames(30);
        ASSERT_TRUE(Garage::itself->garage_ui->ActiveSelf());
    }
    void Drag(float from_x, const std::vector<float>& moves) {
        const float y = 1400;
        Input::FeedPointerDown({from_x, y});
        Frames(1);
        float x = from_x;
        for (float m : moves) {
            x = m;
            Input::FeedPointerMove({x, y});
            Frames(1);
        }
        Input::FeedPointerUp({x, y});
        Frames(1);
    }
};

TEST_F(ShowroomScene, MoreThanHalfTheScreenShowsTheNextTruckOncePerPress) {
    OpenOnTheSuburbs();
    ASSERT_EQ(Shown(), "truck_03");

    struct Case {
        float from;
        std::vector<float> moves;
        const char* shown;
    };
    const Case cases[] = {
        {200, {500}, "truck_03"},             // 300 px: not a swipe
        {200, {500, 800}, "truck_04"},        // 600 px to the right: the next truck
        {100, {700, 1000}, "truck_07"},       // past the threshold twice in one press: once (the gift trucks skipped)
        {900, {300}, "truck_04"},             // to the left: the one before
    };
    for (const Case& c : cases) {
        Drag(c.from, c.moves);
        EXPECT_EQ(Shown(), c.shown) << "drag from " << c.from;
    }
}

TEST_F(ShowroomScene, LeftAfterOpeningByButtonTheTruckAndCameraStayWhereTheyWere) {
    OpenOnTheSuburbs();
    world::CharacterControl* truck = world::CharacterControl::itself;
    world::CameraDamp* camera = world::CameraDamp::Live();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(truck->state, world::CharacterControl::STATE_IN_GARAGE);
    const platform::Vec3 truck_at = truck->transform()->Position();
    const platform::Vec3 camera_at = camera->transform()->Position();
    Garage::itself->ExitGarage();
    Frames(30);
    EXPECT_EQ(truck->state, world::CharacterControl::STATE_STOP);
    EXPECT_LT((truck->transform()->Position() - truck_at).Length(), 0.1f);
    EXPECT_LT((camera->transform()->Position() - camera_at).Length(), 0.5f) << "no jump to the garage's exit";
    EXPECT_FALSE(Garage::itself->garage_ui->ActiveSelf());
}

TEST_F(ShowroomScene, ItsPictureFillsATallPhonesScreen) {
    for (auto size : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(size.second));
        Input::SetScreenSize(size.first, size.second);
        OpenOnTheSuburbs();
        platform::ScreenRect r = Garage::itself->renderer_result->Rect();
        EXPECT_LE(r.x, 0.5f);
        EXPECT_LE(r.y, 0.5f);
        EXPECT_GE(r.x + r.width, size.first - 0.5f);
        EXPECT_GE(r.y + r.height, size.second - 0.5f) << "no strip of the map shows above the showroom";
        Relaunch();
    }
    Input::SetScreenSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
}

}  // namespace
}  // namespace slidehaul_test
