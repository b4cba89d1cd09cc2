// Build and deployment settings: bundle id, app version, service base
// addresses, secrets supplied at build or install time. Defaults ship in
// content/settings.json; a settings file given on the command line overrides
// them key by key. Values are plain JSON scalars under flat text keys.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Settings {
public:
    // Merges the object in the file over the current values. Returns false
    // (and logs why) when the file is missing or is not a JSON object.
    static bool LoadFile(const std::string& path);
    static void Merge(const nlohmann::json& object);
    static void Clear();

    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static double GetNumber(std::string_view key, double fallback = 0.0);
    // A whole number within [min, max]: a number outside is clamped to the
    // range (said once per key in the log), anything else gives the fallback.
    static long GetInteger(std::string_view key, long fallback, long min, long max);
    static bool GetBool(std::string_view key, bool fallback = false);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace platform
