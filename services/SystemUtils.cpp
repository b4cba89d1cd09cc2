/*
 * Small conversions for ids, version codes and language codes sit beside a date reader that works
 * in layers. DateTimeParse hands the text to ParseDateInCulture with one culture after another,
 * and the first success goes through GetValidatedDate, which may swap day and month when the
 * result lies too far ahead. The culture found by the sweep is kept in a static for later calls.
 * The validation and the default fallback both take the time from Now, so a time fixed by a test
 * governs them.
 */
#include "services/SystemUtils.h"

#include <charconv>
#include <random>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>


#include "platform/core/Log.h"
#include "platform/device/Cultures.h"
#include "platform/device/Device.h"

namespace Pebblin {

std::optional<std::string> SystemUtils::current_culture;

namespace {

std::optional<SystemUtils::DateTime> now_for_tests;

// Indexed by the number of the platform's language value, so the order must stay in step with that
// enumeration; numbers outside 0 to 39 get "en".
const char* LANGUAGE_CODES[40] = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
                                  "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
                                  "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

// The whole text must be one number once blanks and tabs are trimmed: " +12 " gives 12, while "",
// "1a" and values beyond 32 bits fail.
bool ParseInt32(std::string_view text, int32_t* value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Culture-independent forms every culture accepts: ISO 8601 dates with an
// optional time, "T" or space separated, optional fraction and "Z".
bool ParseIso(const std::string& text, SystemUtils::DateTime* date) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    int consumed = 0;
    // The count of ten insists on full-width fields: "2024-1-5" yields three numbers but uses only
    // 8 characters, so it is left to the culture parser.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3 || consumed != 10) return false;
    std::string rest = text.substr(10);
    if (!rest.empty()) {
        if (rest[0] != 'T' && rest[0] != ' ') return false;
        int used = 0;
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &h, &mi, &used) != 2) return false;
        std::string more = rest.substr(1 + used);
        if (!more.empty() && more[0] == ':') {
            int used_s = 0;
            if (std::sscanf(more.c_str() + 1, "%2d%n", &s, &used_s) != 1) return false;
            more = more.substr(1 + used_s);
            if (!more.empty() && more[0] == '.') {
                size_t digits = 1;
                while (digits < more.size() && more[digits] >= '0' && more[digits] <= '9') ++digits;
                // Padding with zeros before cutting to three digits turns ".5" into 500 ms and
                // ".1239" into 123 ms, and keeps stoi from seeing an empty string after a bare
                // dot.
                std::string fraction = more.substr(1, digits - 1) + "000";
                ms = std::stoi(fraction.substr(0, 3));
                more = more.substr(digits);
            }
        }
        // An offset such as "+02:00" is refused here rather than ignored, since the result is read
        // as UTC.
        if (!more.empty() && more != "Z") return false;
    }
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days the month does not have, such as 30 February, before the conversion to
    // sys_days.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return false;
    *date = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
    return true;
}

}  // namespace

std::string SystemUtils::GetBundleID(const std::optional<std::string>& bundle_id) {
    std::string id = bundle_id ? *bundle_id : platform::Device::BundleId();
    if (id.rfind("air.", 0) == 0) id.erase(0, 4);
    return id;
}

// Folds the parts from the left in base 1000: "1.2.3" goes 1, 1002, 1002003. The number of parts
// is not fixed, so "1.2" gives 1002 and codes compare sensibly only between texts with equally
// many parts. An empty part, as in "1.", a part that is no number, or an overflow gives -1;
// 2147.483.647 just fits.
int32_t SystemUtils::ConvertVersionStringToCode(const std::string& version) {
    int32_t code = 0;
    size_t start = 0;
    for (;;) {
        size_t dot = version.find('.', start);
        std::string_view part(version.data() + start, (dot == std::string::npos ? version.size() : dot) - start);
        int32_t number = 0;
        if (!ParseInt32(part, &number)) {
            platform::Log::Error(
                "SystemUtils.ConvertVersionStringToCode(string version) - string parameter couldn't be converted into an int");
            return -1;
        }
        int32_t shifted = 0;
        if (__builtin_mul_overflow(code, 1000, &shifted) || __builtin_add_overflow(shifted, number, &code)) {
            platform::Log::Error(
                "SystemUtils.ConvertVersionStringToCode(string version) - CHECKED and CAUGHT: Arithmetic operation "
                "resulted in an overflow.");
            return -1;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return code;
}

// Assumes a three-part code: 1002003 gives "1_2_3", while the two-part 1002 gives "0_1_2". The
// underscores mean ConvertVersionStringToCode does not read the result back.
std::string SystemUtils::ConvertVersionCodeToString(int32_t code) {
    return std::to_string(code / 1000000) + "_" + std::to_string((code / 1000) % 1000) + "_" + std::to_string(code % 1000);
}

std::string SystemUtils::GetSystemLanguageISOCode() {
    int value = static_cast<int>(platform::Device::Language());
    if (value >= 0 && value < 40) return LANGUAGE_CODES[value];
    return "en";
}

// The culture matters only when the ISO forms fail. The date is written only on success, so a
// caller can reuse the same variable for the next attempt.
bool SystemUtils::ParseDateInCulture(const std::string& text, const std::string& culture, DateTime* date,
                                     std::string* error) {
    if (ParseIso(text, date)) return true;
    int64_t milliseconds = 0;
    if (!platform::Cultures::ParseDate(text, culture, &milliseconds, error)) return false;
    *date = DateTime{std::chrono::milliseconds{milliseconds}};
    return true;
}

SystemUtils::DateTime SystemUtils::DateTimeParse(const std::string& text) { return DateTimeParse(text, Now()); }

SystemUtils::DateTime SystemUtils::DateTimeParse(const std::string& text, DateTime fallback) {
    DateTime date{};
    std::string error;
    const std::string culture = platform::Device::Culture();
    if (ParseDateInCulture(text, culture, &date, &error)) return GetValidatedDate(date, fallback);
    platform::Log::Info("DateTime parse failed with error: " + error);
    // When the remembered culture is the device's, it has just failed on this text and is not
    // tried again.
    if (current_culture && *current_culture != culture) {
        if (ParseDateInCulture(text, *current_culture, &date, &error)) return GetValidatedDate(date, fallback);
        platform::Log::Info("DateTime parse failed with error: " + error);
    }
    // The first culture that reads the text wins, so the order of the list decides how an
    // ambiguous day and month are taken.
    for (const std::string& name : platform::Cultures::Available()) {
        if (ParseDateInCulture(text, name, &date, &error)) {
            current_culture = name;
            return GetValidatedDate(date, fallback);
        }
    }
    platform::Log::Info("DateTime parse failed with error: no culture reads \"" + text + "\"");
    return fallback;
}

// Dates less than seven days ahead of now pass, and so do past dates however old. A later one is
// taken for a day and month mix-up: on 10 March 2024, 3 November 2024 becomes 11 March 2024 and is
// accepted. With 25 November there is no month 25, so the fallback is returned.
SystemUtils::DateTime SystemUtils::GetValidatedDate(DateTime date, DateTime fallback) {
    using namespace std::chrono;
    const DateTime now = Now();
    const auto limit = seconds{MAX_DATE_DIFF_SECONDS};
    if (date - now < limit) return date;
    const sys_days day_start = floor<days>(date);
    const year_month_day ymd{day_start};
    const unsigned day_number = static_cast<unsigned>(ymd.day());
    const unsigned month_number = static_cast<unsigned>(ymd.month());
    const year_month_day swapped{ymd.year(), month{day_number}, day{month_number}};
    if (!swapped.ok()) {
        platform::Log::Info(
            "GetValidatedDate failed to retrieve alternative date with error: Year, Month, and Day parameters "
            "describe an un-representable DateTime.");
        return fallback;
    }
    // Only the calendar day is swapped; the time of day is carried over.
    const DateTime alternative = sys_days{swapped} + (date - day_start);
    // The original has already failed the limit, so only the alternative can pass below. If day
    // and month are equal the two are the same and the fallback results.
    const DateTime earlier = std::min(date, alternative);
    if (earlier - now < limit) return earlier;
    return fallback;
}

SystemUtils::DateTime SystemUtils::Now() {
    if (now_for_tests) return *now_for_tests;
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void SystemUtils::SetNowForTests(std::optional<DateTime> now) { now_for_tests = now; }

// Uses a generator of its own, so pinning ServiceRandom to a seed does not make ids repeat.
std::string SystemUtils::NewGuid() {
    std::random_device device;
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device() ^
                              static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    uint64_t high = generator(), low = generator();
    // These masks fix the version and variant bits: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 dashes and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace Pebblin
