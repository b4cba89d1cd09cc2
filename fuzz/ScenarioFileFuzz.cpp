// Scenario files, read and checked as the runner reads them before
// anything runs: a file is taken or refused with a message, and a taken
// one has a frame time and a step for every entry.
#include "fuzz/FuzzTargets.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/scenario/Scenario.h"
#include "platform/core/Log.h"

namespace slidehaul_fuzz {

int FuzzScenarioFile(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    app::scenario::Scenario scenario;
    std::string error;
    if (!scenario.Parse(doc, error)) {
        if (error.empty()) FuzzFail("a refused scenario without a message");
        return 0;
    }
    if (!(scenario.dt > 0) || !std::isfinite(scenario.dt)) FuzzFail("a taken scenario with a frame time that is not positive");
    for (const auto& entry : scenario.steps)
        if (!entry.step) FuzzFail("a taken scenario with an empty step");
    return 0;
}

}  // namespace slidehaul_fuzz
