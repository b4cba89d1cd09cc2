// The catalogue's events sent from their places in the game: the intro's
// game start and open-world group, a pop-up window shown.
#include <gtest/gtest.h>

#include "analytics/AnalyticsWrapper.h"
#include "levelflow/GameConfig.h"
#include "levelflow/PopUpWindow.h"
#include "levelflow/SuitcaseAnimator.h"
#include "platform/core/Engine.h"
#include "tests/rewards/LevelFixture.h"

namespace {

using Event = AnalyticsWrapper::Event;

// Loads real scenes and reads AnalyticsWrapper::sent to see that the game itself makes the
// tracking calls, where the catalogue's own test calls them directly. Each test resets the wrapper
// just before the action it watches, so earlier events do not count.
class CatalogueCallSites : public slidehaul_test::LevelFixture {};

TEST_F(CatalogueCallSites, TheIntroSendsTheGameStartAndTheOpenWorldGroup) {
    for (bool off : {false, true}) {
        SCOPED_TRACE(off ? "driving off" : "driving on");
        // Set before the scene is loaded, because the intro reads it to choose which group event
        // to send.
        levelflow::GameConfig::driving_off = off;
        AnalyticsWrapper::Reset();
        ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Intro"));
        Frames(2);
        // Must be an ASSERT, as the two lines below index into the list.
        ASSERT_GE(AnalyticsWrapper::sent.size(), 2u);
        EXPECT_EQ(AnalyticsWrapper::sent[0].name, "game_started");
        EXPECT_EQ(AnalyticsWrapper::sent[1].name, off ? "driving_off" : "driving_on");
    }
}

TEST_F(CatalogueCallSites, EveryPopUpWindowShownIsSentByItsName) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/StartMenu"));
    Frames(2);
    auto windows = platform::Engine::FindObjectsOfType<levelflow::PopUpWindow>(true);
    ASSERT_FALSE(windows.empty()) << "the start menu has pop-up windows";
    for (levelflow::PopUpWindow* window : windows) {
        // Reset for each window, so the last event can only come from this window's Show.
        AnalyticsWrapper::Reset();
        window->Show();
        ASSERT_FALSE(AnalyticsWrapper::sent.empty());
        EXPECT_EQ(AnalyticsWrapper::sent.back().name, "window_open");
        EXPECT_EQ(AnalyticsWrapper::sent.back().args, std::vector<std::string>{window->game_object->name});
    }
}

TEST_F(CatalogueCallSites, TheRewardScreensSuitcasesAreSentWhenOpened) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/RewardScreen"));
    Frames(2);
    auto* suitcase = platform::Engine::FindObjectOfType<levelflow::SuitcaseAnimator>();
    ASSERT_NE(suitcase, nullptr);
    AnalyticsWrapper::Reset();
    // Four calls, two events: the repeated opening adds none, and the second suitcase is sent only
    // for the call with true.
    suitcase->OpenSuitcase();
    suitcase->OpenSuitcase();
    suitcase->OpenAnotherSuitcase(false);
    suitcase->OpenAnotherSuitcase(true);
    std::vector<std::string> names;
    // Keeps only the suitcase events, so others sent by the same actions do not upset the exact
    // comparison.
    for (const Event& e : AnalyticsWrapper::sent)
        if (e.name.find("suitcase") != std::string::npos) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"suitcase opened", "second suitcase opened"}))
        << "one tap opens it once; an ad not watched opens nothing";
}

}  // namespace
