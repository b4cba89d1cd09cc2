// One step of a scenario, run in order: a swipe, a tap, a wait, an
// expectation... A step is a JSON object whose kind is its one registered key
// ({"swipe": "Sheep", "direction": "right"}); "comment" is allowed on any
// step. Kinds register from their own files:
//
//   class WaitStep : public ScenarioStep { ... };
//   SLIDEHAUL_SCENARIO_STEP("wait", WaitStep);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/Registry.h"

namespace app::scenario {

class ScenarioContext;

struct StepResult {
    static constexpr int PASSED = 0;
    static constexpr int FAILED = 1;      // an expectation did not hold
    static constexpr int CANNOT_RUN = 2;  // the scenario asks for what is not there

    int status = PASSED;
    nlohmann::json record = nlohmann::json::object();  // what the step did and saw
    std::string message;                               // why it failed

    static StepResult Failed(std::string why, int status = FAILED) {
        StepResult r;
        r.status = status;
        r.message = std::move(why);
        return r;
    }
};

class ScenarioStep {
public:
    virtual ~ScenarioStep() = default;

    // Reads the step's keys; false with a message.
    virtual bool Parse(const nlohmann::json& step, std::string& error) = 0;
    virtual StepResult Run(ScenarioContext& ctx) = 0;

    // A step parsed by its kind; null with a message.
    static std::unique_ptr<ScenarioStep> FromJson(const nlohmann::json& step, std::string& kind, std::string& error);

protected:
    // False with a message when the step has a key not in `known` (nor its kind or "comment").
    static bool OnlyKeys(const nlohmann::json& step, const std::string& kind, const std::vector<std::string>& known, std::string& error);
};

using ScenarioSteps = Registry<ScenarioStep>;

}  // namespace app::scenario

#define SLIDEHAUL_SCENARIO_STEP(kind_name, Class)                                \
    [[maybe_unused]] static const bool Class##_registered =                     \
        ::app::scenario::ScenarioSteps::Register(kind_name, [] { return std::make_unique<Class>(); })
