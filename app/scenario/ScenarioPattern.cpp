/*
 * Scans a regular expression's text for length, group nesting and long numbers before handing it
 * to the standard library. Compile calls Refusal first and builds the expression only when no
 * reason comes back. The scan is no syntax check: what it lets through can still be rejected by
 * the compiler, and both kinds of failure end as null with a message.
 */
#include "app/scenario/ScenarioPattern.h"

#include <cctype>

namespace app::scenario {

namespace {

size_t DigitsAt(const std::string& text, size_t at) {
    size_t n = 0;
    while (at + n < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n]))) ++n;
    return n;
}

}  // namespace

std::string ScenarioPattern::Refusal(const std::string& text) {
    if (text.size() > MAX_LENGTH) return "longer than " + std::to_string(MAX_LENGTH) + " characters";
    int depth = 0;
    bool in_class = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // A back-reference's number, or any escape's digits.
            if (DigitsAt(text, i + 1) > static_cast<size_t>(MAX_NUMBER_DIGITS)) return "a number of more than four digits after \\";
            // Steps over the escaped character, so \( does not count as a group and \[ does not
            // open a class.
            ++i;
            continue;
        }
        // Inside a class, parentheses and braces are plain characters and must not change the
        // depth or be read as counts.
        if (in_class) {
            if (c == ']') in_class = false;
            continue;
        }
        if (c == '[') {
            in_class = true;
        } else if (c == '(') {
            if (++depth > MAX_NESTING) return "groups nested more than " + std::to_string(MAX_NESTING) + " deep";
        } else if (c == ')') {
            if (depth > 0) --depth;
        } else if (c == '{') {
            // {n}, {n,} or {n,m}: each count at most four digits.
            size_t at = i + 1;
            // For {12,34567} the first pass reads two digits and the comma, and the second finds
            // five digits and refuses.
            for (int part = 0; part < 2; ++part) {
                const size_t digits = DigitsAt(text, at);
                if (digits > static_cast<size_t>(MAX_NUMBER_DIGITS)) return "a repeat count of more than four digits";
                at += digits;
                if (part == 0 && at < text.size() && text[at] == ',') ++at;
                else break;
            }
        }
    }
    return {};
}

std::shared_ptr<const std::regex> ScenarioPattern::Compile(const std::string& text, std::string* error) {
    const std::string refusal = Refusal(text);
    // Has to come before the constructor, since an overflow inside the compiler would not arrive
    // as a regex_error.
    if (!refusal.empty()) {
        *error = refusal;
        return nullptr;
    }
    try {
        return std::make_shared<const std::regex>(text, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        *error = e.what();
        return nullptr;
    }
}

}  // namespace app::scenario
