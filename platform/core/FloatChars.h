// Shortest round-trip text of floating-point numbers and their strict
// reading, as std::to_chars / std::from_chars do. Standard libraries that
// lack the floating-point overloads get an implementation over snprintf and
// strtod that gives the same texts.
#pragma once

#include <charconv>

namespace platform {

std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// The implementation over snprintf and strtod, built everywhere so it can be
// checked against the standard library where that has the overloads.
namespace portable {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace platform
