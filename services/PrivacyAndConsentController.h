// The first-launch privacy flow of the start screen: the terms and privacy
// notice, then the question whether personalised data may be collected.
// The answer is stored, handed to the ad services (which wait for it) and
// applied to the social kit's data settings once that kit is up. Later
// launches skip the pop-ups and only re-apply the stored answer; the
// settings toggle can change it at any time, after the parental question.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/ConsentWindow.h"

namespace platform {
class Button;
class GameObject;
class Toggle;
}
class ParentalGateButtonLock;

class PrivacyAndConsentController : public platform::Component {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_TERMS = 1;
    static constexpr int STATE_CONSENT = 2;
    static constexpr int STATE_DONE = 3;

    static constexpr const char* SHOW_PRIVACY_KEY = "show_privacy_popup";
    static constexpr const char* CONSENT_KEY = "personalized_data_consent";

    int state = STATE_DISABLED;
    Pebblin::ConsentWindow* agree_privacy_popup = nullptr;
    Pebblin::ConsentWindow* consent_popup = nullptr;
    std::vector<platform::GameObject*> ui_buttons;
    // The personalised-data switch of the settings, when the scene has one.
    platform::Toggle* settings_toggle = nullptr;
    // The pop-ups' buttons, wired at set-up (content of the pop-ups' own
    // template cannot name the object above them).
    platform::Button* agree_button = nullptr;
    platform::Button* consent_yes_button = nullptr;
    platform::Button* consent_no_button = nullptr;
    // The privacy link's lock: the policy opens after the parental question.
    ParentalGateButtonLock* privacy_lock = nullptr;
    // The try-again pop-up made when the policy opens as its offline page.
    std::string offline_popup_template = "Templates/Services/PrivacyPolicyPopup";
    int show_privacy_int = 1;
    bool set_fb_events = false;

    // Takes each answer first: the ad services hold it and release the ads
    // (and the analytics) that waited for the answers.
    static inline std::function<void(bool consent)> on_answer;

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    void AgreeTerms();
    void ApplyConsent(bool val);
    void ApplyConsentYes() { ApplyConsent(true); }
    void ApplyConsentNo() { ApplyConsent(false); }
    void ApplyConsentFromSettings(const platform::Toggle& toggle);
    void ApplyConsentFromSettingsToggle();
    void ShowPrivacyPolicy();
    void ShowButtons(bool val);

private:
    void ApplySocialKitSettings();
    // Gone with the controller; what waits for the parental question checks it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
