/*
 * Keeps the list of placed buildings and turns it into JSON text and back. Load reads the stored
 * text through Parse, while Record and TakeBackLast change the list and the saved data together,
 * so the two stay in step. Neither of them calls Save; that is left to AddBuilding or to the
 * caller.
 */
#include "town/Buildings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/SavedData.h"

namespace town {


Buildings Buildings::Parse(const std::string& text) {
    Buildings out;
    if (text.empty()) return out;
    // The false argument turns exceptions off, so broken text yields a discarded value, which the
    // check below catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("buildings") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        platform::Log::Warning("Buildings: the saved record cannot be read; the build map starts empty");
        return out;
    }
    for (const nlohmann::json& e : *list) {
        auto name = e.is_object() ? e.find("bName") : e.end();
        auto plot = e.is_object() ? e.find("bPlaceholder") : e.end();
        // The order matters: the iterators are dereferenced only after the object and end checks
        // have passed.
        if (!e.is_object() || name == e.end() || plot == e.end() || !name->is_string() || !plot->is_string() ||
            name->get<std::string>().empty() || plot->get<std::string>().empty()) {
            platform::Log::Warning("Buildings: skipped a saved entry that names no building or plot: " + e.dump());
            continue;
        }
        out.buildings.push_back({name->get<std::string>(), plot->get<std::string>()});
    }
    return out;
}

Buildings Buildings::Load() { return Parse(Pebblin::SavedData::GetJSON(BUILDINGS_KEY, "")); }

std::string Buildings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    // A building A on plot P gives {"buildings":[{"bName":"A","bPlaceholder":"P"}]}.
    for (const Building& b : buildings) list.push_back({{"bName", b.bName}, {"bPlaceholder", b.bPlaceholder}});
    return nlohmann::json{{"buildings", list}}.dump();
}

void Buildings::Record(const std::string& building_name, const std::string& placeholder) {
    buildings.push_back({building_name, placeholder});
    Pebblin::SavedData::SetJSON(BUILDINGS_KEY, ToJson());
}

// Only the building's name counts, whichever plot it stands on.
bool Buildings::Has(const std::string& building_name) const {
    for (const Building& b : buildings)
        if (b.bName == building_name) return true;
    return false;
}

void Buildings::TakeBackLast() {
    if (buildings.empty()) return;
    buildings.pop_back();
    // Removing the last entry deletes the key, so the next Load gets empty text and returns an
    // empty record without a warning.
    if (buildings.empty())
        Pebblin::SavedData::DeleteKey(BUILDINGS_KEY);
    else
        Pebblin::SavedData::SetJSON(BUILDINGS_KEY, ToJson());
}

bool Buildings::AddBuilding(const std::string& building_name, const std::string& placeholder) {
    Record(building_name, placeholder);
    // Save() answers true also when the file was not written; that shows in save_failed.
    if (Pebblin::SavedData::Save() && !Pebblin::SavedData::save_failed) return true;
    // The entry just appended is still the last one, so this removes exactly that entry before
    // saving again.
    TakeBackLast();
    Pebblin::SavedData::Save();
    platform::Log::Error("Buildings: " + building_name + " could not be saved; nothing was bought");
    return false;
}

}  // namespace town
