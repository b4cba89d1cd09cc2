/*
 * Answers questions about cultures with ICU and reads numbers and dates as strictly as ICU allows.
 * Both parsers build formats for the culture, switch leniency off and accept a text only when it
 * is consumed to its end. Numbers have one format to match, while dates are tried against a list
 * of patterns until one fits. Results come back through pointers that are written only on success,
 * with an error text written on failure.
 */
#include "platform/device/Cultures.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace platform::Cultures {

namespace {

// Lists the date formats of a locale in the order ParseDate tries them, the first match winning:
// patterns built from skeletons, then ICU's stock styles. If no generator can be made, the stock
// styles still serve.
std::vector<std::unique_ptr<icu::DateFormat>> FormatsFor(const icu::Locale& locale) {
    std::vector<std::unique_ptr<icu::DateFormat>> formats;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        // A skeleton names the wanted fields and the locale decides their order and separators, so
        // yMd puts the month first for en_US and the day first for de_DE. The letter j takes the
        // hour cycle the locale prefers, while H forces 24 hours.
        for (const char16_t* skeleton : {u"yMd", u"yMdjms", u"yMdHms", u"yMdjm", u"yMdHm", u"yMMMd", u"yMMMdjms"}) {
            // Each skeleton needs its own status, because ICU calls do nothing once handed a
            // failed one.
            UErrorCode s = U_ZERO_ERROR;
            icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), s);
            if (U_FAILURE(s)) continue;
            auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, s);
            if (U_SUCCESS(s)) formats.push_back(std::move(format));
        }
    }
    for (auto date_style : {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong}) {
        for (auto time_style : {icu::DateFormat::kNone, icu::DateFormat::kShort, icu::DateFormat::kMedium}) {
            icu::DateFormat* format = icu::DateFormat::createDateTimeInstance(date_style, time_style, locale);
            if (format) formats.emplace_back(format);
        }
    }
    return formats;
}

}  // namespace

std::string Default() { return icu::Locale::getDefault().getName(); }

const std::vector<std::string>& Available() {
    // Built once, on the first call; the array from ICU stays ICU's and is not freed.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) out.emplace_back(locales[i].getName());
        return out;
    }();
    return names;
}

bool LanguageAndScript(const std::string& culture, std::string* language, std::string* script) {
    icu::Locale locale = icu::Locale::createCanonical(culture.c_str());
    if (locale.isBogus()) return false;
    *language = locale.getLanguage();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale full = locale;
    // Fills in the script a name leaves out, so "zh_TW" yields Hant. It works on a copy, and if it
    // fails the script written in the name is used, which may be empty.
    full.addLikelySubtags(status);
    *script = U_SUCCESS(status) ? full.getScript() : locale.getScript();
    return true;
}

bool UsesDecimalComma(const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale(culture.c_str()), status);
    return U_SUCCESS(status) && symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol) == u",";
}

bool ParseNumber(const std::string& text, const std::string& culture, double* value, std::string* error) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(culture.c_str());
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !format) {
        *error = std::string("culture ") + culture + " has no number format: " + u_errorName(status);
        return false;
    }
    format->setLenient(false);
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(input, result, position);
    // The end position must equal the length, or "12abc" would pass as 12.
    if (input.isEmpty() || position.getErrorIndex() >= 0 || position.getIndex() != input.length()) {
        *error = "Input string was not in a correct format.";
        return false;
    }
    // A text such as "5" may be parsed to an integer; getDouble converts it.
    double parsed = result.getDouble(status);
    if (U_FAILURE(status)) {
        *error = u_errorName(status);
        return false;
    }
    *value = parsed;
    return true;
}

bool ParseDate(const std::string& text, const std::string& culture, int64_t* milliseconds, std::string* error) {
    icu::Locale locale(culture.c_str());
    if (locale.isBogus()) {
        *error = "Culture is not supported: " + culture;
        return false;
    }
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    input.trim();
    if (input.isEmpty()) {
        *error = "String was not recognized as a valid DateTime.";
        return false;
    }
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("Etc/UTC"));
    for (auto& format : FormatsFor(locale)) {
        // A text without a zone is read as UTC, so "1/2/2024" in en_US gives 1704153600000
        // whatever the zone of the device.
        format->setTimeZone(*utc);
        // A lenient format would roll 31 February over into March.
        format->setLenient(false);
        icu::ParsePosition position(0);
        UDate parsed = format->parse(input, position);
        // A date-only format stops before the time in "1/2/2024 10:00", so the loop goes on to a
        // format that takes the whole text.
        if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) continue;
        *milliseconds = static_cast<int64_t>(parsed);
        return true;
    }
    *error = "String '" + text + "' was not recognized as a valid DateTime.";
    return false;
}

}  // namespace platform::Cultures
