/*
 * Keeps one table from component type and field name to a function that reads the field as JSON.
 * Registrations fill it, and lookups hand out pointers into it.
 */
#include "app/scenario/ScenarioFields.h"

#include <map>

namespace app::scenario {

namespace {
// Built on first use, because SLIDEHAUL_SCENARIO_FIELDS calls Add during static initialization,
// whose order across source files is not fixed.
std::map<std::string, std::map<std::string, ScenarioFields::Reader>>& Table() {
    static std::map<std::string, std::map<std::string, ScenarioFields::Reader>> table;
    return table;
}
}  // namespace

void ScenarioFields::Add(const std::string& type, const std::string& field, Reader reader) { Table()[type][field] = std::move(reader); }

const ScenarioFields::Reader* ScenarioFields::Find(const std::string& type, const std::string& field) {
    auto t = Table().find(type);
    if (t == Table().end()) return nullptr;
    auto f = t->second.find(field);
    return f == t->second.end() ? nullptr : &f->second;
}

std::string ScenarioFields::FieldList(const std::string& type) {
    std::string out;
    auto t = Table().find(type);
    if (t != Table().end())
        for (auto& [name, reader] : t->second) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace app::scenario
