/*
 * Derives a row's texts and button colour from the ad unit's state at the moment of the call.
 * Nothing is cached, so the row follows the ad without being refreshed. The ad is held by a plain
 * pointer that this class does not delete, and a null one gives empty or neutral results.
 */
#include "console/AdServiceData.h"

#include "ads/AdData.h"
#include "ads/AdService.h"
#include "ads/AdServices.h"
#include "console/ConsoleText.h"

namespace Pebblin::Utils::Debug::Console {

void AdServiceData::Init(AdData* ad) { ad_data = ad; }

std::string AdServiceData::Title() const {
    if (!ad_data) return "";
    const AdData& ad = *ad_data;
    const bool unlimited = ad.max_attempts < 0;
    // A negative attempt counts as nothing used yet: with max_attempts 5, attempt -1 leaves 5 and
    // attempt 2 leaves 3.
    const int left = ad.attempt < 0 ? ad.max_attempts : ad.max_attempts - ad.attempt;
    std::string attempts = unlimited ? "unlimited" : std::to_string(ad.max_attempts);
    std::string loads_left = unlimited ? "unlimited" : std::to_string(left);
    std::string next;
    // A loading or loaded ad has no wait. Otherwise the timeout shows only while attempts remain,
    // so 3 used of 3 reads "next session".
    if (ad.state == AdData::STATE_LOADING || ad.state == AdData::STATE_LOADED)
        next = "0.00s";
    else if (unlimited || ad.max_attempts - ad.attempt > 0)
        next = ConsoleText::UpToTwo(ad.preload_timeout) + "s";
    else
        next = "next session";
    const std::string title = ad.ad_service ? ad.ad_service->title : std::string();
    return title + ", type: " + ad.type + ", max load attempts: " + attempts + ", loads left: " + loads_left +
           ", next load: " + next + ".";
}

std::string AdServiceData::ButtonText() const {
    if (!ad_data) return "Empty";
    if (ad_data->state == AdData::STATE_LOADED) return "Loaded";
    if (ad_data->state == AdData::STATE_LOADING) return "Loading";
    return "Empty";
}

AdServiceData::ButtonColor AdServiceData::ButtonImageColor() const {
    if (!ad_data) return ButtonColor::White;
    if (ad_data->state == AdData::STATE_LOADED) return ButtonColor::Green;
    if (ad_data->state == AdData::STATE_LOADING) return ButtonColor::Yellow;
    return ButtonColor::White;
}

bool AdServiceData::ShowAd() {
    if (!ad_data || ad_data->state != AdData::STATE_LOADED || !ad_data->ad_service) return false;
    AdService* service = ad_data->ad_service;
    // The showing is recorded only after the service accepts it; after a refusal this method
    // changes neither field.
    if (!service->ShowAd(ad_data)) return false;
    AdServices::active_service = service;
    service->location_showing = ad_data->ad_location;
    return true;
}

}  // namespace Pebblin::Utils::Debug::Console
