// Stand-ins for the app-analytics kit and the attribution kit on a machine
// that has neither. They do what the wrappers ask and record every call in
// the CallRecorder (kits "firebase" and "singular"), so tests and testers
// see exactly which events would have left the device. The dependency check
// answers through the main-thread queue, as the real kit's callback does.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SimulatedFirebaseKit {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Answers "Available" unless scripted otherwise.
    static void CheckAndFixDependencies(std::function<void(const std::string& status)> done);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(const std::string& name, const Parameters& parameters = {});

    static void ScriptDependencyStatus(const std::string& status);
    static void Reset();
};

// The engine's gameplay analytics service: standard events for the game's
// start and its levels, custom events with a parameter map.
class SimulatedGameplayAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void GameStart();
    static void LevelStart(const std::string& level);
    static void LevelComplete(const std::string& level);
    static void LevelQuit(const std::string& level);
    static void CustomEvent(const std::string& name, const Parameters& parameters = {});
};

// The social kit: only whether it reports itself initialised (the intro
// scene starts it; the privacy layer sets its data settings).
class SimulatedFacebookKit {
public:
    static bool IsInitialized();
    static void SetInitialized(bool initialized);
};

class SimulatedSingularKit {
public:
    static void StopAllTracking();
    static void ResumeAllTracking();
    static bool IsAllTrackingStopped();
    static void SetApiKey(const std::string& key);
    // Recorded without its value.
    static void SetApiSecret(const std::string& secret);
    static void LimitDataSharing(bool limit);
    static void TrackingUnder13();
    static void Init();
    static void Event(const std::string& name);
    static void EventWithArgs(const std::string& name, const std::vector<std::pair<std::string, std::string>>& args);

    static bool HasSecret();
    static void Reset();
};

}  // namespace platform
