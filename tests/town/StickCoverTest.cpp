// On a shipped map the on-screen stick is there while the player steers and
// gone, taking no presses, while anything covers the map: the area panel,
// a pop-up, the showroom, the build panel and its cinematic, the quit
// prompt or an ad. It is back once the cover has gone.
#include <functional>
#include <string>

#include "app/QuitPrompt.h"
#include "app/Runtime.h"
#include "levelflow/StarsLockPopUp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScreenCover.h"
#include "platform/input/TouchJoystick.h"
#include "platform/native/DesktopAdOverlay.h"
#include "tests/rewards/LevelFixture.h"
#include "town/AreaSelectionUI.h"
#include "town/BuildingMapUI.h"
#include "town/Garage.h"

namespace slidehaul_test {
namespace {

using platform::TouchJoystick;

class StickCoverTest : public LevelFixture {
protected:
    void Open(const char* scene) {
        ASSERT_TRUE(app::Runtime::LoadFirstScene(scene));
        Seconds(1.5f);
        ASSERT_TRUE(TouchJoystick::Screen().Shown()) << scene << ": the stick is there before any cover";
    }
    // Puts a cover up, checks the stick has gone, takes it down, checks it is back.
    void Check(const char* cover, const std::function<void()>& show, const std::function<void()>& hide, float hide_seconds = 1.5f) {
        show();
        Seconds(1.5f);
        EXPECT_FALSE(TouchJoystick::Screen().Shown()) << cover << " is up";
        hide();
        Seconds(hide_seconds);
        EXPECT_TRUE(TouchJoystick::Screen().Shown()) << cover << " has gone";
        EXPECT_FALSE(platform::ScreenCover::Any()) << cover << " left a cover behind";
    }
};

TEST_F(StickCoverTest, EveryCoverOfAnAreaMapHidesTheStickUntilItGoes) {
    Open("2");
    auto* panel = Find<town::AreaSelectionUI>("AreaPanel");
    ASSERT_NE(panel, nullptr);
    Check("the area panel", [&] { panel->SetAreaSelectionUIActive(true); }, [&] { panel->SetAreaSelectionUIActive(false); }, 3);

    // The locked-area pop-up opens over the panel; closing it leaves the panel up.
    auto* stars = Find<levelflow::StarsLockPopUp>("AreaPanel/StarsPopup");
    ASSERT_NE(stars, nullptr);
    Check("the panel with its stars pop-up", [&] {
        panel->SetAreaSelectionUIActive(true);
        Seconds(1);
        stars->InitAndShow("20 stars");
        Seconds(1);
        ASSERT_TRUE(stars->game_object->ActiveInHierarchy());
        stars->Hide();
        Seconds(1);
        ASSERT_FALSE(stars->game_object->ActiveInHierarchy());
        EXPECT_FALSE(TouchJoystick::Screen().Shown()) << "the panel is still up";
    }, [&] { panel->SetAreaSelectionUIActive(false); }, 3);

    ASSERT_NE(town::Garage::itself, nullptr);
    Check("the showroom", [] { town::Garage::itself->SetActiveGarage(true, 0, true); }, [] { town::Garage::itself->ExitGarage(); }, 3);

    app::QuitPrompt prompt;
    Check("the quit prompt", [&] { prompt.Open(); }, [&] { prompt.Close(); });

    platform::AdOverlaySpec ad;
    ad.type = "video";
    ad.title = "Network 7";
    Check("a rewarded video", [&] { ASSERT_TRUE(platform::DesktopAdOverlay::Open(ad, nullptr)); },
          [] { platform::DesktopAdOverlay::Close(); });
}

TEST_F(StickCoverTest, TheBuildPanelAndItsCinematicHideTheStick) {
    Open("8");
    auto* build = Find<town::BuildingMapUI>("BuildMapScreen");
    ASSERT_NE(build, nullptr);
    Check("the build panel", [&] { build->EnableSelectionUI(true); }, [&] { build->EnableSelectionUI(false); });
    platform::GameObject* cinematic = nullptr;
    Check("the build cinematic", [&] { cinematic = platform::Engine::Instantiate("Templates/Town/BuildCinematic"); },
          [&] { platform::Engine::Destroy(cinematic); });
}

}  // namespace
}  // namespace slidehaul_test
