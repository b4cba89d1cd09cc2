// The name of one place in the game where an ad may be shown. Two keywords
// are the same location when their strings are equal.
#pragma once

#include <string>

namespace Pebblin {

class AdLocationKeyword {
public:
    const std::string keyword;

    AdLocationKeyword(std::string text) : keyword(std::move(text)) {}
    AdLocationKeyword(const char* text) : keyword(text ? text : "") {}

    const std::string& getKeyword() const { return keyword; }
    bool operator==(const AdLocationKeyword& other) const { return keyword == other.keyword; }
};

}  // namespace Pebblin
