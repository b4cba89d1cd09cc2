/*
 * Forwards the app's events to the attribution kit once Init has been given a key and a secret.
 * The initialized flag gates the event methods and the first-open countdown. It turns true when
 * Init hands the start to the consent step, which may be before the kit itself runs. Ad
 * impressions go out as a general event, plus separately named ones at certain counts.
 */
#include "analytics/SingularWrapper.h"

#include "analytics/AnalyticsConsent.h"
#include "analytics/ImpressionMilestones.h"
#include "platform/core/Log.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "services/SavedData.h"

namespace Pebblin {

namespace {

using SingularKit = platform::SimulatedSingularKit;

// The kit's start and its events pass the privacy hold; stopping it does not wait.
void Event(const std::string& name) {
    // The name is copied into the callback, since delivery may come after the caller's string is
    // gone.
    AnalyticsConsent::Deliver([name] { SingularKit::Event(name); });
}

}  // namespace

void SingularWrapper::Init(const std::string& key, const std::string& secret) {
    if (initialized) return;
    // The flag stays false here, so a later configuration that has both values can still start the
    // kit.
    if (key.empty() || secret.empty()) {
        initialized = false;
        SingularKit::StopAllTracking();
        return;
    }
    AnalyticsConsent::Deliver([key, secret] {
        // Undoes the stop made by an earlier Init that lacked a key or secret.
        if (SingularKit::IsAllTrackingStopped()) SingularKit::ResumeAllTracking();
        SingularKit::SetApiKey(key);
        SingularKit::SetApiSecret(secret);
        SingularKit::LimitDataSharing(true);
        SingularKit::TrackingUnder13();
        SingularKit::Init();
        // Said when the kit really starts: before the privacy answers it waits.
        platform::Log::Info("Singular initialized");
    });
    // Must come before AppOpenEvent, which sends nothing while the flag is false.
    initialized = true;
    AppOpenEvent();
}

// The countdown runs only once initialized, and the event needs it below zero, not at it. With
// frames of one second, 5.0 reaches -1.0 on the sixth frame and "first_open" goes out on the
// seventh.
void SingularWrapper::Update(double delta_time) {
    if (!initialized) return;
    if (!first_open_tracked && SavedData::first_run && first_open_timeout < 0.0) {
        FirstAppOpenEvent();
    } else {
        first_open_timeout -= delta_time;
    }
}

void SingularWrapper::AppOpenEvent() {
    if (initialized) Event("app_open");
}

// Setting the flag here means a direct call also keeps Update from sending the event again.
void SingularWrapper::FirstAppOpenEvent() {
    if (!initialized) return;
    Event("first_open");
    first_open_tracked = true;
}

// The count travels as text, so one that is not a number is still reported here but yields no
// milestone. "20" sends "ad_finished" and then "ad_finished_20"; "21" sends only the first.
void SingularWrapper::TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                             const std::string& count) {
    if (!initialized) return;
    AnalyticsConsent::Deliver([ad_network, ad_type, count] {
        SingularKit::EventWithArgs("ad_finished", {{"ad_network", ad_network}, {"ad_type", ad_type}, {"finished_count", count}});
    });
    TrackAdImpressionMilestoneEvents(count);
}

void SingularWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
    if (!initialized) return;
    const int n = ImpressionMilestones::ParseCount(count);
    if (ImpressionMilestones::IsMilestone(n)) Event("ad_finished_" + std::to_string(n));
}

void SingularWrapper::TrackAdFirst24hImpressions(int days_since_install, const std::string& count) {
    // Day 0 is the install day; from day 1 on nothing is sent.
    if (!initialized || days_since_install > 0) return;
    const int n = ImpressionMilestones::ParseCount(count);
    if (ImpressionMilestones::IsFirstDayMilestone(n)) Event("ad_finished_24h_" + std::to_string(n));
}

void SingularWrapper::TrackEvent(const std::string& name) {
    if (initialized) Event(name);
}

void SingularWrapper::OnConversionValueUpdated(int value) {
    platform::Log::Info("Singular updated conversion value to " + std::to_string(value));
}

// Clears only this class's state; the kit is neither stopped nor told.
void SingularWrapper::Reset() {
    initialized = false;
    first_open_tracked = false;
    first_open_timeout = FIRST_OPEN_DELAY;
}

}  // namespace Pebblin
