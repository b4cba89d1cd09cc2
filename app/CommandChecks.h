// Checks of command-line values that explain, in plain words, what a value
// may be. Each returns an empty text when the value is fine, else the
// explanation (the command line prints it after the option's name).
#pragma once

#include <string>

namespace app {

// A whole number from min to max; what names the value ("the number of frames", "the seed").
std::string CheckWholeNumber(const std::string& text, long long min, long long max, const std::string& what);
// A number of seconds above 0 and at most max_seconds.
std::string CheckSeconds(const std::string& text, double max_seconds);
// One of the log levels: info, warning, error, off.
std::string CheckLogLevel(const std::string& text);

}  // namespace app
