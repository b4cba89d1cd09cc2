/*
 * Hands each static call to one orchestrator, which is the same object for every caller. Nothing
 * is decided or stored here: arguments go in and results come back unchanged. The header's
 * reference fields are bound to that object too, so a field read and a forwarded call see the same
 * state.
 */
#include "ads/AdServices.h"

namespace Pebblin {

AdOrchestrator& AdServices::Orchestrator() {
    // Built on the first call, which the header's inline references can make during static
    // initialisation, before main. A namespace-scope object in this file might not be constructed
    // yet at that point.
    static AdOrchestrator orchestrator;
    return orchestrator;
}

void AdServices::Init() { Orchestrator().Init(); }
void AdServices::Update(double dt) { Orchestrator().Update(dt); }
void AdServices::OnApllicationPause(bool paused) { Orchestrator().OnApllicationPause(paused); }

bool AdServices::CanShowAd(const AdLocationKeyword& location) { return Orchestrator().CanShowAd(location); }
// The callback arrives by value and is moved on, which spares a copy of whatever it captured.
bool AdServices::ShowAd(const AdLocationKeyword& location, OnAdFinished callback) { return Orchestrator().ShowAd(location, std::move(callback)); }
void AdServices::HidePanelAd(bool show_animation) { Orchestrator().HidePanelAd(show_animation); }
void AdServices::HideBannerAd() { Orchestrator().HideBannerAd(); }
void AdServices::SetAdLoadPreferences(const AdPreferences& preferences) { Orchestrator().SetAdLoadPreferences(preferences); }
void AdServices::ResetForcedAdTimeout() { Orchestrator().ResetForcedAdTimeout(); }
void AdServices::ResetForcedLocationBranchEndTimeout() { Orchestrator().ResetForcedLocationBranchEndTimeout(); }
bool AdServices::CanShowForcedAd(const std::string& location) { return Orchestrator().CanShowForcedAd(location); }
std::vector<AdLocation*> AdServices::SelectLocations(const std::string& keyword) { return Orchestrator().SelectLocations(keyword); }

void AdServices::WaitForPrivacySettings(bool lock_privacy_init) { Orchestrator().WaitForPrivacySettings(lock_privacy_init); }
void AdServices::UnlockPrivacyInit() { Orchestrator().UnlockPrivacyInit(); }
void AdServices::SetAgeOverKidsProtectionLimit(bool over) { Orchestrator().SetAgeOverKidsProtectionLimit(over); }
void AdServices::SetDataCollectionConsent(bool consent) { Orchestrator().SetDataCollectionConsent(consent); }
void AdServices::SetUserAge(int age) { Orchestrator().SetUserAge(age); }
void AdServices::PrivacySettingsCollected() { Orchestrator().PrivacySettingsCollected(); }

std::string AdServices::GetAdsLog() { return Orchestrator().GetAdsLog(); }
std::string AdServices::GetAdsLogForLocation(const std::string& location) { return Orchestrator().GetAdsLogForLocation(location); }

void AdServices::ReadAppConfig() { Orchestrator().ReadAppConfig(); }
// Works on the same object instead of replacing it, so the header's references stay bound.
void AdServices::Reset() { Orchestrator().Reset(); }

}  // namespace Pebblin
