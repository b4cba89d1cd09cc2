// Cultures from the browser's Intl: the page's language, canonical names and
// likely scripts (Intl.Locale), decimal and group symbols and date field
// orders (formatToParts). Intl formats but does not parse, so numbers and
// dates are read against the symbols and orders it reports.
#include <cstdlib>

#include "platform/device/Cultures.h"

// Implemented in CulturesWeb.js; texts returned are malloc'd, for free().
extern "C" {
char* slidehaul_js_culture_default();
char* slidehaul_js_cultures_available();
char* slidehaul_js_culture_parts(const char* culture);
int slidehaul_js_culture_comma(const char* culture);
// The number as text in JavaScript's own syntax, or an empty text.
char* slidehaul_js_culture_number(const char* text, const char* culture);
// Milliseconds since 1970 (UTC) as text, or an empty text.
char* slidehaul_js_culture_date(const char* text, const char* culture);
}

namespace platform::Cultures {

namespace {
std::string Take(char* text) {
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}
}  // namespace

std::string Default() { return Take(slidehaul_js_culture_default()); }

const std::vector<std::string>& Available() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const std::string all = Take(slidehaul_js_cultures_available());
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }();
    return names;
}

bool LanguageAndScript(const std::string& culture, std::string* language, std::string* script) {
    char* parts = slidehaul_js_culture_parts(culture.c_str());
    if (!parts) return false;
    const std::string text = Take(parts);
    const size_t newline = text.find('\n');
    *language = text.substr(0, newline);
    *script = newline == std::string::npos ? "" : text.substr(newline + 1);
    return true;
}

bool UsesDecimalComma(const std::string& culture) { return slidehaul_js_culture_comma(culture.c_str()) != 0; }

bool ParseNumber(const std::string& text, const std::string& culture, double* value, std::string* error) {
    const std::string number = Take(slidehaul_js_culture_number(text.c_str(), culture.c_str()));
    if (text.empty() || number.empty()) {
        *error = "Input string was not in a correct format.";
        return false;
    }
    *value = std::strtod(number.c_str(), nullptr);
    return true;
}

bool ParseDate(const std::string& text, const std::string& culture, int64_t* milliseconds, std::string* error) {
    const std::string ms = Take(slidehaul_js_culture_date(text.c_str(), culture.c_str()));
    if (ms.empty()) {
        *error = "String '" + text + "' was not recognized as a valid DateTime.";
        return false;
    }
    *milliseconds = std::strtoll(ms.c_str(), nullptr, 10);
    return true;
}

}  // namespace platform::Cultures
