// Where the ad layer reports what happened: the event-tracking client and
// the ad-event tracker, the analytics catalogue's ad impressions, the debug
// console's last-ad line. Every report is also kept in a short record, so
// tests and the console can read what was sent.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Pebblin {

class AdReporting {
public:
    static constexpr size_t MAX_RECORDED = 500;

    struct Report {
        std::string kind;   // "log", "error", "url", "impression", "last_ad"
        std::vector<std::string> fields;
        double value = 0.0;
    };

    static void Log(const std::string& category, const std::string& object, const std::string& type, const std::string& message,
                    double value);
    static void LogError(const std::string& category, const std::string& object, const std::string& type, const std::string& message);
    static std::string GetAdNetworkObjectByServiceID(int ad_network_id);
    // An ad-event tracking address, built by the ad service.
    static void CallUrl(const std::string& url);
    static void TrackAdImpressions(const std::string& title, const std::string& event_type, const std::string& location,
                                   const std::string& ad_type);
    static void UpdateLastAdInfo(const std::string& title, const std::string& ad_type, bool completed);
    // The game waits for the privacy answers: analytics holds what it would send until then.
    static void WaitForPrivacyAnswers();
    // A new launch: analytics no longer waits (tests).
    static void ResetPrivacyWait();
    // The privacy values changed: the console's ads tab shows them.
    static void RefreshConsoleAdsTab();

    static const std::vector<Report>& Recorded();
    static std::vector<Report> Take();
    static void ClearRecorded();
};

}  // namespace Pebblin
