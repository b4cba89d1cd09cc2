// Cultures (locales such as "de_DE" or "pt-BR") as the system knows them:
// the default one, the list of all, their decimal separator, and number and
// date texts read the way a culture writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::Cultures {

// The culture the system runs in, such as "en_US".
std::string Default();
// Every culture the system can read numbers and dates in.
const std::vector<std::string>& Available();
// The canonical language code ("zh", "pt") and script ("Hans", "Hant", or
// empty when none is known) of a culture; false for a name that is no culture.
bool LanguageAndScript(const std::string& culture, std::string* language, std::string* script);
// True where the culture writes a decimal comma.
bool UsesDecimalComma(const std::string& culture);
// The whole trimmed text as a number written in the culture (strict).
bool ParseNumber(const std::string& text, const std::string& culture, double* value, std::string* error);
// The whole trimmed text as a date (and time) written in the culture, read
// as UTC, in milliseconds since 1970.
bool ParseDate(const std::string& text, const std::string& culture, int64_t* milliseconds, std::string* error);

}  // namespace platform::Cultures
