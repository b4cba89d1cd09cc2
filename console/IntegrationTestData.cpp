/*
 * Reads the JSON list of integrations into plain entries and looks up whether an argument is
 * enabled. A document of the wrong shape is refused with a reason, while a bad item or field
 * inside the list is tolerated.
 */
#include "console/IntegrationTestData.h"

#include <nlohmann/json.hpp>

namespace Pebblin {

std::optional<IntegrationTestDataRoot> IntegrationTestDataRoot::Parse(const std::string& text, std::string* error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    IntegrationTestDataRoot root;
    auto list = doc.find("data");
    // A missing or null list is valid and gives an empty root without an error.
    if (list == doc.end() || list->is_null()) return root;
    if (!list->is_array()) {
        if (error) *error = "\"data\" is not a list";
        return std::nullopt;
    }
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) continue;
        IntegrationTestData entry;
        // A field that is missing or of another type keeps its default, so "enabled": 1 leaves the
        // entry disabled.
        if (auto a = item.find("argument"); a != item.end() && a->is_string()) entry.argument = a->get<std::string>();
        if (auto c = item.find("test_class"); c != item.end() && c->is_string()) entry.test_class = c->get<std::string>();
        if (auto e = item.find("enabled"); e != item.end() && e->is_boolean()) entry.enabled = e->get<bool>();
        root.data.push_back(std::move(entry));
    }
    return root;
}

bool IntegrationTestDataRoot::IsEnabled(const std::string& argument) const {
    for (const IntegrationTestData& entry : data)
        if (entry.argument == argument) return entry.enabled;
    return false;
}

}  // namespace Pebblin
