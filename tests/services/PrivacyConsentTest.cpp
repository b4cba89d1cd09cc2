// The first-launch privacy flow in the shipped start menu, behind the shipped
// intro: terms, then consent, the answers stored and handed to the ad layer
// and the social kit; later launches skip it; the settings toggle changes
// the answer.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/SimulatedSocialKit.h"
#include "platform/device/Device.h"
#include "platform/ui/BrowserView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "services/ParentalGate.h"
#include "services/PrivacyAndConsentController.h"
#include "services/PrivacyPolicyController.h"
#include "services/SavedData.h"
#include "tests/services/StartMenuLaunch.h"

namespace {

// The buttons that stay hidden while a question is open. ButtonsShown checks them as one group.
const char* const START_BUTTONS[] = {"Canvas/PlayButton", "Canvas/LevelsButton", "Canvas/GarageButton", "Canvas/SettingsButton"};

// Stands in for the real browser and keeps the addresses in the order they were opened, so a test
// can tell that nothing, the packed page or another page was asked for.
class RecordingBrowser : public platform::BrowserBackend {
public:
    std::vector<std::string> opened;
    void Open(const std::string& url, const platform::BrowserOptions&) override { opened.push_back(url); }
    void Close() override {}
};

// Every test begins with the game already launched and, as nothing has been answered yet, with the
// terms showing. TearDown also drops the device overrides, or the offline state set by one test
// would reach the next.
class PrivacyConsent : public slidehaul_test::StartMenuLaunch {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        Launch();
    }
    void TearDown() override {
        app::Runtime::Shutdown();
        platform::Device::ResetOverrides();
    }

    // True only when all the buttons agree with the argument. With some shown and some hidden both
    // ButtonsShown(true) and ButtonsShown(false) are false, so one is not the negation of the
    // other.
    static bool ButtonsShown(bool shown) {
        for (const char* b : START_BUTTONS)
            if (Active(b) != shown) return false;
        return true;
    }
    // Frames until the consent question is up (the terms pop-up animates out first).
    static bool UntilConsentShown() {
        // Gives up after 120 frames, so a pop-up that does not come fails the test instead of
        // hanging it.
        for (int i = 0; i < 120; ++i) {
            // The first frame with the consent pop-up decides: if the terms are still active then,
            // the result is false at once, because the two must not be up together.
            if (Active("PrivacyPopups/ConsentPopup")) return !Active("PrivacyPopups/TermsPopup");
            Frames(1);
        }
        return false;
    }
    // Keeps the order of the calls and leaves out those of other kits. The list reaches back to
    // the last CallRecorder::Clear, so a test clears it just before the step it wants to watch.
    static std::vector<std::string> SocialCalls() {
        std::vector<std::string> calls;
        for (const auto& call : platform::CallRecorder::Calls())
            if (call.kit == platform::SimulatedSocialKit::KIT) calls.push_back(call.ToString());
        return calls;
    }

};

TEST_F(PrivacyConsent, FirstLaunchAsksTermsThenConsentAndAppliesTheAnswerEverywhere) {
    struct Case {
        const char* button;
        int stored;
        const char* kit_flag;
    };
    // Each answer gets a first launch of its own. For NoButton the stored value is 0, the kit's
    // flags are "false" and its usage limit is "true"; YesButton turns all three round.
    for (const Case c : {Case{"NoButton", 0, "false"}, Case{"YesButton", 1, "true"}}) {
        SCOPED_TRACE(c.button);
        std::error_code ec;
        app::Runtime::Shutdown();
        // Runs after Shutdown, so the closing game cannot write its data back. Without the removal
        // the second round would find the first round's answer and ask nothing. The error code
        // keeps a failed removal from throwing; the state check after Launch would show it.
        std::filesystem::remove_all(root.File("data"), ec);
        Launch();
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_TERMS);
        EXPECT_TRUE(Active("PrivacyPopups/TermsPopup"));
        EXPECT_FALSE(Active("PrivacyPopups/ConsentPopup"));
        EXPECT_TRUE(ButtonsShown(false));
        EXPECT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
        Frames(60);
        // The ads still wait: nothing was answered.
        EXPECT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
        // Drops the calls made so far, since the list at the end is compared as a whole.
        platform::CallRecorder::Clear();

        Press("PrivacyPopups/TermsPopup/Panel/AgreeButton");
        // The state moves on with the press itself, while the pop-up follows some frames later;
        // hence the wait on the next line.
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_CONSENT);
        ASSERT_TRUE(UntilConsentShown());
        EXPECT_TRUE(ButtonsShown(false));
        // Agreeing to the terms alone must not write the record that skips the questions, as the
        // consent is still open.
        EXPECT_FALSE(Pebblin::SavedData::HasKey("show_privacy_popup"));

        // Read before the next frame: once the ad services read the
        // configuration, a player under the age limit has no consent (their rule).
        Press(std::string("PrivacyPopups/ConsentPopup/Panel/") + c.button);
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_DONE);
        // The default of -1 is neither answer. With 0 as the default a missing key would pass for
        // a stored "no".
        EXPECT_EQ(Pebblin::SavedData::GetInt("personalized_data_consent", -1), c.stored);
        // It is 0 for both answers: it records that the questions were answered, not what the
        // answer was.
        EXPECT_EQ(Pebblin::SavedData::GetInt("show_privacy_popup", -1), 0);
        EXPECT_EQ(Pebblin::SavedData::GetInt("gave_consent_to_collect_data", -1), c.stored);
        EXPECT_EQ(Pebblin::SavedData::GetInt("privacy_settings_collected", -1), 1);
        EXPECT_TRUE(Pebblin::AdServices::is_privacy_settings_collected);
        Frames(30);
        EXPECT_FALSE(Active("PrivacyPopups/ConsentPopup"));
        EXPECT_TRUE(ButtonsShown(true));
        // Released: the ad services went on to read the configuration.
        EXPECT_NE(Pebblin::AdServices::state, Pebblin::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
        const std::string flag = c.kit_flag;
        // The limit runs against the other flags: consent given means that event use is not
        // limited.
        const std::string limit = c.stored ? "false" : "true";
        const std::vector<std::string> expected = {
            "social.SetAdvertiserIDCollectionEnabled(" + flag + ")", "social.SetAutoLogAppEventsEnabled(" + flag + ")",
            "social.SetAdvertiserTrackingEnabled(" + flag + ")", "social.SetDataProcessingOptions()",
            "social.SetLimitEventUsage(" + limit + ")", "social.ActivateApp()"};
        // Number, order and arguments of the calls must all match, with ActivateApp after the
        // privacy settings.
        EXPECT_EQ(SocialCalls(), expected);
    }
}

TEST_F(PrivacyConsent, ALaterLaunchAsksNothingAndReappliesTheStoredAnswer) {
    Press("PrivacyPopups/TermsPopup/Panel/AgreeButton");
    ASSERT_TRUE(UntilConsentShown());
    Press("PrivacyPopups/ConsentPopup/Panel/YesButton");
    // Lets calls that still follow from the press run before the list is cleared, so that what is
    // counted below belongs to the relaunch.
    Frames(2);
    platform::CallRecorder::Clear();
    Relaunch();
    // A launch that asks nothing ends in STATE_DISABLED, whereas STATE_DONE is reached by
    // answering.
    EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_DISABLED);
    Frames(30);
    EXPECT_FALSE(Active("PrivacyPopups/TermsPopup"));
    EXPECT_FALSE(Active("PrivacyPopups/ConsentPopup"));
    EXPECT_TRUE(ButtonsShown(true));
    ASSERT_FALSE(SocialCalls().empty());
    EXPECT_EQ(SocialCalls().front(), "social.SetAdvertiserIDCollectionEnabled(true)");
    // The same number of calls as after a fresh answer, so the settings are applied in full and
    // not just the first one.
    EXPECT_EQ(SocialCalls().size(), 6u);
}

// Only the stored 0 of a given answer skips the questions: any other
// record (a damaged or hand-edited one) asks again, so play never starts
// with analytics held back for good.
TEST_F(PrivacyConsent, AStoredRecordThatIsNoAnswerAsksAgain) {
    // Two numbers other than 0 and a text that is no number. The values are written as strings
    // because SetInt could not store the last one, and saved at once so that the relaunch finds
    // them.
    for (const char* stored : {"2", "-1", "yes"}) {
        SCOPED_TRACE(stored);
        Pebblin::SavedData::SetString("show_privacy_popup", stored);
        Pebblin::SavedData::Save();
        Relaunch();
        EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_TERMS);
        Frames(30);
        EXPECT_TRUE(Active("PrivacyPopups/TermsPopup"));
        EXPECT_TRUE(ButtonsShown(false));
    }
}

TEST_F(PrivacyConsent, TheSettingsToggleChangesTheAnswerAtAnyTime) {
    Press("PrivacyPopups/TermsPopup/Panel/AgreeButton");
    ASSERT_TRUE(UntilConsentShown());
    Press("PrivacyPopups/ConsentPopup/Panel/NoButton");
    ASSERT_EQ(Pebblin::SavedData::GetInt("personalized_data_consent", -1), 0);
    platform::GameObject* holder = platform::Engine::CreateObject("ConsentToggle");
    auto* toggle = holder->AddComponent<platform::Toggle>();
    // The opposite of the stored 0, so the 1 expected below can only come from the toggle.
    toggle->is_on = true;
    platform::CallRecorder::Clear();
    controller->ApplyConsentFromSettings(*toggle);
    EXPECT_EQ(Pebblin::SavedData::GetInt("personalized_data_consent", -1), 1);
    EXPECT_EQ(Pebblin::SavedData::GetInt("gave_consent_to_collect_data", -1), 1);
    // The stored values are there as soon as the call returns; the social kit's calls are looked
    // at a frame later.
    Frames(1);
    ASSERT_FALSE(SocialCalls().empty());
    EXPECT_EQ(SocialCalls().front(), "social.SetAdvertiserIDCollectionEnabled(true)");
}

TEST_F(PrivacyConsent, ThePrivacyLinkAsksTheParentalQuestionFirst) {
    RecordingBrowser browser;
    platform::BrowserView::SetBackend(&browser);
    ParentalGate* gate = ParentalGate::instance;
    ASSERT_NE(gate, nullptr);
    // The wrong answer goes first, so the second round also shows that the gate asks again after a
    // refusal.
    for (bool right : {false, true}) {
        Press("PrivacyPopups/TermsPopup/Panel/PolicyButton");
        ASSERT_TRUE(Active("Pebblin/ParentalGate/Dialog"));
        EXPECT_TRUE(browser.opened.empty());
        for (platform::Button* answer : gate->answersObj) {
            // The right button is known by its label: with a result of 12 it is the one that reads
            // "12". The round with the wrong answer clicks the first button that reads anything
            // else.
            const bool is_sum = answer->game_object->GetComponentInChildren<platform::Label>(true)->text == std::to_string(gate->result);
            if (is_sum != right) continue;
            answer->Click();
            break;
        }
        EXPECT_FALSE(Active("Pebblin/ParentalGate/Dialog"));
        // The list is not cleared between the rounds, so it holds 0 addresses after the wrong
        // answer and 1 after the right one.
        EXPECT_EQ(browser.opened.size(), right ? 1u : 0u);
    }
    // Still on the terms: the flow goes on where it was.
    EXPECT_EQ(controller->state, PrivacyAndConsentController::STATE_TERMS);
    EXPECT_TRUE(Active("PrivacyPopups/TermsPopup"));
}

TEST_F(PrivacyConsent, OfflineThePolicyOpensThePackedPageAndOffersToTryAgain) {
    RecordingBrowser browser;
    platform::BrowserView::SetBackend(&browser);
    const std::string packed = platform::BrowserView::LocalUrl(Pebblin::PrivacyPolicyController::OFFLINE_PAGE);
    const std::string popup = Pebblin::PrivacyPolicyController::POPUP_NAME;
    platform::Device::SetReachability(platform::NetworkReachability::NotReachable);
    // One tap on the offline pop-up: the child that is pressed, whether the pop-up is gone
    // afterwards, and how many pages the tap itself opens.
    struct Case {
        const char* tapped;
        bool gone;
        size_t pages_opened;
    };
    const Case cases[] = {
        {"PrivacyPolicyPopupMain", false, 0},          // the panel keeps the tap
        {"PrivacyPolicyPopupBackground", true, 0},
        {"PrivacyPolicyPopupBtnClose", true, 0},
        {"PrivacyPolicyPopupBtnTryAgain", true, 1},   // the policy once more, then gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        // The cases share a pop-up while it lasts. The panel's tap leaves it up, so the background
        // case goes on with the same one; the background closes it, so the last two cases each
        // open a new one.
        if (!platform::Engine::Find(popup, true)) {
            browser.opened.clear();
            controller->ShowPrivacyPolicy();
            EXPECT_EQ(browser.opened, std::vector<std::string>{packed});
        }
        ASSERT_NE(platform::Engine::Find(popup, true), nullptr);
        // Forgets the page that came with the pop-up. Otherwise the try-again case would count 2
        // pages instead of 1.
        browser.opened.clear();
        Press(popup + "/" + c.tapped);
        // The pop-up's removal is checked after a few frames, not at the moment of the tap.
        Frames(3);
        EXPECT_EQ(platform::Engine::Find(popup, true) == nullptr, c.gone);
        EXPECT_EQ(browser.opened.size(), c.pages_opened);
        for (const std::string& url : browser.opened) EXPECT_EQ(url, packed);
    }
    // Online the policy opens without the pop-up.
    platform::Device::SetReachability(platform::NetworkReachability::ViaLocalAreaNetwork);
    browser.opened.clear();
    controller->ShowPrivacyPolicy();
    Frames(1);
    EXPECT_EQ(platform::Engine::Find(popup, true), nullptr);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_NE(browser.opened[0], packed);
}

}  // namespace
