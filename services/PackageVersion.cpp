/*
 * Builds the display texts for one version entry: a line with name, version and date, and a
 * spaced-out package title. Both are computed on demand from the fields, which are not changed.
 */
#include "services/PackageVersion.h"

#include <cctype>
#include <cstdio>

namespace {
constexpr const char* MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// The cast is required because isupper is undefined for negative char values.
bool Upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool Lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string PackageVersion::ToString() const { return name + ": " + version + " " + GetFormattedDate(); }

std::string PackageVersion::GetFormattedDate() const {
    // The month check also guards the array index below, since PackageDate itself accepts any
    // number.
    if (!date || date->month < 1 || date->month > 12) return {};
    char day[8];
    std::snprintf(day, sizeof day, "%02d", date->day);
    return std::string(MONTHS[date->month - 1]) + " " + day + ", " + std::to_string(date->year);
}

std::string PackageVersion::GetFormattedName() const {
    std::string spaced;
    for (size_t i = 0; i < name.size(); ++i) {
        // Only a capital followed by a small letter starts a word, so "IronSource SDK" becomes "
        // Iron Source SDK" with "SDK" intact.
        if (Upper(name[i]) && i + 1 < name.size() && Lower(name[i + 1])) spaced += ' ';
        spaced += name[i];
    }
    std::string out;
    constexpr const char* WORD = "Package";
    for (size_t at = 0;;) {
        size_t found = spaced.find(WORD, at);
        out += spaced.substr(at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos) break;
        // 7 is the length of WORD. Existing occurrences are cut out so that the word appended
        // below is not doubled.
        at = found + 7;
    }
    out += " Package";
    const size_t first = out.find_first_not_of(' ');
    const size_t last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}
