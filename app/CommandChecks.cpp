/*
 * Validates command-line text with the C number parsers and returns an explanation, or an empty
 * string when the value is fine.
 */
#include "app/CommandChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

std::string CheckWholeNumber(const std::string& text, long long min, long long max, const std::string& what) {
    std::string range = what + " is a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test because end then points at the terminator, as after a full
    // parse; "12a" stops at the "a".
    if (text.empty() || *end != '\0' || errno == ERANGE) return "\"" + text + "\" is not a whole number: " + range;
    if (v < min || v > max) return text + " is out of range: " + range;
    return "";
}

std::string CheckSeconds(const std::string& text, double max_seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", max_seconds);
    std::string range = "give seconds above 0 and at most " + std::string(buffer) + ", such as 0.02 for 50 frames a second";
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // isfinite also refuses "nan", which would slip through both range comparisons below.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return "\"" + text + "\" is not a number: " + range;
    if (v <= 0.0 || v > max_seconds) return text + " is out of range: " + range;
    return "";
}

std::string CheckLogLevel(const std::string& text) {
    for (const char* level : {"info", "warning", "error", "off"})
        if (text == level) return "";
    return "\"" + text + "\" is not a log level: give info (every line), warning (the default), error or off";
}

}  // namespace app
