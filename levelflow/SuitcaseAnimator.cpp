/*
 * Runs the opening of the suitcase on its own clock: After queues a step and Update runs it once
 * its time has come. OpenSuitcase plays the opening and later offers a second one, TriggerMoneyPop
 * queues a pop and then a payout for each money bundle, and PayBundle sends the coins to
 * ProgressCont. A queued step that still owes coins carries its bundle number, which lets
 * PayPending pay early when the screen is left.
 */
#include "levelflow/SuitcaseAnimator.h"

#include "ads/AdsController.h"
#include "analytics/AnalyticsWrapper.h"
#include "levelflow/ProgressCont.h"
#include "levelflow/RewardScreenGUI.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace levelflow {

// The gaps grow by one step each time: bundles 0, 1, 2 and 3 pop after 0, 1, 3 and 6 steps.
float SuitcaseAnimator::PopDelay(int i) { return POP_DELAY_STEP * static_cast<float>(i * (i + 1) / 2); }

void SuitcaseAnimator::Start() {
    if (!suitcase_animator) suitcase_animator = game_object->GetComponent<platform::Animator>();
    canOpenAnother = true;
    for (platform::Button* button : {openAnotherButton, openAnotherButtonField}) {
        if (!button) continue;
        // Both callbacks hold only a weak pointer; once OnDestroy has reset alive, a late ad
        // result is dropped instead of touching a destroyed component.
        button->on_click.AddListener([this, alive = std::weak_ptr<bool>(alive)] {
            AdsController::ShowSuitcaseAd([this, alive](bool watched) {
                // The ad may end after the screen has gone.
                if (!alive.expired()) OpenAnotherSuitcase(watched);
            });
        });
    }
}

void SuitcaseAnimator::OnDestroy() { alive.reset(); }

void SuitcaseAnimator::After(float delay, std::function<void()> run, int bundle) {
    timed.push_back({clock + delay, std::move(run), bundle});
}

void SuitcaseAnimator::Update(float dt) {
    clock += dt;
    // Steps due now may schedule more; run them in time order.
    for (bool ran = true; ran;) {
        ran = false;
        for (size_t i = 0; i < timed.size(); ++i) {
            if (timed[i].at > clock) continue;
            // The step leaves the list before it runs, because it may call After, which can move
            // the list's storage. The scan then starts over from the front, as the old index may
            // no longer fit.
            Timed due = std::move(timed[i]);
            timed.erase(timed.begin() + static_cast<long>(i));
            due.run();
            ran = true;
            break;
        }
    }
}

void SuitcaseAnimator::Play(platform::GameObject* particle, bool on) {
    if (particle) particle->SetActive(on);
}

void SuitcaseAnimator::OpenSuitcase() {
    if (opening) return;   // one tap opens it once
    opening = true;
    if (suitcase_animator) suitcase_animator->SetTrigger("Claim");
    if (reward_screen_gui) reward_screen_gui->ClaimReward();
    Play(stars_particle, true);
    AnalyticsWrapper::TrackSuitCaseOpen();
    if (!canOpenAnother) return;
    After(ANOTHER_OPEN_DELAY, [this] {
        if (!canOpenAnother) return;
        if (reward_screen_gui) reward_screen_gui->AdOpen();
        Play(stars_flow_particle, true);
        if (suitcase_animator) suitcase_animator->SetTrigger("Another");
        canOpenAnother = false;
    });
}

void SuitcaseAnimator::TriggerMoneyPop() {
    for (size_t i = 0; i < money_animators.size(); ++i) {
        int bundle = static_cast<int>(i);
        After(PopDelay(bundle), [this, bundle] {
            if (money_animators[bundle]) money_animators[bundle]->SetTrigger("MoneyPop");
            // The pop step has already left the list, so a pop has one entry owing coins at a
            // time: first itself, then this payout.
            After(POP_TO_COINS, [this, bundle] { PayBundle(bundle); }, bundle);
        }, bundle);
    }
    After(RAY_DISAPPEAR_DELAY, [this] {
        Play(stars_flow_particle, false);
        Play(sparcle_particle, false);
        Play(shine_particle, false);
    });
}

void SuitcaseAnimator::PayBundle(int bundle) {
    // The index is not checked, so money_animators must not shrink while steps are queued. An
    // empty slot pays from the suitcase's own position.
    platform::Animator* money = money_animators[bundle];
    platform::Vec3 at = money ? money->game_object->transform.Position() : game_object->transform.Position();
    if (ProgressCont::itself) ProgressCont::itself->AddFlyingCoins(at, COINS_PER_BUNDLE);
}

void SuitcaseAnimator::PayPending() {
    std::vector<int> bundles;
    for (const Timed& t : timed)
        if (t.bundle >= 0) bundles.push_back(t.bundle);
    // The list is emptied before paying, so no queued step can pay these bundles again.
    timed.clear();
    for (int bundle : bundles) PayBundle(bundle);
}

void SuitcaseAnimator::SuitcaseIdle() {
    if (reward_screen_gui) reward_screen_gui->SetGUIIdle();
    Play(shine_particle, true);
}

// No coins are paid here; they come when TriggerMoneyPop runs again.
void SuitcaseAnimator::OpenAnotherSuitcase(bool watched) {
    if (!watched) return;
    if (suitcase_animator) suitcase_animator->SetTrigger("Claim");
    if (reward_screen_gui) {
        reward_screen_gui->ClaimReward();
        reward_screen_gui->OpenAnotherUI();
    }
    Play(stars_particle, true);
    AnalyticsWrapper::TrackAnotherSuitCaseOpen();
    for (platform::Animator* money : money_animators)
        if (money) money->SetTrigger("RestartMoney");
}

}  // namespace levelflow
