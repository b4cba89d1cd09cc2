/*
 * Parsing runs with exceptions off, so malformed text comes back as a discarded document and is
 * answered with default data. Absent and null members both read as "", and has_value tells them
 * from a real empty string; a value of 5 is kept as "5".
 */
#include "services/ToolsUtils.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace Pebblin::Tools {

PebblinToolsEventData Utils::ParseEventJson(const std::string& text) {
    PebblinToolsEventData data;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        platform::Log::Warning("Tools.Utils.ParseEventJson: not a JSON object");
        return data;
    }
    auto read = [&doc](const char* name) -> std::string {
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null()) return "";
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    data.key = read("key");
    data.value = read("value");
    const auto value = doc.find("value");
    data.has_value = value != doc.end() && !value->is_null();
    return data;
}

}  // namespace Pebblin::Tools
