// Number parsing and formatting that reads the same value whether it was
// written with a decimal point or a decimal comma. Nothing here depends on
// the process's C locale: cultures are ICU locales named explicitly.
#pragma once

#include <optional>
#include <string>

namespace Pebblin {

class MathUtils {
public:
    // The culture that last parsed a number in the sweep over all cultures.
    static std::optional<std::string> culture_info;

    static double ParseDouble(const std::string& text, double fallback);
    static float ParseFloat(const std::string& text, float fallback);

    // Shortest text that reads back to the same double, digits always ASCII,
    // with the culture's decimal separator where it is "," (else ".").
    static std::string FormatDouble(double value);
    static std::string FormatDouble(double value, const std::string& culture);

    // Invariant parse of the whole text allowing white space, a leading or
    // trailing sign, parentheses, a currency sign and an exponent.
    static bool ParseInvariant(const std::string& text, double* value);
    static bool ParseInCulture(const std::string& text, const std::string& culture, double* value, std::string* error);
};

}  // namespace Pebblin
