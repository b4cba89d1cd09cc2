// Bundle id, version codes, the device language code and a tolerant date
// parser that tries the device's culture, then the culture that last worked,
// then every culture ICU knows.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Pebblin {

class SystemUtils {
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    static constexpr int64_t MAX_DATE_DIFF_SECONDS = 604800;
    // The culture that last parsed a date in the sweep over all cultures.
    static std::optional<std::string> current_culture;

    static std::string GetBundleID(const std::optional<std::string>& bundle_id = std::nullopt);
    static int32_t ConvertVersionStringToCode(const std::string& version);
    static std::string ConvertVersionCodeToString(int32_t code);
    static std::string GetSystemLanguageISOCode();

    static DateTime DateTimeParse(const std::string& text);
    static DateTime DateTimeParse(const std::string& text, DateTime fallback);
    static DateTime GetValidatedDate(DateTime date, DateTime fallback);
    // Parses the whole text as a date (and time) written in the culture;
    // the result is read as UTC.
    static bool ParseDateInCulture(const std::string& text, const std::string& culture, DateTime* date, std::string* error);

    // UTC now; tests fix it.
    // A random version-4 id from the device's entropy, as text (8-4-4-4-12 hex digits).
    static std::string NewGuid();
    static DateTime Now();
    static void SetNowForTests(std::optional<DateTime> now);
};

}  // namespace Pebblin
