// What a condition's value must be: any of "equals", "not_equals",
// "at_least", "at_most", "contains", "matches" (a regular expression
// searched in text), all of which must hold. With none given the value
// must be true.
#pragma once

#include <memory>
#include <optional>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

namespace app::scenario {

class Expectation {
public:
    static bool IsKey(const std::string& key);
    // Reads the comparison keys of a condition; false with a message.
    bool Parse(const nlohmann::json& condition, std::string& error);
    bool Holds(const nlohmann::json& seen) const;
    // No comparison key was given.
    bool Empty() const;
    // "equals 55", "at least 1", "is true"
    std::string Describe() const;
    nlohmann::json ToJson() const;

private:
    // Optional, so null can be expected (a saved key that is absent).
    std::optional<nlohmann::json> equals, not_equals;
    nlohmann::json at_least, at_most, contains;
    std::string matches;
    std::shared_ptr<const std::regex> pattern;
};

}  // namespace app::scenario
