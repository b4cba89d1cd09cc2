// What a simulated ad network does when asked to load or show, as scripted
// by a test or a tester.
#pragma once

#include <string>

namespace platform {

enum class AdLoadOutcome {
    LOADED,     // the network reports the ad ready
    FAILED,     // the network reports no fill / an error
    TIME_OUT,   // the network never answers
};

enum class AdShowOutcome {
    WATCHED,       // played to its end (a rewarded video pays), then closed
    CLOSED_EARLY,  // closed after `seconds`, before its end: no reward
    CLICKED,       // the ad is pressed after `seconds`, then played to its end and closed
    SHOWN,         // played to its end and closed, but the network reports no reward
    FAILED,        // the network reports that it could not show
};

struct AdLoadScript {
    AdLoadOutcome outcome = AdLoadOutcome::LOADED;
    double delay = 0.0;                // seconds until the answer
    std::string error = "No Fill";
};

struct AdShowScript {
    AdShowOutcome outcome = AdShowOutcome::WATCHED;
    double seconds = 0.0;              // for CLOSED_EARLY and CLICKED: when the user acts
};

const char* AdLoadOutcomeName(AdLoadOutcome outcome);
const char* AdShowOutcomeName(AdShowOutcome outcome);
// "loaded", "failed", "time_out" / "watched", "closed_early", "clicked", "shown", "failed".
bool ParseAdLoadOutcome(const std::string& text, AdLoadOutcome* out);
bool ParseAdShowOutcome(const std::string& text, AdShowOutcome* out);

}  // namespace platform
