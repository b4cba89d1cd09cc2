#include "analytics/SceneFPSTracker.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "analytics/GoogleAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "services/SavedData.h"

namespace Pebblin {

void SceneFPSTracker::RegisterType() {
    platform::TypeBuilder<SceneFPSTracker>("SceneFPSTracker")
        .Field("autoStart", &SceneFPSTracker::autoStart)
        .Field("locationName", &SceneFPSTracker::locationName)
        .Operation("StartMeasuring", static_cast<void (SceneFPSTracker::*)()>(&SceneFPSTracker::StartMeasuring));
}

void SceneFPSTracker::Awake() {
    if (instance && instance != this) {
        platform::Log::Warning("Found another SceneFPSTracker instance, destroying this script...");
        platform::Engine::Destroy(this);
        return;
    }
    instance = this;
}

void SceneFPSTracker::Start() {
    if (instance == this && autoStart) StartMeasuring();
}

void SceneFPSTracker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SceneFPSTracker::StartMeasuring() { StartMeasuring(DEFAULT_DELAY); }

void SceneFPSTracker::StartMeasuring(float customDelay) { delay_left = std::max(0.0f, customDelay); }

void SceneFPSTracker::StartMeasuring(float customDelay, const std::string& customLocation) {
    locationName = customLocation;
    StartMeasuring(customDelay);
}

void SceneFPSTracker::BeginMeasuring() {
    const std::string location = TrackingLocation();
    if (SavedData::HasKey(SavedDataKey())) {
        platform::Log::Info("FPS already tracked in '" + location + "'");
        return;
    }
    platform::Log::Info("Started measuring FPS for '" + location + "'");
    framesElapsed = 0;
    measureTime = 0.0f;
    measuringInProgress = true;
}

void SceneFPSTracker::StopMeasuring(bool shouldTrack) {
    if (!measuringInProgress) return;
    // A measure stopped before any frame has no rate to report.
    if (shouldTrack && framesElapsed > 0 && measureTime > 0.0f) TryTrackEvent();
    measuringInProgress = false;
    framesElapsed = 0;
    measureTime = 0.0f;
}

void SceneFPSTracker::Update(float dt) {
    if (delay_left >= 0.0f) {
        delay_left -= dt;
        if (delay_left < 0.0f) BeginMeasuring();
        return;
    }
    if (!measuringInProgress) return;
    if (measureTime >= DEFAULT_MEASURE_DURATION) {
        TryTrackEvent();
        measuringInProgress = false;
        framesElapsed = 0;
        measureTime = 0.0f;
        return;
    }
    ++framesElapsed;
    measureTime += dt;
}

void SceneFPSTracker::TryTrackEvent() {
    if (measureTime <= 0.0f) return;
    const int32_t average = static_cast<int32_t>(std::nearbyint(framesElapsed / measureTime));
    const std::string location = TrackingLocation();
    if (console_open && console_open()) {
        char text[256];
        std::snprintf(text, sizeof text, "'%s' average FPS: %d. Measure duration: %ds.", location.c_str(), average,
                      static_cast<int>(DEFAULT_MEASURE_DURATION));
        platform::Log::Info(text);
        return;
    }
    if (SavedData::HasKey(SavedDataKey())) {
        platform::Log::Info("FPS already tracked in '" + location + "'. This should never happen.");
        return;
    }
    GoogleAnalytics::TrackEvent(DEFAULT_CATEGORY, TrackingActionName(), std::to_string(average), average);
    SavedData::SetInt(SavedDataKey(), 1);
    platform::Log::Info("FPS tracked successfully for '" + location + "'");
}

std::string SceneFPSTracker::TrackingLocation() const {
    std::string trimmed = locationName;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    size_t start = 0;
    while (start < trimmed.size() && std::isspace(static_cast<unsigned char>(trimmed[start]))) ++start;
    std::string lower = trimmed.substr(start);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "default" ? platform::Engine::ActiveScene().name : locationName;
}

std::string SceneFPSTracker::TrackingActionName() const { return TrackingLocation() + " (Android)"; }

}  // namespace Pebblin
