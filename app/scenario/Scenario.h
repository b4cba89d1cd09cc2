// A scenario file, read and checked before anything runs:
//   {"name": "...", "setup": {"scene": "Level_001", "seed": 1, "dt": 0.02,
//    "settings": {...}, "preferences": {...}, "saved": {...}, ...},
//    "steps": [ STEP, ... ]}
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/ScenarioSetupItem.h"
#include "app/scenario/ScenarioStep.h"

namespace app::scenario {

struct ScenarioStepEntry {
    std::string kind;
    nlohmann::json source;   // echoed in the step's output line
    std::unique_ptr<ScenarioStep> step;
};

class Scenario {
public:
    static constexpr float DEFAULT_FRAME_TIME = 1.0f / 60.0f;

    std::string name;
    std::string scene = "9";
    uint32_t seed = 1;
    float dt = DEFAULT_FRAME_TIME;
    nlohmann::json settings = nlohmann::json::object();
    std::vector<std::unique_ptr<ScenarioSetupItem>> setup_items;
    std::vector<ScenarioStepEntry> steps;

    // False with a message: "FILE:LINE:COLUMN: ..." for broken JSON,
    // "FILE: steps[3]: ..." for a step that does not read.
    bool Load(const std::string& file, std::string& error);
    bool Parse(const nlohmann::json& doc, std::string& error);
};

}  // namespace app::scenario
