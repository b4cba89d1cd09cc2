// The game's catalogue of analytics events. Each operation names one thing
// the game reports and sends it to the engine's gameplay analytics service
// (standard or custom events) and as a web analytics event; every call is
// also recorded in `sent` in order. Onboarding steps are sent at most once
// per launch.
#pragma once

#include <string>
#include <vector>

class AnalyticsWrapper {
public:
    struct Event {
        std::string name;
        std::vector<std::string> args;
    };

    static inline std::vector<Event> sent;

    static inline bool game_started_first_time = false;
    static inline bool started_first_level = false;
    static inline bool moved_game_object = false;
    static inline bool completed_first_level = false;
    static inline bool got_back_to_map = false;
    static inline bool started_second_level = false;
    static inline bool completed_second_level = false;
    static inline bool drove_truck = false;
    static inline bool reached_first_level = false;
    static inline bool reached_second_level = false;

    static void TrackGameStart();
    static void TrackDrivingOn();
    static void TrackDrivingOff();
    static void TrackLevelStart(const std::string& level);
    static void TrackLevelCompleted(const std::string& level);
    static void TrackLevelRestart(const std::string& level);
    static void TrackLevelQuit(const std::string& level);
    static void TrackLevelTotalStars(const std::string& level, const std::string& total_stars);
    static void TrackLevelTotalCoins(const std::string& level, int total_coins);
    static void TrackEnterArea(const std::string& area);
    static void TrackHintUse(const std::string& level);
    static void TrackLevelStarsCollected(const std::string& level, const std::string& stars);
    static void TrackEnterGarage(const std::string& area);
    static void TrackSuitCaseOpen();
    static void TrackAnotherSuitCaseOpen();
    static void TrackTruckSelected(const std::string& truck);
    static void TrackWindowShowed(const std::string& name);
    static void TrackBuild(const std::string& building);

    static void OnboardFirstGameStart();
    static void OnboardStartedFirstLevel();
    static void OnboardStartedSecondLevel();
    static void OnboardMovedObject();
    static void OnboardCompletedFirstLevel();
    static void OnboardCompletedSecondLevel();
    static void OnboardGotBackToMap();
    static void OnboardDroveTruck();
    static void OnboardReachedFirstLevel();
    static void OnboardReachedSecondLevel();

    // Forgets what was sent and the onboarding flags (a new launch, tests).
    static void Reset();

private:
    static void Send(const std::string& name, std::vector<std::string> args = {});
    static void OnboardTrack(const char* key, bool& flag);
};
