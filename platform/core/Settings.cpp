/*
 * Keeps all settings in one process-wide JSON object. LoadFile passes a parsed file to Merge,
 * which overwrites key by key, so later files win and a rejected file changes nothing. The getters
 * check the stored type and return the caller's fallback on a mismatch, except GetString, which
 * turns other values into text.
 */
#include "platform/core/Settings.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

namespace {
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}
// Keys whose out-of-range value was logged, so a setting read every frame
// is reported once.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}
}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("Settings: cannot open " + path);
        return false;
    }
    // With the last argument false a syntax error gives a discarded value instead of an exception.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Settings: " + path + " is not a JSON object");
        return false;
    }
    Merge(doc);
    return true;
}

void Settings::Merge(const nlohmann::json& object) {
    if (!object.is_object()) return;
    // Replaces the whole value of a key; nested objects are not combined.
    for (auto it = object.begin(); it != object.end(); ++it) Values()[it.key()] = it.value();
}

void Settings::Clear() {
    Values() = nlohmann::json::object();
    // Forgetting the reported keys lets new values be warned about again.
    Reported().clear();
}

bool Settings::Has(std::string_view key) { return Values().contains(std::string(key)); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto it = Values().find(std::string(key));
    if (it == Values().end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    // JSON text of the value: the number 5 gives "5" and null gives "null".
    return it->dump();
}

double Settings::GetNumber(std::string_view key, double fallback) {
    auto it = Values().find(std::string(key));
    if (it == Values().end() || !it->is_number()) return fallback;
    return it->get<double>();
}

long Settings::GetInteger(std::string_view key, long fallback, long min, long max) {
    auto it = Values().find(std::string(key));
    if (it == Values().end() || !it->is_number()) return fallback;
    const double value = it->get<double>();
    // The range is checked before the cast, which then drops the fraction. For 1..10, 3.7 gives 3
    // and 42 gives 10.
    if (value >= static_cast<double>(min) && value <= static_cast<double>(max)) return static_cast<long>(value);
    const long clamped = value < static_cast<double>(min) ? min : max;
    if (Reported().insert(std::string(key)).second)
        Log::Warning("Settings: " + std::string(key) + " = " + it->dump() + " is outside " + std::to_string(min) + ".." +
                     std::to_string(max) + "; using " + std::to_string(clamped));
    return clamped;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto it = Values().find(std::string(key));
    // Only JSON true and false count; 1 or "true" gives the fallback.
    if (it == Values().end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

void Settings::SetString(std::string_view key, std::string_view value) { Values()[std::string(key)] = std::string(value); }

}  // namespace platform
