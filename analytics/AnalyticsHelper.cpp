/*
 * Keeps one saved running total of shown ads and hands each new total to SingularWrapper and
 * FirebaseWrapper. TrackAdImpressions filters and counts, then sends the plain impression first
 * and the day-based ones after it.
 */
#include "analytics/AnalyticsHelper.h"

#include <chrono>
#include <exception>

#include "analytics/FirebaseWrapper.h"
#include "analytics/SingularWrapper.h"
#include "platform/core/Log.h"
#include "services/SavedData.h"
#include "services/SystemUtils.h"

namespace Pebblin {

void AnalyticsHelper::TrackAdImpressions(const std::string& ad_network_title, const std::string& ad_event_type,
                                         const std::string&, const std::string& ad_type) {
    try {
        // Panels, blank types and events other than "show" leave before the counter is touched, so
        // a click or a load never moves the total.
        if (ad_type.empty() || ad_type == "panel" || ad_event_type != "show") return;
        const int total = SavedData::GetInt(TOTAL_ADS_FINISHED, 0) + 1;
        // Stored before anything is sent, so an exception from a kit does not undo the count: with
        // 4 saved, this show is 5 and the next is 6.
        SavedData::SetInt(TOTAL_ADS_FINISHED, total);
        TrackAdImpressionEvent(ad_network_title, ad_type, std::to_string(total));
        TrackAdDayImpressionEvents(ad_network_title, ad_type, std::to_string(total));
    } catch (const std::exception& e) {
        // Analytics never makes ad handling fail.
        platform::Log::Warning(std::string("AnalyticsHelper TrackAdImpressions exception: ") + e.what());
    }
}

void AnalyticsHelper::TrackAdImpressionEvent(const std::string& ad_network_title, const std::string& ad_type,
                                             const std::string& ad_impression_count) {
    SingularWrapper::TrackAdImpressionEvent(ad_network_title, ad_type, ad_impression_count);
    FirebaseWrapper::TrackAdImpressionEvent(ad_network_title, ad_type, ad_impression_count);
}

std::optional<int> AnalyticsHelper::DaysSinceInstall() {
    if (SavedData::first_launch_timestamp <= 0.0) return std::nullopt;
    const double now = std::chrono::duration<double>(SystemUtils::Now().time_since_epoch()).count();
    const double difference = now - SavedData::first_launch_timestamp;
    // Truncating a fraction of a day behind the first launch would give 0,
    // the first day: a clock set back sends no first-day milestones.
    if (difference < 0.0) return std::nullopt;
    // Counts full spans of 86400 seconds, not calendar days: 86399 seconds give 0 and 90000 give
    // 1.
    return static_cast<int>(difference / 86400.0);
}

void AnalyticsHelper::TrackAdDayImpressionEvents(const std::string&, const std::string&,
                                                 const std::string& ad_impression_count) {
    const std::optional<int> days = DaysSinceInstall();
    // Without a usable day none of the day-based calls go out; the plain impression has already
    // been sent.
    if (!days) return;
    SingularWrapper::TrackAdFirst24hImpressions(*days, ad_impression_count);
    FirebaseWrapper::TrackAdImpressionDay(std::to_string(*days));
    FirebaseWrapper::TrackAdFirst24hImpressions(*days, ad_impression_count);
}

}  // namespace Pebblin
