// JSON files a person writes by hand for the command line (input scripts,
// swipe files): errors say the file, line and column, as an editor would.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Reads and parses the file; on failure error is "FILE:LINE:COLUMN: what".
// text keeps the file's contents for StepPlace.
bool ReadJsonFile(const std::string& path, nlohmann::json& doc, std::string& text, std::string& error);

// "FILE:LINE:COLUMN" where the index-th step starts: an element of the
// document's list (the top-level list, or the first list inside the
// top-level object). Just "FILE" when there is no such element.
std::string StepPlace(const std::string& path, const std::string& text, size_t index);

}  // namespace platform
