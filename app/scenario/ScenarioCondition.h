// A condition of a scenario: something of the game's state that a step
// expects or waits for. A condition is a JSON object whose kind is its one
// registered key ({"pref": "total_coins", "equals": 55}); the kind's class
// reads its subject and any keys of its own, the comparison keys belong to
// the Expectation. Kinds register from their own files:
//
//   class PrefCondition : public ScenarioCondition { ... };
//   SLIDEHAUL_SCENARIO_CONDITION("pref", PrefCondition);
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario/Expectation.h"
#include "app/scenario/Registry.h"

namespace app::scenario {

class ScenarioContext;

// The value a condition sees now; `missing` names what could not be found
// (no such object or component), which makes the scenario unable to run.
struct Observation {
    nlohmann::json seen;
    std::string missing;
};

class ScenarioCondition {
public:
    virtual ~ScenarioCondition() = default;

    // Reads the condition; false with a message. The default reads the
    // subject (the kind's key) and the comparison keys, and refuses other keys.
    virtual bool Parse(const std::string& kind, const nlohmann::json& condition, std::string& error);
    virtual Observation Observe(ScenarioContext& ctx) const = 0;
    virtual bool Holds(const Observation& o) const { return o.missing.empty() && expectation.Holds(o.seen); }
    // What is looked at: "pref total_coins".
    virtual std::string Subject() const { return kind + " " + (argument.is_string() ? argument.get<std::string>() : argument.dump()); }
    // What must hold: "equals 55".
    virtual std::string Expected() const { return expectation.Describe(); }

    // A condition object parsed by its kind; null with a message.
    static std::unique_ptr<ScenarioCondition> FromJson(const nlohmann::json& condition, std::string& error);

protected:
    // Keys the kind reads beside its own key and the comparison keys.
    virtual bool OwnKey(const std::string& /*key*/) const { return false; }
    // Checks the subject; the default wants a non-empty text.
    virtual bool ParseArgument(std::string& error);

    std::string kind;
    nlohmann::json argument;
    Expectation expectation;
};

using ScenarioConditions = Registry<ScenarioCondition>;

}  // namespace app::scenario

#define SLIDEHAUL_SCENARIO_CONDITION(kind_name, Class)                           \
    [[maybe_unused]] static const bool Class##_registered =                     \
        ::app::scenario::ScenarioConditions::Register(kind_name, [] { return std::make_unique<Class>(); })
