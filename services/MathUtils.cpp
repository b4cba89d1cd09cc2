/*
 * Reads numbers whose decimal separator is unknown, and writes them so that they read back. Text
 * with both a point and a comma is tried against cultures: the device's, the last one the sweep
 * found, then all available. Other text has its commas turned into points and goes through
 * ParseInvariant. The remembered culture and the formatting cache are shared, unlocked state, so
 * calls must not overlap across threads.
 */
#include "services/MathUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/device/Cultures.h"
#include "platform/device/Device.h"

namespace Pebblin {

std::optional<std::string> MathUtils::culture_info;

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool StripPrefix(std::string& s, const std::string& prefix) {
    if (s.compare(0, prefix.size(), prefix) != 0) return false;
    s.erase(0, prefix.size());
    return true;
}

bool StripSuffix(std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size() || s.compare(s.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    s.erase(s.size() - suffix.size());
    return true;
}

const char* FORMAT_ERROR = "Input string was not in a correct format.";

// Returns the fallback on failure and reports through ok, since a parsed value may equal the
// fallback.
double Attempt(const char* name, const std::string& text, double fallback, bool* ok) {
    *ok = false;
    double value = 0;
    // With both separators present, only a culture can say which one groups digits: "1,234.5" and
    // "1.234,5" can be the same number.
    bool has_both = text.find('.') != std::string::npos && text.find(',') != std::string::npos;
    if (has_both) {
        std::string error;
        const std::string current = platform::Device::Culture();
        if (MathUtils::ParseInCulture(text, current, &value, &error)) {
            *ok = true;
            return value;
        }
        platform::Log::Info(std::string(name) + " parse failed with error: " + error);
        // Skipped when it equals the device culture, which has just failed on this text.
        if (MathUtils::culture_info && *MathUtils::culture_info != current) {
            if (MathUtils::ParseInCulture(text, *MathUtils::culture_info, &value, &error)) {
                *ok = true;
                return value;
            }
            platform::Log::Info(std::string(name) + " parse failed with error: " + error);
        }
        // The first culture that accepts the text wins, so the list's order decides ambiguous
        // input. The loop variable hides the log label of the same name until the loop ends.
        for (const std::string& name : platform::Cultures::Available()) {
            if (MathUtils::ParseInCulture(text, name, &value, &error)) {
                MathUtils::culture_info = name;
                *ok = true;
                return value;
            }
        }
        platform::Log::Info(std::string(name) + " parse failed with error: no culture reads \"" + text + "\"");
        return fallback;
    }
    // A lone comma counts as a decimal mark: "1,5" gives 1.5 and "1,234" gives 1.234, not 1234.
    // "1,234,567" becomes "1.234.567", which is rejected.
    std::string normalized = text;
    for (char& c : normalized)
        if (c == ',') c = '.';
    if (MathUtils::ParseInvariant(normalized, &value)) {
        *ok = true;
        return value;
    }
    platform::Log::Info(std::string(name) + " parse failed with error: " + FORMAT_ERROR);
    return fallback;
}

}  // namespace

// Peels off parentheses, currency sign and sign from the outside in, then requires the rest to be
// a bare number. On failure value is left untouched.
bool MathUtils::ParseInvariant(const std::string& text, double* value) {
    std::string s = Trim(text);
    bool negative = false;
    // Parentheses mean negative, and a sign inside flips that: "(5)" is -5 and "(-5)" is 5.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = Trim(s.substr(1, s.size() - 2));
    }
    const std::string currency = "\xC2\xA4";
    if (StripPrefix(s, currency) || StripSuffix(s, currency)) s = Trim(s);
    int signs = 0;
    // One sign is taken, from the front or else the back, so "5-" is -5. In "-5-" the second sign
    // stays and the text fails.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = negative != (s.front() == '-');
        s.erase(0, 1);
        ++signs;
    } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
        negative = negative != (s.back() == '-');
        s.pop_back();
        ++signs;
    }
    // Second chance for a currency sign that stood behind the sign and was not at the edge before.
    if (signs && (StripPrefix(s, currency) || StripSuffix(s, currency))) s = Trim(s);
    if (s.empty()) return false;
    double parsed = 0;
    if (s == "Infinity") {
        parsed = std::numeric_limits<double>::infinity();
    } else if (s == "NaN") {
        parsed = std::numeric_limits<double>::quiet_NaN();
    } else {
        // Filtering first keeps out words such as "inf" and "nan", which a from_chars style parser
        // would otherwise accept.
        for (char c : s)
            if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
        // Stops a second sign: "--5" has become "-5" here and would otherwise be negated again to
        // 5.
        if (s.front() < '0' && s.front() != '.') return false;
        auto [end, ec] = platform::FromChars(s.data(), s.data() + s.size(), parsed);
        if (end != s.data() + s.size()) return false;
        if (ec == std::errc::result_out_of_range) {
            // Magnitudes beyond the range become infinity; tiny ones zero.
            size_t exponent = s.find_first_of("eE");
            // The exponent's sign tells overflow from underflow: "1e999" becomes infinity and
            // "1e-999" zero.
            bool tiny = exponent != std::string::npos && exponent + 1 < s.size() && s[exponent + 1] == '-';
            parsed = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        } else if (ec != std::errc()) {
            return false;
        }
    }
    *value = negative ? -parsed : parsed;
    return true;
}

bool MathUtils::ParseInCulture(const std::string& text, const std::string& culture, double* value, std::string* error) {
    return platform::Cultures::ParseNumber(Trim(text), culture, value, error);
}

double MathUtils::ParseDouble(const std::string& text, double fallback) {
    bool ok = false;
    return Attempt("ParseDouble", text, fallback, &ok);
}

float MathUtils::ParseFloat(const std::string& text, float fallback) {
    bool ok = false;
    double value = Attempt("ParseFloat", text, fallback, &ok);
    if (!ok) return fallback;
    float narrowed = static_cast<float>(value);
    // NaN text gives the fallback here, whereas ParseDouble returns the NaN.
    if (std::isnan(narrowed)) return fallback;
    return narrowed;
}

std::string MathUtils::FormatDouble(double value) { return FormatDouble(value, platform::Device::Culture()); }

std::string MathUtils::FormatDouble(double value, const std::string& culture) {
    // These spellings are the ones ParseInvariant reads, and they stay the same in any culture.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = platform::ToChars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    // Loading a culture's symbols is slow next to a save; remember the answer.
    static std::map<std::string, bool> comma_cultures;
    auto known = comma_cultures.find(culture);
    if (known == comma_cultures.end()) {
        known = comma_cultures.emplace(culture, platform::Cultures::UsesDecimalComma(culture)).first;
    }
    if (known->second) {
        // No digit grouping is added, so "1,5" has a single separator and ParseDouble reads it
        // back under any device culture.
        for (char& c : text)
            if (c == '.') c = ',';
    }
    return text;
}

}  // namespace Pebblin
