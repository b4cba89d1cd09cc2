// Small JSON helpers of the scenario file reader.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app::scenario {

// The kind of a step or condition object: its one key that the registry
// knows. False with a message naming the known kinds.
template <class Kinds>
bool KindOf(const nlohmann::json& object, const std::string& what, std::string& kind, std::string& error) {
    if (!object.is_object()) {
        error = "a " + what + " is an object such as {\"" + Kinds::Names().front() + "\": ...}";
        return false;
    }
    kind.clear();
    for (auto& [key, value] : object.items()) {
        if (!Kinds::Has(key)) continue;
        if (!kind.empty()) {
            error = "a " + what + " has one kind, not both \"" + kind + "\" and \"" + key + "\"";
            return false;
        }
        kind = key;
    }
    if (kind.empty()) {
        error = "a " + what + " needs one of " + Kinds::NameList();
        return false;
    }
    return true;
}

// Line and column (from 1) of a byte offset into text.
void LineColumn(const std::string& text, size_t offset, int& line, int& column);

}  // namespace app::scenario
