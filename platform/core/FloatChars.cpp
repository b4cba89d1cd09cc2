/*
 * Writes floating-point numbers as text and parses them back, in two forms with the same
 * signatures. The portable form searches for the shortest digits with snprintf and a read-back,
 * then lays them out as fixed or scientific, whichever is shorter; its reader marks out a prefix
 * by hand before strtod converts it. The functions at the end forward to the standard library
 * where __cpp_lib_to_chars is defined and to the portable form otherwise.
 */
#include "platform/core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace portable {

namespace {

// The fewest significant digits that read back to the value, as a digit
// string and the decimal exponent of its first digit.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    // 9 and 17 significant digits identify any IEEE float or double, so the last pass needs no
    // successful comparison.
    constexpr int MAX_DIGITS = sizeof(T) == 4 ? 9 : 17;
    char buffer[64];
    for (int precision = 1; precision <= MAX_DIGITS; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        // A float is read back as a float: 0.1f matches at one digit, while compared as a double
        // it would need many more.
        const T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(buffer, nullptr)) : static_cast<T>(std::strtod(buffer, nullptr));
        if (back == value || precision == MAX_DIGITS) break;
    }
    // For 125 the buffer holds "1.25e+02", which gives digits "125" and exponent 2.
    const char* e = std::strchr(buffer, 'e');
    digits.clear();
    for (const char* p = buffer; p < e; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(e + 1);
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        // signbit also catches negative zero, which compares equal to 0 and is written "-0".
        const bool negative = std::signbit(value);
        std::string digits;
        int exponent = 0;
        if (value == 0) {
            digits = "0";
        } else {
            ShortestDigits(negative ? -value : value, digits, exponent);
        }
        const int n = static_cast<int>(digits.size());
        // Scientific: d[.ddd]e±XX, at least two exponent digits.
        std::string scientific = digits.substr(0, 1);
        if (n > 1) scientific += "." + digits.substr(1);
        char exp_text[16];   // "e-324" at the most; room for what the compiler cannot rule out
        std::snprintf(exp_text, sizeof exp_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        scientific += exp_text;
        // Fixed: every digit before the point written out.
        std::string fixed;
        if (exponent >= 0) {
            if (n <= exponent + 1) {
                // A whole number: its exact digits, as printf("%.0f") writes them.
                char whole[400];
                // Padding the shortest digits with zeros would be wrong for large values: the
                // float 123456792 has shortest digits 12345679, yet must be written 123456792. The
                // largest double takes 309 digits, which fits.
                std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(negative ? -value : value));
                fixed = whole;
            } else {
                fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
            }
        } else {
            // 0.05 has digits "5" and exponent -2, so one zero goes in between.
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        // A tie goes to fixed: 10000 stays as it is against "1e+04", while 100000 becomes "1e+05".
        text = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
    }
    // On too little room nothing is written. On success no terminator is added, so callers must
    // use the returned end.
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) { return Shortest(first, last, value); }
// Kept apart from the double overload because widening first would print 0.1f with the digits of
// its double value.
std::to_chars_result ToChars(char* first, char* last, float value) { return Shortest(first, last, value); }

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    // The longest prefix in from_chars' general syntax: [-] digits [. digits] [e [±] digits],
    // or inf, infinity, nan (any case).
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* body = p;
    auto word = [&](const char* w) {
        size_t n = std::strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("infinity") || word("inf") || word("nan")) {
        // The longer word is tried first, so "infinity" is consumed whole rather than leaving
        // "inity" behind.
        const size_t n = word("infinity") ? 8 : 3;
        const bool nan = word("nan");
        value = nan ? std::nan("") : HUGE_VAL;
        if (body != first) value = -value;
        return {p + n, std::errc()};
    }
    bool any = false;
    while (p < last && IsDigit(*p)) ++p, any = true;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && IsDigit(*p)) ++p, any = true;
    }
    // Digits on either side of the point suffice, so ".5" and "5." pass, but "-" and "." fail with
    // value untouched.
    if (!any) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        // A separate cursor looks ahead, and p moves only if a digit follows: "1e+" reads as 1 and
        // leaves "e+" unread.
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    // strtod needs a terminated string, and the copy also confines it to the accepted prefix:
    // "0x10" yields 0 and stops at the x.
    const std::string text(first, p);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    // ERANGE alone is not enough, since strtod may also set it for subnormal results, which are
    // kept. On a real overflow or underflow value stays unchanged, though the returned pointer is
    // past the number.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) { return portable::ToChars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return portable::ToChars(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
#endif

}  // namespace platform
