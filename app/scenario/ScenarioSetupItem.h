// One entry of a scenario's "setup" beyond the scene, seed, frame time and
// settings: starting values written after the game's store is open and
// before the first scene loads ({"preferences": {"total_coins": 500}}).
// Entries register by their key from their own files:
//
//   class PreferencesSetup : public ScenarioSetupItem { ... };
//   SLIDEHAUL_SCENARIO_SETUP("preferences", PreferencesSetup);
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario/Registry.h"

namespace app::scenario {

class ScenarioSetupItem {
public:
    virtual ~ScenarioSetupItem() = default;
    // Reads the entry's value; false with a message.
    virtual bool Parse(const nlohmann::json& value, std::string& error) = 0;
    virtual void Apply() = 0;

protected:
    // A whole number that an int holds.
    static bool FitsInt(const nlohmann::json& v) {
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
        return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    }
    // An object of keys whose values all fit; false with a message naming
    // the first that does not and what it should be.
    template <class Fits>
    static bool ParseValues(const nlohmann::json& v, Fits fits, const std::string& what, nlohmann::json& out, std::string& error) {
        if (!v.is_object()) {
            error = "an object of keys and values";
            return false;
        }
        for (auto& [key, value] : v.items())
            if (!fits(value)) {
                error = "\"" + key + "\" is " + what;
                return false;
            }
        out = v;
        return true;
    }
};

using ScenarioSetupItems = Registry<ScenarioSetupItem>;

}  // namespace app::scenario

#define SLIDEHAUL_SCENARIO_SETUP(key, Class)                                     \
    [[maybe_unused]] static const bool Class##_registered =                     \
        ::app::scenario::ScenarioSetupItems::Register(key, [] { return std::make_unique<Class>(); })
