/*
 * Turns game events into analytics calls on up to three routes: an entry in the sent list, a
 * gameplay kit call held back by AnalyticsConsent where needed, and a web event through
 * GoogleAnalytics. The Track methods send again on every call. The Onboard methods share
 * OnboardTrack, where a flag per step lets each out once until Reset.
 */
#include "analytics/AnalyticsWrapper.h"

#include <optional>

#include "analytics/AnalyticsConsent.h"
#include "analytics/GoogleAnalytics.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"

namespace {

using Pebblin::AnalyticsConsent;
using Pebblin::GoogleAnalytics;
using Parameters = platform::SimulatedGameplayAnalytics::Parameters;

// The gameplay analytics service, reached through the privacy hold.
struct Gameplay {
    using Kit = platform::SimulatedGameplayAnalytics;
    // The kit is reached only from inside the lambda, which Deliver runs at once when allowed and
    // otherwise keeps for later. A new kit call needs the same wrapping, or it would go out ahead
    // of the privacy answers.
    static void GameStart() { AnalyticsConsent::Deliver([] { Kit::GameStart(); }); }
    // level is captured by copy, since a held call can run many frames later, when the caller's
    // string may be gone.
    static void LevelStart(const std::string& level) { AnalyticsConsent::Deliver([level] { Kit::LevelStart(level); }); }
    static void LevelComplete(const std::string& level) {
        AnalyticsConsent::Deliver([level] { Kit::LevelComplete(level); });
    }
    static void LevelQuit(const std::string& level) { AnalyticsConsent::Deliver([level] { Kit::LevelQuit(level); }); }
    static void CustomEvent(const std::string& name, const Parameters& parameters = {}) {
        AnalyticsConsent::Deliver([name, parameters] { Kit::CustomEvent(name, parameters); });
    }
};
using Text = std::optional<std::string>;

// A part left out travels as nullopt, not as an empty string, and a missing number as NO_VALUE.
void Web(const std::string& category, Text action = std::nullopt, Text label = std::nullopt,
         int32_t value = GoogleAnalytics::NO_VALUE) {
    GoogleAnalytics::TrackEvent(category, action, label, value);
}

}  // namespace

// Recorded at once, outside the privacy hold, so an entry can be here while its kit call still
// waits.
void AnalyticsWrapper::Send(const std::string& name, std::vector<std::string> args) { sent.push_back({name, std::move(args)}); }

// flag is the caller's own member, passed by reference. It is raised last, so if one of the sends
// throws, the step is tried again on the next call.
void AnalyticsWrapper::OnboardTrack(const char* key, bool& flag) {
    // Called every frame the condition holds: a step already sent costs nothing.
    if (flag) return;
    Send(key);
    Gameplay::CustomEvent(key);
    Web("onboarding", key);
    flag = true;
}

void AnalyticsWrapper::TrackGameStart() {
    Send("game_started");
    Gameplay::GameStart();
    Web("game_started");
}

void AnalyticsWrapper::TrackDrivingOn() {
    Send("driving_on");
    Gameplay::CustomEvent("driving_on");
    Web("A/B Test", "driving_on");
}

void AnalyticsWrapper::TrackDrivingOff() {
    Send("driving_off");
    Gameplay::CustomEvent("driving_off");
    Web("A/B Test", "driving_off");
}

void AnalyticsWrapper::TrackLevelStart(const std::string& level) {
    Send("level_started", {level});
    Gameplay::LevelStart(level);
    Web("progress", "level_started", level);
}

void AnalyticsWrapper::TrackLevelCompleted(const std::string& level) {
    Send("level_completed", {level});
    Gameplay::LevelComplete(level);
    Web("progress", "level_completed", level);
}

void AnalyticsWrapper::TrackLevelRestart(const std::string& level) {
    Send("level_restart", {level});
    Gameplay::CustomEvent("level_restart", {{"level", level}});
    Web("progress", "level_restart", level);
}

void AnalyticsWrapper::TrackLevelQuit(const std::string& level) {
    Send("level_quit", {level});
    Gameplay::LevelQuit(level);
    Web("progress", "level_quit", level);
}

// The star and coin totals use the event name as web category and the level as action. The
// "progress" events do it the other way round, with the event name as action and the level as
// label.
void AnalyticsWrapper::TrackLevelTotalStars(const std::string& level, const std::string& total_stars) {
    Send("total_stars_collected", {level, total_stars});
    Web("total_stars_collected", level, total_stars);
}

void AnalyticsWrapper::TrackLevelTotalCoins(const std::string& level, int total_coins) {
    Send("avarage_coins_collected", {level, std::to_string(total_coins)});
    // With 120 coins the sent list gets the text "120", while the web event carries the number 120
    // as its value.
    Web("avarage_coins_collected", level, std::string("total_coins"), total_coins);
}

void AnalyticsWrapper::TrackEnterArea(const std::string& area) {
    Send("enter_area", {area});
    Gameplay::CustomEvent("enter_area", {{"area", area}});
    Web("progress", "enter_area", area);
}

void AnalyticsWrapper::TrackHintUse(const std::string& level) {
    Send("hint_used", {level});
    Gameplay::CustomEvent("hint_used", {{"level", level}});
    Web("progress", "hint_used", level);
}

void AnalyticsWrapper::TrackLevelStarsCollected(const std::string& level, const std::string& stars) {
    Send("stars_collected", {level, stars});
    Web("stars_collected", level, stars);
}

void AnalyticsWrapper::TrackEnterGarage(const std::string& area) {
    Send("garage_enter", {area});
    Gameplay::CustomEvent("garage_enter", {{"area", area}});
    Web("garage", "garage_enter", area);
}

void AnalyticsWrapper::TrackSuitCaseOpen() {
    Send("suitcase opened");
    Web("progress", "suitcase opened");
}

void AnalyticsWrapper::TrackAnotherSuitCaseOpen() {
    Send("second suitcase opened");
    Web("progress", "second suitcase opened");
}

void AnalyticsWrapper::TrackTruckSelected(const std::string& truck) {
    Send("truck_selected", {truck});
    Gameplay::CustomEvent("truck_selected", {{"truck", truck}});
    Web("garage", "truck_selected", truck);
}

void AnalyticsWrapper::TrackWindowShowed(const std::string& name) {
    Send("window_open", {name});
    Web("progress", "window_open", name);
}

void AnalyticsWrapper::TrackBuild(const std::string& building) {
    Send("build_house", {building});
    Gameplay::CustomEvent("build_house", {{"house", building}});
    Web("progress", "build_house", building);
}

void AnalyticsWrapper::OnboardFirstGameStart() { OnboardTrack("game_started_first_time", game_started_first_time); }
void AnalyticsWrapper::OnboardStartedFirstLevel() { OnboardTrack("started_first_level", started_first_level); }
void AnalyticsWrapper::OnboardStartedSecondLevel() { OnboardTrack("started_second_level", started_second_level); }
void AnalyticsWrapper::OnboardMovedObject() { OnboardTrack("moved_game_object", moved_game_object); }
void AnalyticsWrapper::OnboardCompletedFirstLevel() { OnboardTrack("completed_first_level", completed_first_level); }
void AnalyticsWrapper::OnboardCompletedSecondLevel() { OnboardTrack("completed_second_level", completed_second_level); }
void AnalyticsWrapper::OnboardGotBackToMap() {
    // Tests the flag that OnboardCompletedFirstLevel raises, so a return to the map before that
    // sends nothing and does not use up the step.
    if (!completed_first_level) return;
    OnboardTrack("got_back_to_map", got_back_to_map);
}

// The flag and the event name differ here; OnboardTrack takes them separately, so they need not
// match.
void AnalyticsWrapper::OnboardDroveTruck() { OnboardTrack("drove_truck_first_time", drove_truck); }
void AnalyticsWrapper::OnboardReachedFirstLevel() { OnboardTrack("reached_first_level", reached_first_level); }
void AnalyticsWrapper::OnboardReachedSecondLevel() { OnboardTrack("reached_second_level", reached_second_level); }

// A new onboarding flag has to be cleared here too, or its step could not be sent again after a
// Reset. Calls already held by AnalyticsConsent are not touched; its own Reset drops those.
void AnalyticsWrapper::Reset() {
    sent.clear();
    game_started_first_time = started_first_level = moved_game_object = completed_first_level = false;
    got_back_to_map = started_second_level = completed_second_level = false;
    drove_truck = reached_first_level = reached_second_level = false;
}
