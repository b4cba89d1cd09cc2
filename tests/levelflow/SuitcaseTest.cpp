/*
 * Times the reward suitcase inside a loaded level: when its money bundles pay, when a second
 * suitcase is offered, and what an early exit pays. Each test starts an action on
 * SuitcaseAnimator, steps the runtime by small fixed steps and compares the stored coin total with
 * the one noted in SetUp, or looks at which particle objects are active.
 */
#include <gtest/gtest.h>

#include "levelflow/ProgressCont.h"
#include "levelflow/RewardScreenGUI.h"
#include "levelflow/SuitcaseAnimator.h"
#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "tests/rewards/LevelFixture.h"

namespace {

using levelflow::SuitcaseAnimator;
using platform::Engine;
using platform::GameObject;

// A suitcase with four money bundles in a level's scene, where the coin counter lives.
class Suitcase : public slidehaul_test::LevelFixture {
protected:
    // Fine enough to tell the bundles apart: their delays of 0.012, 0.036 and 0.072 s are 3, 9 and
    // 18 steps.
    static constexpr float STEP = 0.004f;

    void SetUp() override {
        LevelFixture::SetUp();
        Load("Level_001");
        ASSERT_NE(levelflow::ProgressCont::itself, nullptr);
        GameObject* holder = Engine::CreateObject("Suitcase");
        suitcase = holder->AddComponent<SuitcaseAnimator>();
        for (int i = 0; i < 4; ++i)
            suitcase->money_animators.push_back(Engine::CreateObject("Money", &holder->transform)->AddComponent<platform::Animator>());
        suitcase->stars_particle = Engine::CreateObject("Stars");
        suitcase->stars_flow_particle = Engine::CreateObject("StarsFlow");
        suitcase->stars_particle->SetActive(false);
        suitcase->stars_flow_particle->SetActive(false);
        // One step lets the new components start before the coin total is noted as the baseline.
        Step(1);
        coins_before = Coins();
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) app::Runtime::Step(STEP);
    }
    // Adding a half rounds to the nearest step, so 0.036 s gives 9 steps even if the float
    // division lands just under 9.
    void For(float seconds) { Step(static_cast<int>(seconds / STEP + 0.5f)); }
    static int Coins() { return platform::Preferences::GetInt("total_coins", 0); }

    SuitcaseAnimator* suitcase = nullptr;
    int coins_before = 0;
};

TEST_F(Suitcase, BundlesPopOneAfterAnotherAndPayTwelveCoins) {
    const float delays[] = {0, 0.012f, 0.036f, 0.072f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(SuitcaseAnimator::PopDelay(i), delays[i]) << i;
    // The gaps grow by 0.012 s each time. With 0.2 s on top, the bundles pay 3 coins each at 0.2,
    // 0.212, 0.236 and 0.272 s, 12 in all.
    suitcase->TriggerMoneyPop();
    For(0.19f);
    EXPECT_EQ(Coins(), coins_before) << "a bundle pays 0.2 s after its pop";
    For(0.036f);
    EXPECT_EQ(Coins(), coins_before + 6) << "at 0.226 s the bundles of 0.2 and 0.212 s have paid, not the one of 0.236 s";
    For(0.1f);
    EXPECT_EQ(Coins(), coins_before + 12);
    For(1);
    EXPECT_EQ(Coins(), coins_before + 12);
}

TEST_F(Suitcase, TheSecondSuitcaseIsOfferedOnceTwoAndAHalfSecondsAfterTheFirstOpening) {
    suitcase->OpenSuitcase();
    EXPECT_TRUE(suitcase->stars_particle->ActiveSelf());
    // 2.45 s and then 2.55 s lie on either side of the 2.5 s wait.
    For(2.45f);
    EXPECT_TRUE(suitcase->canOpenAnother);
    EXPECT_FALSE(suitcase->stars_flow_particle->ActiveSelf());
    For(0.1f);
    EXPECT_FALSE(suitcase->canOpenAnother);
    EXPECT_TRUE(suitcase->stars_flow_particle->ActiveSelf());
    // Switched off by hand, so that a second offer would show by turning it on again.
    suitcase->stars_flow_particle->SetActive(false);
    suitcase->OpenSuitcase();
    For(3);
    EXPECT_FALSE(suitcase->stars_flow_particle->ActiveSelf()) << "offered once per visit";
}

TEST_F(Suitcase, AnAdClosedEarlyOpensNothing) {
    suitcase->OpenAnotherSuitcase(false);
    EXPECT_FALSE(suitcase->stars_particle->ActiveSelf());
    suitcase->OpenAnotherSuitcase(true);
    EXPECT_TRUE(suitcase->stars_particle->ActiveSelf());
}

TEST_F(Suitcase, LeavingEarlyKeepsTheCoinsAlreadyWon) {
    suitcase->TriggerMoneyPop();
    // Only the first bundle has paid by now; the next is due at 0.212 s.
    For(0.21f);
    EXPECT_EQ(Coins(), coins_before + 3);
    // Pays the other three bundles, 9 coins, at once. It must also cancel their waiting payments,
    // which would otherwise fall due within the next second.
    suitcase->PayPending();
    EXPECT_EQ(Coins(), coins_before + 12);
    For(1);
    EXPECT_EQ(Coins(), coins_before + 12) << "nothing paid twice";
}

}  // namespace
