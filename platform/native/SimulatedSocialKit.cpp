/*
 * Keeps the kit's data settings in variables shared by the whole process, since all the methods
 * are static. A setter stores the value and then records the call; the getters only read and leave
 * no record.
 */
#include "platform/native/SimulatedSocialKit.h"

#include "platform/native/CallRecorder.h"

namespace platform {

namespace {
// The kit's own defaults: collection on until the game says otherwise.
bool advertiser_id_collection = true;
bool auto_log_app_events = true;
bool advertiser_tracking = true;
bool limit_event_usage = false;
int activations = 0;

// The recorder takes its arguments as text, so flags are written out as words.
const char* Text(bool b) { return b ? "true" : "false"; }
}  // namespace

void SimulatedSocialKit::SetAdvertiserIDCollectionEnabled(bool enabled) {
    advertiser_id_collection = enabled;
    CallRecorder::Record(KIT, "SetAdvertiserIDCollectionEnabled", {Text(enabled)});
}

void SimulatedSocialKit::SetAutoLogAppEventsEnabled(bool enabled) {
    auto_log_app_events = enabled;
    CallRecorder::Record(KIT, "SetAutoLogAppEventsEnabled", {Text(enabled)});
}

void SimulatedSocialKit::SetAdvertiserTrackingEnabled(bool enabled) {
    advertiser_tracking = enabled;
    CallRecorder::Record(KIT, "SetAdvertiserTrackingEnabled", {Text(enabled)});
}

// The options go to the recorder alone. No copy is kept here, so there is no getter for them and
// nothing for Reset to undo.
void SimulatedSocialKit::SetDataProcessingOptions(const std::vector<std::string>& options) {
    CallRecorder::Record(KIT, "SetDataProcessingOptions", options);
}

void SimulatedSocialKit::SetLimitEventUsage(bool limit) {
    limit_event_usage = limit;
    CallRecorder::Record(KIT, "SetLimitEventUsage", {Text(limit)});
}

// Repeated calls count too: two of them make ActivateCount() 2.
void SimulatedSocialKit::ActivateApp() {
    ++activations;
    CallRecorder::Record(KIT, "ActivateApp");
}

bool SimulatedSocialKit::AdvertiserIDCollectionEnabled() { return advertiser_id_collection; }
bool SimulatedSocialKit::AutoLogAppEventsEnabled() { return auto_log_app_events; }
bool SimulatedSocialKit::AdvertiserTrackingEnabled() { return advertiser_tracking; }
bool SimulatedSocialKit::LimitEventUsage() { return limit_event_usage; }
int SimulatedSocialKit::ActivateCount() { return activations; }

// These values repeat the initialisers at the top and must change with them, or a test that runs
// after Reset starts from other settings than a fresh process. Calls already recorded are not
// touched.
void SimulatedSocialKit::Reset() {
    advertiser_id_collection = true;
    auto_log_app_events = true;
    advertiser_tracking = true;
    limit_event_usage = false;
    activations = 0;
}

}  // namespace platform
