// Measures the frame rate of one scene (or named location) for ten seconds
// after a delay and reports it to web analytics once per install and
// location. While the debug console is open the result is only logged, so
// it can be measured again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Label;
}

namespace Pebblin {

class SceneFPSTracker : public platform::Component {
public:
    static constexpr float DEFAULT_DELAY = 5.0f;
    static constexpr float DEFAULT_MEASURE_DURATION = 10.0f;
    static constexpr float DEFAULT_TEXT_SHOW_DURATION = 10.0f;
    static constexpr const char* DEFAULT_CATEGORY = "FPS";

    static inline SceneFPSTracker* instance = nullptr;
    // Set by the debug console while it exists: whether it is open.
    static inline std::function<bool()> console_open;

    bool autoStart = true;
    std::string locationName = "default";
    int32_t framesElapsed = 0;
    float measureTime = 0.0f;
    bool measuringInProgress = false;
    // The on-screen result while the console is open; made on first use.
    platform::Label* debugText = nullptr;

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void StartMeasuring();
    void StartMeasuring(float customDelay);
    void StartMeasuring(float customDelay, const std::string& customLocation);
    void BeginMeasuring();
    void StopMeasuring(bool shouldTrack);
    void TryTrackEvent();

    // locationName, or the active scene's name for "default" (any case, spaces around).
    std::string TrackingLocation() const;
    // Location + " (Android)".
    std::string TrackingActionName() const;
    std::string SavedDataKey() const { return "tracked FPS_" + TrackingActionName(); }

private:
    void ShowText(const std::string& text);

    float delay_left = -1.0f;  // below zero: no measuring scheduled
    float text_shown_left = 0.0f;
};

}  // namespace Pebblin
