#include <gtest/gtest.h>

#include "levelflow/BonusLevelGUI.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelsStarData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/rewards/LevelFixture.h"
#include "world/GarageLink.h"

namespace {

using levelflow::BonusLevelGUI;
using platform::Engine;
using platform::GameObject;

// Marker and truck share z 40, so their distance is simply |x - 40|; the truck starts 20 units
// away.
class BonusSpot : public slidehaul_test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Suburbs"));
        Frames(2);
        // The object's name is data: the panel shows it as its text, and PlayLevel ends up in the
        // scene of the same name.
        GameObject* spot = Engine::CreateObject("Bonus_Level_02");
        spot->transform.SetPosition({40, 0, 40});
        truck = Engine::CreateObject("PlayerStandIn");
        truck->transform.SetPosition({60, 0, 40});
        GameObject* canvas = Engine::CreateObject("BonusCanvas");
        canvas->AddComponent<platform::Canvas>();
        GameObject* panel = Engine::CreateObject("Panel", &canvas->transform);
        // The GUI component sits outside the panel it hides, so its own object stays active and
        // can open the panel again.
        GameObject* holder = Engine::CreateObject("Bonus");
        gui = holder->AddComponent<BonusLevelGUI>();
        gui->m_hiddenLevel = &spot->transform;
        gui->m_player = &truck->transform;
        gui->m_cont = panel->AddComponent<platform::Image>();
        gui->m_levelText = Engine::CreateObject("Name", &panel->transform)->AddComponent<platform::Label>();
        for (int i = 0; i < 3; ++i) gui->m_stars.push_back(Engine::CreateObject("Star", &panel->transform)->AddComponent<platform::Image>());
        Frames(1);
    }
    // Drives the stand-in along x and counts the panel's openings and closings.
    void DriveTo(float x, int& opened, int& closed) {
        // The start is read once, so the 20 steps are equal and the last one lands on x. From 60
        // to 45.5 each step is 0.725 units, small enough to cross the five unit border gradually.
        float from = truck->transform.Position().x;
        for (int i = 1; i <= 20; ++i) {
            bool was = gui->m_cont->game_object->ActiveSelf();
            truck->transform.SetPosition({from + (x - from) * i / 20.0f, 0, 40});
            Frames(1);
            bool now = gui->m_cont->game_object->ActiveSelf();
            // A bool adds 0 or 1, so only changes count. The totals run on across calls that pass
            // the same variables.
            opened += !was && now;
            closed += was && !now;
        }
    }
    GameObject* truck = nullptr;
    BonusLevelGUI* gui = nullptr;
};

TEST_F(BonusSpot, OpensOnceWithinFiveUnitsAndClosesOnceWhenLeft) {
    EXPECT_FALSE(gui->m_cont->game_object->ActiveSelf()) << "hidden at start";
    EXPECT_EQ(gui->m_levelText->text, "Bonus_Level_02");
    int opened = 0, closed = 0;
    DriveTo(45.5f, opened, closed);
    EXPECT_EQ(opened, 0) << "5.5 units away is out of reach";
    // These two drives stop 1 unit before the marker and 2 units past it. Passing over the marker
    // must not close or reopen the panel.
    DriveTo(41, opened, closed);
    DriveTo(38, opened, closed);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    DriveTo(20, opened, closed);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(BonusSpot, StaysClosedWhileTheGarageIsOpen) {
    // Stands in for a garage that reports itself open; the other overrides only satisfy the
    // interface.
    struct OpenShowroom : world::GarageShowroom {
        void Init() override {}
        void SetActiveGarage(bool, float, bool) override {}
        int State() const override { return world::GarageLink::GARAGE_STATE_ON; }
    } showroom;
    world::GarageLink::showroom = &showroom;
    int opened = 0, closed = 0;
    DriveTo(40, opened, closed);
    // The static pointer refers to a local object, so it must be cleared before the test returns.
    // Null also counts as no open garage, which the next check relies on.
    world::GarageLink::showroom = nullptr;
    EXPECT_EQ(opened, 0);
    // The truck has not moved since the drive, so the panel has to open from a repeated check of
    // the distance and not from a fresh approach.
    Frames(1);
    EXPECT_TRUE(gui->m_cont->game_object->ActiveSelf()) << "opens once the garage is closed";
}

TEST_F(BonusSpot, ShowsTheRecordsStarsAndNoneWithoutARecord) {
    int opened = 0, closed = 0;
    DriveTo(41, opened, closed);
    for (platform::Image* star : gui->m_stars) EXPECT_EQ(star->sprite, "star_empty") << "no record: 0 stars";
    // Leaves the range so that the panel closes, and the later drive opens it anew with the stored
    // record.
    DriveTo(60, opened, closed);
    levelflow::LevelsStarData records = levelflow::LevelsStarData::Load();
    // The list is optional and may be absent when nothing has been saved, so it is created before
    // a record goes in.
    if (!records.level_stars_data) records.level_stars_data.emplace();
    records.SetLevelData("Bonus_Level_02", 2, "SUBURBS");
    records.Store();
    DriveTo(41, opened, closed);
    EXPECT_EQ(gui->m_stars[0]->sprite, "star_full");
    EXPECT_EQ(gui->m_stars[1]->sprite, "star_full");
    EXPECT_EQ(gui->m_stars[2]->sprite, "star_empty");
}

TEST_F(BonusSpot, PlayingTheBonusRemembersItsAreaForTheWayBack) {
    // Starts from a different area number, so the 2 read below can only come from PlayLevel. It is
    // read before any frame runs, which means the value is written at once, while the scene gets
    // 1.5 seconds to change.
    platform::Preferences::SetInt("last_map_used", 3);
    ASSERT_NE(levelflow::GameManager::itself, nullptr);
    gui->PlayLevel();
    EXPECT_EQ(platform::Preferences::GetInt("last_map_used", 0), 2) << "back to the suburbs where the bonus was found";
    Seconds(1.5f);
    EXPECT_EQ(Engine::ActiveScene().path, "Scenes/Bonus_Levels/Bonus_Level_02");
    EXPECT_EQ(levelflow::GameManager::itself->next_scene_num, 0) << "the bonus scene's own manager";
    // The bonus scene's manager starts with 0 and takes its destination from the saved area, 2,
    // when asked to go back.
    levelflow::GameManager::itself->BackToMap();
    EXPECT_EQ(levelflow::GameManager::itself->next_scene_num, 2);
}

}  // namespace
