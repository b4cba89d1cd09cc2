/*
 * Turns load and show outcomes into their script words and back. Each enum has one table that both
 * directions read, so a word added there is known to the name function and the parser alike. The
 * tables are searched from the top.
 */
#include "platform/native/SimulatedAdScript.h"

namespace platform {

namespace {
struct LoadName {
    AdLoadOutcome outcome;
    const char* name;
};
constexpr LoadName LOAD_NAMES[] = {
    {AdLoadOutcome::LOADED, "loaded"}, {AdLoadOutcome::FAILED, "failed"}, {AdLoadOutcome::TIME_OUT, "time_out"}};

struct ShowName {
    AdShowOutcome outcome;
    const char* name;
};
constexpr ShowName SHOW_NAMES[] = {{AdShowOutcome::WATCHED, "watched"},
                                   {AdShowOutcome::CLOSED_EARLY, "closed_early"},
                                   {AdShowOutcome::CLICKED, "clicked"},
                                   {AdShowOutcome::SHOWN, "shown"},
                                   {AdShowOutcome::FAILED, "failed"}};
}  // namespace

// An outcome without a table row gives an empty string rather than null, so the result can go
// straight into a std::string.
const char* AdLoadOutcomeName(AdLoadOutcome outcome) {
    for (const auto& n : LOAD_NAMES)
        if (n.outcome == outcome) return n.name;
    return "";
}

const char* AdShowOutcomeName(AdShowOutcome outcome) {
    for (const auto& n : SHOW_NAMES)
        if (n.outcome == outcome) return n.name;
    return "";
}

// Matching is exact, so "Loaded" is refused. `*out` is written only on a match; after false it
// still holds what the caller put there.
bool ParseAdLoadOutcome(const std::string& text, AdLoadOutcome* out) {
    for (const auto& n : LOAD_NAMES)
        if (text == n.name) {
            *out = n.outcome;
            return true;
        }
    return false;
}

bool ParseAdShowOutcome(const std::string& text, AdShowOutcome* out) {
    for (const auto& n : SHOW_NAMES)
        if (text == n.name) {
            *out = n.outcome;
            return true;
        }
    return false;
}

}  // namespace platform
