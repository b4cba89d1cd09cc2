/*
 * Joins the ad services to the services root through small callbacks, and routes the player's
 * consent answer to them.
 */
#include "ads/AdsRootPart.h"

#include "ads/AdServices.h"
#include "services/Pebblin.h"
#include "services/PrivacyAndConsentController.h"

namespace Pebblin {

void AdsRootPart::Join() {
    Pebblin::Part part;
    part.name = "ads";
    part.order = 10;
    part.init = [] { AdServices::Init(); };
    part.step = [](double dt) { AdServices::Update(dt); };
    part.pause = [](bool paused) { AdServices::OnApllicationPause(paused); };
    part.covers_screen = [] { return AdServices::state == AdServices::STATE_SHOWING_AD; };
    Pebblin::Join(std::move(part));
    PrivacyAndConsentController::on_answer = [](bool consent) {
        // Consent goes in first, so it is already passed on when the answers are declared
        // collected.
        AdServices::SetDataCollectionConsent(consent);
        AdServices::PrivacySettingsCollected();
    };
}

}  // namespace Pebblin
