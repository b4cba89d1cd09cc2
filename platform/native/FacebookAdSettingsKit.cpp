/*
 * Keeps the advertiser tracking flag in one process-wide variable and passes each setter's call to
 * the call recorder; the data processing options go to the recorder alone.
 */
#include "platform/native/FacebookAdSettingsKit.h"

#include "platform/native/CallRecorder.h"

namespace platform {

namespace {
bool tracking_enabled = false;
}  // namespace

void FacebookAdSettingsKit::SetAdvertiserTrackingEnabled(bool enabled) {
    tracking_enabled = enabled;
    CallRecorder::Record("facebook", "SetAdvertiserTrackingEnabled", {enabled ? "true" : "false"});
}

void FacebookAdSettingsKit::SetDataProcessingOptions(const std::vector<std::string>& options) {
    CallRecorder::Record("facebook", "SetDataProcessingOptions", options);
}

bool FacebookAdSettingsKit::AdvertiserTrackingEnabled() { return tracking_enabled; }

// Puts back the starting value without recording a call.
void FacebookAdSettingsKit::Reset() { tracking_enabled = false; }

}  // namespace platform
