/*
 * Checks when an area card opens, what it displays, and how the panel of cards and the build map
 * hand come and go. Cards are assembled from bare objects; a test then stores star counts and
 * calls RefreshInfo, which turns them into text and button states. The total that opens an area
 * and the stars collected within it are stored separately, so a test sets each one it needs. The
 * panel and hand tests also depend on frames passing, because their objects change state during
 * updates.
 */
#include <gtest/gtest.h>

#include "levelflow/GameManager.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/MapType.h"
#include "levelflow/StarsLockPopUp.h"
#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/rewards/LevelFixture.h"
#include "town/AreaSelectionUI.h"
#include "town/AreaUI.h"
#include "town/MapUIButtons.h"

namespace {

using levelflow::MAP_TYPE;
using platform::Engine;
using platform::GameObject;
using platform::Preferences;
using town::AreaUI;

// A card built in code, with the parts a scene gives it.
class AreaCard : public slidehaul_test::LevelFixture {
protected:
    // Loads a scene on top of the base fixture and lets it run two frames, since several tests go
    // on to use GameManager::itself.
    void SetUp() override {
        LevelFixture::SetUp();
        Engine::LoadScene("Scenes/StartMenu");
        Frames(2);
    }
    // Returns a card that has not been refreshed, so its label and buttons say nothing about the
    // stars until the test calls RefreshInfo. `lockedButton` is a plain object that carries a
    // Button, whereas `enterButton` is the component itself; hence one is checked for being active
    // and the other for being interactable.
    AreaUI* Card(int map_type) {
        GameObject* root = Engine::CreateObject("Card");
        auto* card = root->AddComponent<AreaUI>();
        card->mapType = map_type;
        card->enterButton = Engine::CreateObject("Enter", &root->transform)->AddComponent<platform::Button>();
        card->playButton = Engine::CreateObject("Play", &root->transform);
        card->lockedButton = Engine::CreateObject("Locked", &root->transform);
        card->lockedButton->AddComponent<platform::Button>();
        card->locationIcon = Engine::CreateObject("Location", &root->transform);
        card->starIcon = Engine::CreateObject("Star", &root->transform);
        card->mapProgress = Engine::CreateObject("Progress", &root->transform)->AddComponent<platform::Label>();
        return card;
    }
    // Spreads the stars over levels with at most three each: 21 fills seven levels, 41 would fill
    // thirteen and leave two stars for a fourteenth. It adds to the stored records and does not
    // touch "total_stars".
    void AreaStars(const std::string& area, int stars) {
        levelflow::LevelsStarData records = levelflow::LevelsStarData::Load();
        // The records may hold no level data yet, so an empty set is created before anything is
        // added.
        if (!records.level_stars_data) records.level_stars_data.emplace();
        for (int i = 0; stars > 0; ++i, stars -= 3)
            records.SetLevelData("Level_" + area + std::to_string(i), std::min(3, stars), area);
        records.Store();
    }
};

// One star short, the card counts all stars against the 40 it needs. From 40 on it turns to the
// beach's own stars, 21 of 42, and the lock and star icon give way to the play button and location
// icon.
TEST_F(AreaCard, TheBeachOpensAtFortyStarsAndThenShowsItsOwnShare) {
    AreaUI* beach = Card(MAP_TYPE::OCEAN);
    AreaStars("OCEAN", 21);
    Preferences::SetInt("total_stars", 39);
    beach->RefreshInfo();
    EXPECT_EQ(beach->mapProgress->text, "39 / 40");
    EXPECT_FALSE(beach->enterButton->interactable);
    EXPECT_TRUE(beach->lockedButton->ActiveSelf());
    EXPECT_TRUE(beach->starIcon->ActiveSelf());
    EXPECT_FALSE(beach->locationIcon->ActiveSelf());

    Preferences::SetInt("total_stars", 40);
    beach->RefreshInfo();
    EXPECT_EQ(beach->mapProgress->text, "50%") << "21 of 42";
    EXPECT_TRUE(beach->enterButton->interactable);
    EXPECT_TRUE(beach->playButton->ActiveSelf());
    EXPECT_FALSE(beach->lockedButton->ActiveSelf());
    EXPECT_TRUE(beach->locationIcon->ActiveSelf());
}

TEST_F(AreaCard, ShareIsCutNotRounded) {
    struct Case {
        int stars;
        int percent;
    };
    // The share is taken of 42 stars. 41 of them are 97.6 percent and must show as 97, so that 100
    // appears only when every star is collected; 1 star is 2.4 percent and shows as 2.
    for (Case c : {Case{1, 2}, Case{21, 50}, Case{41, 97}, Case{42, 100}, Case{0, 0}}) EXPECT_EQ(AreaUI::CollectedPercent(c.stars), c.percent) << c.stars;
}

TEST_F(AreaCard, TheCurrentAreaCannotBeEntered) {
    ASSERT_NE(levelflow::GameManager::itself, nullptr);
    // The manager's current map is what closes this card: the same area is open by its stars in
    // the star check test below.
    levelflow::GameManager::itself->current_map = MAP_TYPE::SUBURBS;
    AreaUI* suburbs = Card(MAP_TYPE::SUBURBS);
    suburbs->RefreshInfo();
    EXPECT_FALSE(suburbs->enterButton->interactable);
    EXPECT_FALSE(suburbs->playButton->ActiveSelf());
}

TEST_F(AreaCard, ALockedCardSaysHowManyStarsItNeeds) {
    AreaUI* winter = Card(MAP_TYPE::WINTER);
    GameObject* popup_object = Engine::CreateObject("Popup");
    auto* popup = popup_object->AddComponent<levelflow::StarsLockPopUp>();
    popup->message = Engine::CreateObject("Message", &popup_object->transform)->AddComponent<platform::Label>();
    // The popup is handed over before the first frame and the refresh, so it is in place by the
    // time the lock button is clicked.
    winter->not_enough_stars_popup = popup;
    Frames(1);
    winter->RefreshInfo();
    winter->lockedButton->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(popup_object->ActiveSelf());
    EXPECT_EQ(popup->message->text, "You need to collect 100 stars\nto unlock it.");
}

// The card must work out its requirement on demand instead of relying on a value left by
// RefreshInfo, which is not called here. A requirement still at zero would let 10 stars pass.
TEST_F(AreaCard, TheStarCheckHoldsBeforeTheFirstRefresh) {
    AreaUI* beach = Card(MAP_TYPE::OCEAN);
    Preferences::SetInt("total_stars", 10);
    EXPECT_FALSE(beach->CheckIfHasEnoughStars()) << "an unrefreshed card must not claim the beach is open";
    Preferences::SetInt("total_stars", 40);
    EXPECT_TRUE(beach->CheckIfHasEnoughStars());
    EXPECT_TRUE(Card(MAP_TYPE::SUBURBS)->CheckIfHasEnoughStars());
}

TEST_F(AreaCard, TheBuildMapHandAfterLevelThreeUntilTheBuildMapIsVisited) {
    GameObject* holder = Engine::CreateObject("MapButtons");
    auto* buttons = holder->AddComponent<town::MapUIButtons>();
    buttons->hand_pointer_buildMap = Engine::CreateObject("Hand");
    buttons->hand_pointer_buildMap->SetActive(false);
    // The stored number is the level still to be played: at 3 the third level is not yet passed,
    // at 4 it is.
    Preferences::SetInt("current_phantom_level", 3);
    Frames(2);
    EXPECT_FALSE(buttons->hand_pointer_buildMap->ActiveSelf()) << "not before level 3 is passed";
    Preferences::SetInt("current_phantom_level", 4);
    Frames(1);
    EXPECT_TRUE(buttons->hand_pointer_buildMap->ActiveSelf());

    levelflow::GameManager::itself->current_map = MAP_TYPE::MAIN_MAP;
    // Hidden by hand, so that the next check shows the component does not bring it back while the
    // build map is current.
    buttons->hand_pointer_buildMap->SetActive(false);
    Frames(1);
    EXPECT_FALSE(buttons->hand_pointer_buildMap->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt(town::MapUIButtons::BUILD_MAP_ONBOARDING_KEY, 0), 1);
    // Away from the build map again, with the level still at 4. The stored onboarding key is what
    // has to keep the hand hidden now.
    levelflow::GameManager::itself->current_map = MAP_TYPE::SUBURBS;
    Frames(2);
    EXPECT_FALSE(buttons->hand_pointer_buildMap->ActiveSelf()) << "hidden for good";
}

TEST_F(AreaCard, OpeningThePanelRefreshesEveryCardAndShowsTheBackButton) {
    GameObject* panel_object = Engine::CreateObject("AreaPanel");
    auto* panel = panel_object->AddComponent<town::AreaSelectionUI>();
    panel->backButtonUI = Engine::CreateObject("Back", &panel_object->transform)->AddComponent<platform::Button>();
    AreaUI* farm = Card(MAP_TYPE::FARM);
    // The empty entry stands for a slot without a card; refreshing has to skip it.
    panel->areas = {farm, nullptr};
    panel_object->SetActive(false);
    // Set after the card was made and without a refresh by the test, so "5 / 20" can only come
    // from opening the panel.
    Preferences::SetInt("total_stars", 5);
    panel->SetAreaSelectionUIActive(true);
    EXPECT_TRUE(panel_object->ActiveSelf());
    EXPECT_TRUE(panel->backButtonUI->game_object->ActiveSelf());
    EXPECT_EQ(farm->mapProgress->text, "5 / 20");
    // Closing hides the back button at once, but the panel object itself stays active until a
    // later frame.
    panel->SetAreaSelectionUIActive(false);
    EXPECT_TRUE(panel_object->ActiveSelf()) << "an open panel closes through its animation";
    EXPECT_FALSE(panel->backButtonUI->game_object->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel_object->ActiveSelf()) << "without an animation it goes at the next frame";
}

TEST_F(AreaCard, ThePanelGoesOnceItsClosingAnimationHasRunAndItsBackButtonClosesIt) {
    GameObject* panel_object = Engine::CreateObject("AreaPanel");
    auto* animator = panel_object->AddComponent<platform::Animator>();
    // With a real controller the panel has a closing animation to wait for, unlike in the test
    // above, where it goes at the next frame.
    animator->SetController(platform::AnimatorController::Load("Animations/Town/AreaPanel"));
    ASSERT_TRUE(animator->HasController());
    auto* panel = panel_object->AddComponent<town::AreaSelectionUI>();
    panel->backButtonUI = Engine::CreateObject("Back", &panel_object->transform)->AddComponent<platform::Button>();
    panel_object->SetActive(false);
    panel->SetAreaSelectionUIActive(true);
    Frames(2);
    panel->backButtonUI->Click();
    Frames(3);
    EXPECT_TRUE(panel_object->ActiveSelf()) << "still closing";
    // Opening again must call off the pending close; otherwise the panel would vanish when the
    // earlier closing ran out.
    panel->SetAreaSelectionUIActive(true);
    Frames(30);
    EXPECT_TRUE(panel_object->ActiveSelf()) << "opened again while closing: it stays";
    panel->backButtonUI->Click();
    // The same 30 frames that left the reopened panel standing are enough to remove it here, so
    // the earlier wait was long enough to prove something.
    Frames(30);
    EXPECT_FALSE(panel_object->ActiveSelf());
}

}  // namespace
