/*
 * Averages the frame rate over a timed window and reports it once per location, with a saved flag
 * as the memory of what was sent. StartMeasuring only sets a countdown; Update runs it down, calls
 * BeginMeasuring, then gathers frames and time until the window is full and TryTrackEvent turns
 * them into a result. With the debug console open the result goes to a label and the log instead,
 * and no flag is saved. One instance is active at a time, and later ones destroy themselves in
 * Awake.
 */
#include "analytics/SceneFPSTracker.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "analytics/GoogleAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"

namespace Pebblin {

void SceneFPSTracker::RegisterType() {
    // The cast picks the overload without arguments, as the name alone would be ambiguous.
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
    // A duplicate rejected in Awake must not schedule a measurement if its Start still runs.
    if (instance == this && autoStart) StartMeasuring();
}

void SceneFPSTracker::OnDestroy() {
    // A duplicate being destroyed must leave the surviving instance registered.
    if (instance == this) instance = nullptr;
    // The label's object is a child of this one and goes with it.
    debugText = nullptr;
}

void SceneFPSTracker::StartMeasuring() { StartMeasuring(DEFAULT_DELAY); }

// Clamped because a negative delay_left means that nothing is scheduled. A delay of 0 begins on
// the next Update whose dt is above zero.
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
    // The report below reads the counters, so they are cleared only after it.
    if (!measuringInProgress) return;
    // A measure stopped before any frame has no rate to report.
    if (shouldTrack && framesElapsed > 0 && measureTime > 0.0f) TryTrackEvent();
    measuringInProgress = false;
    framesElapsed = 0;
    measureTime = 0.0f;
}

void SceneFPSTracker::Update(float dt) {
    if (text_shown_left > 0.0f) {
        text_shown_left -= dt;
        if (text_shown_left <= 0.0f && debugText) debugText->game_object->transform.Parent()->game_object->SetActive(false);
    }
    // While the countdown runs nothing is measured, and the frame that ends it is not counted
    // either.
    if (delay_left >= 0.0f) {
        delay_left -= dt;
        if (delay_left < 0.0f) BeginMeasuring();
        return;
    }
    if (!measuringInProgress) return;
    // Tested before the current frame is added: the frame that brings the total to 10 s is
    // counted, and the next one only reports.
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
    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode: 599 frames in 10 s give 60, and 605 frames (60.5) also give 60.
    const int32_t average = static_cast<int32_t>(std::nearbyint(framesElapsed / measureTime));
    const std::string location = TrackingLocation();
    // An empty std::function throws when called, so it is tested first. Returning here leaves the
    // flag unset, which allows another measurement.
    if (console_open && console_open()) {
        char text[256];
        std::snprintf(text, sizeof text, "'%s' average FPS: %d. Measure duration: %ds.", location.c_str(), average,
                      static_cast<int>(DEFAULT_MEASURE_DURATION));
        ShowText(text);
        platform::Log::Info(text);
        return;
    }
    // BeginMeasuring looked for this key too, but the key is built anew here and differs if the
    // location or active scene has changed since.
    if (SavedData::HasKey(SavedDataKey())) {
        platform::Log::Info("FPS already tracked in '" + location + "'. This should never happen.");
        return;
    }
    GoogleAnalytics::TrackEvent(DEFAULT_CATEGORY, TrackingActionName(), std::to_string(average), average);
    SavedData::SetInt(SavedDataKey(), 1);
    platform::Log::Info("FPS tracked successfully for '" + location + "'");
}

void SceneFPSTracker::ShowText(const std::string& text) {
    if (!game_object) return;
    // Built once; later results reuse the label, whose container Update hides when the time is up.
    if (!debugText) {
        platform::GameObject* container = platform::Engine::CreateObject("FPS measure container", &game_object->transform);
        container->AddComponent<platform::Canvas>();
        platform::GameObject* text_object = platform::Engine::CreateObject("Text", &container->transform);
        debugText = text_object->AddComponent<platform::Label>();
        // Hung from the top-right corner, 230 units in and 200 down; wide and
        // tall enough that the line is never squeezed.
        debugText->anchor = {1.0f, 1.0f};
        debugText->pivot = {0.5f, 0.5f};
        debugText->offset = {-230.0f, -200.0f};
        debugText->size = {1400.0f, 120.0f};
        debugText->alignment = platform::Label::ALIGN_CENTER;
        debugText->font_size = 30.0f;
        debugText->outline = true;
        debugText->raycast_target = false;
    }
    debugText->text = text;
    debugText->game_object->transform.Parent()->game_object->SetActive(true);
    text_shown_left = DEFAULT_TEXT_SHOW_DURATION;
}

std::string SceneFPSTracker::TrackingLocation() const {
    // Trimming and lowering serve only the comparison: " Default " selects the scene name, while "
    // Town " comes back unchanged, spaces included.
    std::string trimmed = locationName;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    size_t start = 0;
    while (start < trimmed.size() && std::isspace(static_cast<unsigned char>(trimmed[start]))) ++start;
    std::string lower = trimmed.substr(start);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "default" ? platform::Engine::ActiveScene().name : locationName;
}

// SavedDataKey is built from this text, so "Town" is stored as "tracked FPS_Town (Android)".
// Changing the suffix would change the saved keys and make locations report again.
std::string SceneFPSTracker::TrackingActionName() const { return TrackingLocation() + " (Android)"; }

}  // namespace Pebblin
