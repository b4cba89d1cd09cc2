/*
 * Reads a condition's comparison keys into fields, tests a seen value against those that are set,
 * and words them for messages and JSON. Parse comes first; the other methods then read the same
 * fields. A comparison counts as given when its optional is filled, its JSON value is not null or
 * its pattern is compiled, so a new one needs the same test in Holds, Empty, Describe and ToJson
 * besides its name in the key table.
 */
#include "app/scenario/Expectation.h"

#include "app/scenario/ScenarioPattern.h"

namespace app::scenario {

using nlohmann::json;

namespace {
const char* const KEYS[] = {"equals", "not_equals", "at_least", "at_most", "contains", "matches"};
}

bool Expectation::IsKey(const std::string& key) {
    for (const char* k : KEYS)
        if (key == k) return true;
    return false;
}

// A null is kept as a real expected value for "equals" and "not_equals", but "contains": null
// reads as if the key were absent, and a null bound is refused because it is not a number.
bool Expectation::Parse(const json& c, std::string& error) {
    if (c.contains("equals")) equals = c["equals"];
    if (c.contains("not_equals")) not_equals = c["not_equals"];
    for (const char* k : {"at_least", "at_most"}) {
        if (!c.contains(k)) continue;
        if (!c[k].is_number()) {
            error = std::string("\"") + k + "\" is a number";
            return false;
        }
        (std::string(k) == "at_least" ? at_least : at_most) = c[k];
    }
    if (c.contains("contains")) contains = c["contains"];
    if (c.contains("matches")) {
        if (!c["matches"].is_string()) {
            error = "\"matches\" is a regular expression";
            return false;
        }
        matches = c["matches"].get<std::string>();
        std::string why;
        // Compiling while the condition is read reports a bad expression before a step uses it,
        // and Holds can reuse the result on every frame of a wait.
        pattern = ScenarioPattern::Compile(matches, &why);
        if (!pattern) {
            error = "\"matches\": bad regular expression " + ScenarioPattern::Shown(matches) + " (" + why + ")";
            return false;
        }
    }
    return true;
}

// Each given comparison can only reject. With at_least 3 and at_most 5, a seen 4 passes both, 6
// fails the second, and the text "4" fails the first because it is not a number.
bool Expectation::Holds(const json& seen) const {
    bool any = false;
    if (equals) {
        any = true;
        if (seen != *equals) return false;
    }
    if (not_equals) {
        any = true;
        if (seen == *not_equals) return false;
    }
    if (!at_least.is_null()) {
        any = true;
        if (!seen.is_number() || seen.get<double>() < at_least.get<double>()) return false;
    }
    if (!at_most.is_null()) {
        any = true;
        if (!seen.is_number() || seen.get<double>() > at_most.get<double>()) return false;
    }
    if (!contains.is_null()) {
        any = true;
        // Text in text is a substring search; in an array one element must equal the whole value,
        // so [1, 2] contains 2. Other pairings fail.
        if (seen.is_string() && contains.is_string()) {
            if (seen.get<std::string>().find(contains.get<std::string>()) == std::string::npos) return false;
        } else if (seen.is_array()) {
            bool found = false;
            for (const json& e : seen) found = found || e == contains;
            if (!found) return false;
        } else {
            return false;
        }
    }
    if (pattern) {
        any = true;
        if (!seen.is_string() || !std::regex_search(seen.get<std::string>(), *pattern)) return false;
    }
    // With nothing given, only the JSON value true passes; 1 and "true" do not.
    return any || seen == json(true);
}

bool Expectation::Empty() const {
    return !equals && !not_equals && at_least.is_null() && at_most.is_null() && contains.is_null() && !pattern;
}

std::string Expectation::Describe() const {
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : " and ") + what; };
    if (equals) add("equals " + equals->dump());
    if (not_equals) add("not equals " + not_equals->dump());
    if (!at_least.is_null()) add("at least " + at_least.dump());
    if (!at_most.is_null()) add("at most " + at_most.dump());
    if (!contains.is_null()) add("contains " + contains.dump());
    if (pattern) add("matches " + json(matches).dump());
    return out.empty() ? "is true" : out;
}

json Expectation::ToJson() const {
    json out = json::object();
    if (equals) out["equals"] = *equals;
    if (not_equals) out["not_equals"] = *not_equals;
    if (!at_least.is_null()) out["at_least"] = at_least;
    if (!at_most.is_null()) out["at_most"] = at_most;
    if (!contains.is_null()) out["contains"] = contains;
    if (pattern) out["matches"] = matches;
    // Spells out the fallback of Holds, so an empty expectation still shows what it tests.
    if (out.empty()) out["equals"] = true;
    return out;
}

}  // namespace app::scenario
