// A scenario's regular expression, compiled only when its shape stays in
// the bounds the standard library's compiler handles: a repeat count or a
// back-reference of more than four digits overflows inside it, and deep
// nesting of groups overflows its stack.
#pragma once

#include <memory>
#include <regex>
#include <string>

namespace app::scenario {

class ScenarioPattern {
public:
    static constexpr size_t MAX_LENGTH = 1000;
    static constexpr int MAX_NESTING = 32;
    static constexpr int MAX_NUMBER_DIGITS = 4;

    // The compiled expression, or null with `error` saying why.
    static std::shared_ptr<const std::regex> Compile(const std::string& text, std::string* error);
    // The text as an error message quotes it: cut after 80 characters.
    static std::string Shown(const std::string& text) { return text.size() <= 80 ? text : text.substr(0, 80) + "..."; }
    // Empty when the text is within the bounds; otherwise the reason.
    static std::string Refusal(const std::string& text);
};

}  // namespace app::scenario
