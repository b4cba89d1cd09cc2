/*
 * Passes the ad layer's reports on to the tracking and analytics clients, and first puts a copy of
 * each in one list shared by the whole process. UpdateLastAdInfo stops at the copy, while the
 * privacy calls and the service-id lookup go straight through and leave no copy. Recorded, Take
 * and ClearRecorded read or empty that list.
 */
#include "ads/AdReporting.h"

#include "analytics/AnalyticsConsent.h"
#include "analytics/AnalyticsHelper.h"
#include "analytics/LedgerlyWrapper.h"
#include "analytics/StatsTracker.h"

namespace Pebblin {

namespace {
std::vector<AdReporting::Report>& Record() {
    static std::vector<AdReporting::Report> r;
    return r;
}

void Keep(AdReporting::Report report) {
    auto& r = Record();
    // The oldest report makes room for the newest: with 500 kept, the 501st drops the first, so
    // the list never grows past MAX_RECORDED.
    if (r.size() >= AdReporting::MAX_RECORDED) r.erase(r.begin());
    r.push_back(std::move(report));
}
}  // namespace

void AdReporting::Log(const std::string& category, const std::string& object, const std::string& type, const std::string& message,
                      double value) {
    Keep({"log", {category, object, type, message}, value});
    LedgerlyWrapper::Log(category, object, type, message, value);
}

void AdReporting::WaitForPrivacyAnswers() { AnalyticsConsent::WaitForAnswers(); }

void AdReporting::ResetPrivacyWait() { AnalyticsConsent::Reset(); }

void AdReporting::LogError(const std::string& category, const std::string& object, const std::string& type,
                           const std::string& message) {
    Keep({"error", {category, object, type, message}, 0.0});
    LedgerlyWrapper::LogError(category, object, type, message);
}

std::string AdReporting::GetAdNetworkObjectByServiceID(int ad_network_id) {
    return LedgerlyWrapper::GetAdNetworkObjectByServiceID(ad_network_id);
}

void AdReporting::CallUrl(const std::string& url) {
    Keep({"url", {url}, 0.0});
    StatsTracker::CallUrl(url);
}

void AdReporting::TrackAdImpressions(const std::string& title, const std::string& event_type, const std::string& location,
                                     const std::string& ad_type) {
    Keep({"impression", {title, event_type, location, ad_type}, 0.0});
    AnalyticsHelper::TrackAdImpressions(title, event_type, location, ad_type);
}

void AdReporting::UpdateLastAdInfo(const std::string& title, const std::string& ad_type, bool completed) {
    Keep({"last_ad", {title, ad_type, completed ? "True" : "False"}, 0.0});
}

void AdReporting::RefreshConsoleAdsTab() {}

// The caller gets the live list, not a copy: the next report, Take or ClearRecorded can invalidate
// references into it.
const std::vector<AdReporting::Report>& AdReporting::Recorded() { return Record(); }

std::vector<AdReporting::Report> AdReporting::Take() {
    std::vector<Report> out;
    // The swap hands the reports over without copying them and leaves the record empty, so a
    // second Take does not return them again.
    out.swap(Record());
    return out;
}

void AdReporting::ClearRecorded() { Record().clear(); }

}  // namespace Pebblin
