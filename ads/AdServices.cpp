#include "ads/AdServices.h"

namespace Pebblin {

bool AdServices::CanShowAd(const std::string& /*location*/) {
    // No ad network is wired in, so nothing is ever loaded to show.
    return false;
}

bool AdServices::ShowAd(const std::string& location, OnAdFinished callback) {
    if (state != STATE_ENABLED || !CanShowAd(location)) return false;
    m_onAdFinishedCallback = std::move(callback);
    state = STATE_SHOWING_AD;
    return true;
}

}  // namespace Pebblin
