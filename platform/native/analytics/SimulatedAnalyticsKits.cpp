/*
 * Records each kit call as a kit name, a call name and a list of texts. The little state there is
 * lives in variables shared by the whole process: the scripted dependency status, the two
 * attribution flags and the social kit's initialised flag. Only the dependency check answers
 * later, through MainThreadQueue; the other calls finish before they return.
 */
#include "platform/native/analytics/SimulatedAnalyticsKits.h"

#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"

namespace platform {

namespace {

std::string firebase_status = "Available";
bool singular_stopped = false;
bool singular_has_secret = false;
bool facebook_initialized = false;

// Writes each pair as one text, so {"level", "3"} becomes "level=3". Order and repeated keys are
// kept, which lets a test compare the recorded list exactly.
std::vector<std::string> Flatten(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> args;
    for (const auto& [key, value] : pairs) args.push_back(key + "=" + value);
    return args;
}

}  // namespace

void SimulatedFirebaseKit::CheckAndFixDependencies(std::function<void(const std::string&)> done) {
    CallRecorder::Record("firebase", "CheckAndFixDependencies");
    // The status is copied at the time of the call, so scripting another one before the queue
    // delivers does not change this answer.
    const std::string status = firebase_status;
    // The callback is moved into the queued task, which keeps it alive after this function has
    // returned.
    MainThreadQueue::Post([done = std::move(done), status] { done(status); });
}

void SimulatedFirebaseKit::SetAnalyticsCollectionEnabled(bool enabled) {
    CallRecorder::Record("firebase", "SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
}

void SimulatedFirebaseKit::LogEvent(const std::string& name, const Parameters& parameters) {
    // The event name comes first and the parameters follow, so argument 0 is the name even when
    // there are no parameters.
    std::vector<std::string> args = {name};
    for (auto& arg : Flatten(parameters)) args.push_back(std::move(arg));
    CallRecorder::Record("firebase", "LogEvent", std::move(args));
}

void SimulatedFirebaseKit::ScriptDependencyStatus(const std::string& status) { firebase_status = status; }

// Restores the scripted status only; an answer already queued still carries its own copy.
void SimulatedFirebaseKit::Reset() { firebase_status = "Available"; }

void SimulatedGameplayAnalytics::GameStart() { CallRecorder::Record("gameplay", "GameStart"); }

void SimulatedGameplayAnalytics::LevelStart(const std::string& level) {
    CallRecorder::Record("gameplay", "LevelStart", {level});
}

void SimulatedGameplayAnalytics::LevelComplete(const std::string& level) {
    CallRecorder::Record("gameplay", "LevelComplete", {level});
}

void SimulatedGameplayAnalytics::LevelQuit(const std::string& level) {
    CallRecorder::Record("gameplay", "LevelQuit", {level});
}

void SimulatedGameplayAnalytics::CustomEvent(const std::string& name, const Parameters& parameters) {
    std::vector<std::string> args = {name};
    for (auto& arg : Flatten(parameters)) args.push_back(std::move(arg));
    CallRecorder::Record("gameplay", "CustomEvent", std::move(args));
}

bool SimulatedFacebookKit::IsInitialized() { return facebook_initialized; }

// Sets the flag without recording a call, as this is a switch for the surrounding code rather than
// a kit call.
void SimulatedFacebookKit::SetInitialized(bool initialized) { facebook_initialized = initialized; }

// The flag stays set until ResumeAllTracking or Reset. SingularAdRevenueKit asks for it through
// IsAllTrackingStopped before it records revenue.
void SimulatedSingularKit::StopAllTracking() {
    singular_stopped = true;
    CallRecorder::Record("singular", "StopAllTracking");
}

void SimulatedSingularKit::ResumeAllTracking() {
    singular_stopped = false;
    CallRecorder::Record("singular", "ResumeAllTracking");
}

bool SimulatedSingularKit::IsAllTrackingStopped() { return singular_stopped; }

void SimulatedSingularKit::SetApiKey(const std::string& key) { CallRecorder::Record("singular", "SetApiKey", {key}); }

void SimulatedSingularKit::SetApiSecret(const std::string& secret) {
    // Only whether a secret was given is kept. Setting an empty one makes HasSecret() false again.
    singular_has_secret = !secret.empty();
    CallRecorder::Record("singular", "SetApiSecret", {secret.empty() ? "(empty)" : "(set)"});
}

void SimulatedSingularKit::LimitDataSharing(bool limit) {
    CallRecorder::Record("singular", "LimitDataSharing", {limit ? "true" : "false"});
}

void SimulatedSingularKit::TrackingUnder13() { CallRecorder::Record("singular", "TrackingUnder13"); }

void SimulatedSingularKit::Init() { CallRecorder::Record("singular", "Init"); }

void SimulatedSingularKit::Event(const std::string& name) { CallRecorder::Record("singular", "Event", {name}); }

void SimulatedSingularKit::EventWithArgs(const std::string& name,
                                         const std::vector<std::pair<std::string, std::string>>& args) {
    // Recorded under the same call name as Event, so a test finds both in one place: "level_up"
    // with level 3 gives {"level_up", "level=3"}.
    std::vector<std::string> recorded = {name};
    for (auto& arg : Flatten(args)) recorded.push_back(std::move(arg));
    CallRecorder::Record("singular", "Event", std::move(recorded));
}

bool SimulatedSingularKit::HasSecret() { return singular_has_secret; }

// Clears the two attribution flags. The dependency status has its own Reset, and the social kit's
// flag changes only through SetInitialized.
void SimulatedSingularKit::Reset() {
    singular_stopped = false;
    singular_has_secret = false;
}

}  // namespace platform
