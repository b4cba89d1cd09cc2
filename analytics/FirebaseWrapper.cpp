/*
 * Gates events on the kit's dependency check and passes them on through AnalyticsConsent. SetUp
 * starts the check; when the answer is "Available", its callback raises firebase_initialized,
 * switches collection on, forwards what KitAnalytics had recorded and installs a sink for later
 * events. The tracking methods drop events until that flag is up rather than queue them.
 */
#include "analytics/FirebaseWrapper.h"

#include "analytics/AnalyticsConsent.h"
#include "analytics/ImpressionMilestones.h"
#include "platform/core/Log.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "services/KitAnalytics.h"

namespace Pebblin {

namespace {

using FirebaseKit = platform::SimulatedFirebaseKit;
bool set_up = false;

// Every event reaches the kit through the privacy hold.
void LogEvent(const std::string& name, const FirebaseKit::Parameters& parameters = {}) {
    // Name and parameters are captured by value, so the callable does not depend on the caller's
    // references however long it is held.
    AnalyticsConsent::Deliver([name, parameters] { FirebaseKit::LogEvent(name, parameters); });
}

}  // namespace

void FirebaseWrapper::SetUp() {
    if (set_up) return;
    // Raised before the answer is known, so a failed check is not repeated by another SetUp; only
    // Reset allows that.
    set_up = true;
    platform::Log::Info("Initializing Firebase Analytics");
    FirebaseKit::CheckAndFixDependencies([](const std::string& status) {
        dependency_status = status;
        if (status != "Available") {
            platform::Log::Error("Could not resolve all Firebase dependencies: " + status);
            return;
        }
        // A repeated "Available" answer stops here, otherwise the recorded events would be
        // forwarded twice.
        if (firebase_initialized) return;
        firebase_initialized = true;
        AnalyticsConsent::Deliver([] { FirebaseKit::SetAnalyticsCollectionEnabled(true); });
        platform::Log::Info("Firebase Analytics initialized");
        // The services' own events (the saved data's recovery report) were
        // recorded before the kit was ready; they go now, then as they come.
        for (const KitAnalytics::Event& event : KitAnalytics::Recorded()) LogEvent(event.name, event.parameters);
        KitAnalytics::SetSink([](const std::string& name, const KitAnalytics::Parameters& parameters) {
            if (firebase_initialized) LogEvent(name, parameters);
        });
    });
}

void FirebaseWrapper::TrackGenericEvent(const std::string& name) {
    if (!firebase_initialized) return;
    LogEvent(name);
}

void FirebaseWrapper::TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                             const std::string& count) {
    if (!firebase_initialized) return;
    LogEvent("ad_finished", {{"ad_network", ad_network}, {"ad_type", ad_type}, {"finished_count", count}});
    // A count of "20" sends ad_finished and then ad_finished_20, while "21" sends only the first.
    TrackAdImpressionMilestoneEvents(count);
}

void FirebaseWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
    if (!firebase_initialized) return;
    // Text that is not entirely an integer parses to -1, which matches no milestone.
    const int n = ImpressionMilestones::ParseCount(count);
    if (ImpressionMilestones::IsMilestone(n)) LogEvent("ad_finished_" + std::to_string(n));
}

void FirebaseWrapper::TrackAdImpressionDay(const std::string& day) {
    if (!firebase_initialized) return;
    LogEvent("ad_impression_day", {{"day", day}});
}

void FirebaseWrapper::TrackAdFirst24hImpressions(int days_since_install, const std::string& count) {
    // Day 0 is the first day: a count of "15" then sends ad_finished_24h_15, and from day 1 on
    // nothing is sent.
    if (!firebase_initialized || days_since_install > 0) return;
    const int n = ImpressionMilestones::ParseCount(count);
    if (ImpressionMilestones::IsFirstDayMilestone(n)) LogEvent("ad_finished_24h_" + std::to_string(n));
}

void FirebaseWrapper::Reset() {
    set_up = false;
    firebase_initialized = false;
    dependency_status = "UnavailableOther";
    KitAnalytics::SetSink(nullptr);
}

}  // namespace Pebblin
