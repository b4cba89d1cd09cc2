// The personalised-ads switch of the shipped start menu's settings window:
// opening the window shows the stored answer and answers nothing; flipping
// the switch asks the parental question first; the right answer stores the
// new answer and hands it to the ad layer, and the next launch shows it.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Label.h"
#include "services/ParentalGate.h"
#include "services/PrivacyAndConsentController.h"
#include "services/SavedData.h"
#include "tests/services/StartMenuLaunch.h"

namespace {

const char* const SWITCH = "Settings/Panel/ConsentToggle";

class ConsentSwitch : public slidehaul_test::StartMenuLaunch {
protected:
    void SetUp() override { platform::Log::SetEcho(false); }
    void TearDown() override { app::Runtime::Shutdown(); }

    // A first launch answered on the consent pop-up, then a second launch.
    void AnsweredEarlier(const char* answer_button) {
        std::error_code ec;
        app::Runtime::Shutdown();
        std::filesystem::remove_all(root.File("data"), ec);
        Launch();
        Press("PrivacyPopups/TermsPopup/Panel/AgreeButton");
        for (int i = 0; i < 120 && !Active("PrivacyPopups/ConsentPopup"); ++i) Frames(1);
        Press(std::string("PrivacyPopups/ConsentPopup/Panel/") + answer_button);
        Relaunch();
        ASSERT_EQ(controller->state, PrivacyAndConsentController::STATE_DISABLED);
    }
    void OpenSettings() {
        Press("Canvas/SettingsButton");
        Frames(10);
        platform::GameObject* holder = platform::Engine::Find(SWITCH, true);
        ASSERT_NE(holder, nullptr);
        ASSERT_TRUE(holder->ActiveInHierarchy());
        toggle = holder->GetComponent<platform::Toggle>();
        ASSERT_NE(toggle, nullptr);
    }
    static int Saved(const char* key) { return Pebblin::SavedData::GetInt(key, -1); }
    // The switch's look is the state a parent reads: green "on" or grey "off".
    static void ExpectLook(bool on) {
        EXPECT_EQ(Active(std::string(SWITCH) + "/On"), on);
        EXPECT_EQ(Active(std::string(SWITCH) + "/Off"), !on);
    }

    // Presses the right sum, or a wrong one, on the parental gate.
    static void AnswerGate(bool right) {
        ParentalGate* gate = ParentalGate::instance;
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->Showing());
        for (platform::Button* answer : gate->answersObj) {
            const bool is_sum = answer->game_object->GetComponentInChildren<platform::Label>(true)->text ==
                                std::to_string(gate->result);
            if (is_sum == right && answer->game_object->ActiveSelf()) {
                answer->Click();
                return;
            }
        }
        FAIL() << "no such answer";
    }

    platform::Toggle* toggle = nullptr;
};

TEST_F(ConsentSwitch, OpeningShowsTheStoredAnswerAndAnswersNothing) {
    struct Case {
        const char* answer_button;
        bool shown_on;
    };
    for (const Case c : {Case{"NoButton", false}, Case{"YesButton", true}}) {
        SCOPED_TRACE(c.answer_button);
        AnsweredEarlier(c.answer_button);
        const int gave = Saved("gave_consent_to_collect_data");
        OpenSettings();
        EXPECT_EQ(toggle->is_on, c.shown_on);
        ExpectLook(c.shown_on);
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_DISABLED) << "showing the answer is no answer";
        EXPECT_EQ(Saved("gave_consent_to_collect_data"), gave);
        EXPECT_EQ(Saved("personalized_data_consent"), c.shown_on ? 1 : 0);
        // Closed and opened again: still the same, still unanswered.
        Press("Settings/OkButton");
        Frames(30);
        OpenSettings();
        EXPECT_EQ(toggle->is_on, c.shown_on);
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_DISABLED);
    }
}

TEST_F(ConsentSwitch, FlippingStoresTheNewAnswerReachesTheAdLayerAndIsShownNextLaunch) {
    AnsweredEarlier("NoButton");
    OpenSettings();
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        // A child taps the switch: the question comes, a wrong answer changes nothing.
        toggle->PointerUp(true);
        Frames(1);
        EXPECT_EQ(toggle->is_on, !on);
        ExpectLook(!on);
        AnswerGate(false);
        Frames(1);
        EXPECT_EQ(toggle->is_on, !on);
        EXPECT_EQ(Saved("personalized_data_consent"), on ? 0 : 1);
        // The parent taps it and answers.
        toggle->PointerUp(true);
        Frames(1);
        AnswerGate(true);
        Frames(1);
        EXPECT_EQ(toggle->is_on, on);
        ExpectLook(on);
        EXPECT_EQ(Saved("personalized_data_consent"), on ? 1 : 0);
        EXPECT_EQ(Saved("gave_consent_to_collect_data"), on ? 1 : 0);
        EXPECT_EQ(Pebblin::AdServices::consent_to_collect_data, on);
        EXPECT_EQ(Saved("show_privacy_popup"), 0);
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_DONE);
    }
    Relaunch();
    EXPECT_FALSE(Active("PrivacyPopups/TermsPopup")) << "a changed answer does not ask again";
    OpenSettings();
    EXPECT_TRUE(toggle->is_on);
    ExpectLook(true);
}

}  // namespace
