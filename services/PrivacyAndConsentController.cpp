/*
 * Leads the player through the terms and the consent question, then stores the answer and passes
 * it on. Start reads the stored flag and either opens the terms or only asks for the social kit to
 * be set again. Button taps move the state forward, while Update shows the consent pop-up and
 * waits for the kit. Every answer, from the pop-up or the settings switch, goes through
 * ApplyConsent, and the kit's settings are later read back from the saved data.
 */
#include "services/PrivacyAndConsentController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/native/SimulatedSocialKit.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "platform/ui/BrowserView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/ParentalGate.h"
#include "services/ParentalGateButtonLock.h"
#include "services/PrivacyPolicyController.h"
#include "services/SavedData.h"

void PrivacyAndConsentController::RegisterType() {
    // The operation named "ApplyConsentFromSettings" runs ApplyConsentFromSettingsToggle, not the
    // method of its own name, which needs a toggle as argument.
    platform::TypeBuilder<PrivacyAndConsentController>("PrivacyAndConsentController")
        .Field("agree_privacy_popup", &PrivacyAndConsentController::agree_privacy_popup)
        .Field("consent_popup", &PrivacyAndConsentController::consent_popup)
        .Field("ui_buttons", &PrivacyAndConsentController::ui_buttons)
        .Field("settings_toggle", &PrivacyAndConsentController::settings_toggle)
        .Field("offline_popup_template", &PrivacyAndConsentController::offline_popup_template)
        .Field("agree_button", &PrivacyAndConsentController::agree_button)
        .Field("consent_yes_button", &PrivacyAndConsentController::consent_yes_button)
        .Field("consent_no_button", &PrivacyAndConsentController::consent_no_button)
        .Field("privacy_lock", &PrivacyAndConsentController::privacy_lock)
        .Operation("AgreeTerms", &PrivacyAndConsentController::AgreeTerms)
        .Operation("ApplyConsentYes", &PrivacyAndConsentController::ApplyConsentYes)
        .Operation("ApplyConsentNo", &PrivacyAndConsentController::ApplyConsentNo)
        .Operation("ApplyConsentFromSettings", &PrivacyAndConsentController::ApplyConsentFromSettingsToggle)
        .Operation("ShowPrivacyPolicy", &PrivacyAndConsentController::ShowPrivacyPolicy);
}

void PrivacyAndConsentController::Awake() {
    if (agree_button) agree_button->on_click.AddListener([this] { AgreeTerms(); });
    if (consent_yes_button) consent_yes_button->on_click.AddListener([this] { ApplyConsent(true); });
    if (consent_no_button) consent_no_button->on_click.AddListener([this] { ApplyConsent(false); });
    // The lock reports a correct answer only, so this listener opens the policy without asking
    // again.
    if (privacy_lock) privacy_lock->onCorrectAnswer.AddListener([this] { ShowPrivacyPolicy(); });
}

void PrivacyAndConsentController::Start() {
    state = STATE_DISABLED;
    // A first launch has no record and gets the fallback 1, which asks the questions.
    show_privacy_int = Pebblin::SavedData::GetInt(SHOW_PRIVACY_KEY, 1);
    // Only the 0 stored with an answer skips the questions; anything else
    // (also a damaged record) asks them, as the analytics wait for them.
    if (show_privacy_int != 0) {
        ShowButtons(false);
        if (agree_privacy_popup) agree_privacy_popup->Show();
        state = STATE_TERMS;
    } else {
        // Answered in an earlier launch: only the social kit needs it again.
        set_fb_events = true;
    }
}

void PrivacyAndConsentController::Update(float) {
    if (state == STATE_CONSENT && consent_popup) {
        const bool terms_up = agree_privacy_popup && agree_privacy_popup->IsUp();
        // Checked each frame, so the question waits until the terms are down and comes back if its
        // pop-up closes without an answer.
        if (!terms_up && !consent_popup->IsUp()) consent_popup->Show();
    }
    // The kit may come up long after the answer; the flag holds the request until then, and
    // ApplySocialKitSettings clears it.
    if (set_fb_events && platform::SimulatedFacebookKit::IsInitialized()) ApplySocialKitSettings();
}

void PrivacyAndConsentController::AgreeTerms() {
    if (agree_privacy_popup) agree_privacy_popup->Hide();
    // Nothing is stored yet: a player who quits before answering the consent question sees the
    // terms again at the next launch.
    state = STATE_CONSENT;
}

void PrivacyAndConsentController::ApplyConsent(bool val) {
    if (on_answer) on_answer(val);
    // The answer is stored before set_fb_events is raised, because ApplySocialKitSettings takes it
    // from the saved data and not from this call.
    Pebblin::SavedData::SetInt(CONSENT_KEY, val ? 1 : 0);
    Pebblin::SavedData::SetInt(SHOW_PRIVACY_KEY, 0);
    if (consent_popup) consent_popup->Hide();
    ShowButtons(true);
    // Leaving STATE_CONSENT keeps Update from showing the pop-up again.
    state = STATE_DONE;
    set_fb_events = true;
}

void PrivacyAndConsentController::ApplyConsentFromSettings(const platform::Toggle& toggle) { ApplyConsent(toggle.is_on); }

void PrivacyAndConsentController::ApplyConsentFromSettingsToggle() {
    if (!settings_toggle) return;
    const bool wanted = settings_toggle->is_on;
    // No stored answer counts as a no. Example: with 1 stored and the switch turned off, wanted is
    // false and stored is true, so the switch goes back on until the question is answered, and
    // then 0 is stored.
    const bool stored = Pebblin::SavedData::GetInt(CONSENT_KEY, 0) == 1;
    if (wanted == stored) return;
    // The switch keeps the stored answer until a grown-up answered the question.
    settings_toggle->is_on = stored;
    // The gate outlives the scene: an answer given after this controller
    // went with its scene changes nothing.
    ParentalGate::Guard([this, wanted, alive = std::weak_ptr<int>(alive_)] {
        // Must stay ahead of any use of a member, since the captured pointer does not keep the
        // controller alive.
        if (alive.expired()) return;
        if (settings_toggle) settings_toggle->is_on = wanted;
        ApplyConsent(wanted);
    });
}

void PrivacyAndConsentController::ShowPrivacyPolicy() {
    // Comes first because the test below reads the showing_offline_page that this call leaves. The
    // search by name keeps repeated taps from stacking pop-ups, so the template's object must bear
    // POPUP_NAME.
    Pebblin::PrivacyPolicyController::Show();
    // Offline, the packed page says so; the pop-up over the game lets the
    // reader try the real page again.
    if (Pebblin::PrivacyPolicyController::showing_offline_page && !offline_popup_template.empty() &&
        !platform::Engine::Find(Pebblin::PrivacyPolicyController::POPUP_NAME))
        platform::Engine::Instantiate(offline_popup_template);
}

void PrivacyAndConsentController::ShowButtons(bool val) {
    for (platform::GameObject* button : ui_buttons)
        if (button) button->SetActive(val);
}

void PrivacyAndConsentController::ApplySocialKitSettings() {
    using Kit = platform::SimulatedSocialKit;
    // Reading the stored answer lets one path serve both a new answer and a later launch, where no
    // answer is given.
    const bool c = Pebblin::SavedData::GetInt(CONSENT_KEY, 0) == 1;
    Kit::SetAdvertiserIDCollectionEnabled(c);
    Kit::SetAutoLogAppEventsEnabled(c);
    Kit::SetAdvertiserTrackingEnabled(c);
    Kit::SetDataProcessingOptions({});
    // The one switch with the opposite sense: a yes (c true) allows collection and sets the limit
    // to false.
    Kit::SetLimitEventUsage(!c);
    // Called after the switches, so that the activation already runs under the player's answer.
    Kit::ActivateApp();
    platform::Log::Info(std::string("FB autologevents: ") + (c ? "True" : "False"));
    // Cleared so that Update does this once per answer; the next ApplyConsent raises it again.
    set_fb_events = false;
}
