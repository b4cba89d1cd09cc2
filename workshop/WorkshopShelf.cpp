/*
 * Turns the saved JSON list of share codes into boards in memory and writes it back after each
 * change. Load reads through Parse, while Keep and Remove edit the vector and end in Store. Load
 * must run before the first edit, because Store overwrites the saved list with just the boards
 * held in memory; damaged entries therefore vanish from the save at the next change.
 */
#include "workshop/WorkshopShelf.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/SavedData.h"
#include "workshop/ShareCode.h"

namespace workshop {

namespace {
bool reported = false;
}

int WorkshopShelf::Parse(const std::string& text, std::vector<Entry>& out) {
    out.clear();
    // With exceptions turned off, malformed text gives a discarded value that is not an array, so
    // it counts as one damaged entry.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return 1;
    int damaged = 0;
    for (const nlohmann::json& item : list) {
        Entry e;
        if (!item.is_string() || ShareCode::Decode(item.get<std::string>(), e.level) != ShareCode::NONE || out.size() >= MAX_BOARDS) {
            ++damaged;
            continue;
        }
        // Encoding again stores the spelling Keep would produce, which Find's exact string
        // comparison relies on.
        e.code = ShareCode::Encode(e.level);
        out.push_back(std::move(e));
    }
    return damaged;
}

int WorkshopShelf::Load() {
    const int damaged = Parse(Pebblin::SavedData::GetString(BOARDS_KEY, "[]"), boards);
    if (damaged && !reported) {
        platform::Log::Warning("Workshop: skipped " + std::to_string(damaged) + " damaged board(s) in the saved data");
        reported = true;
    }
    return damaged;
}

int WorkshopShelf::Find(const std::string& code) const {
    for (size_t i = 0; i < boards.size(); ++i)
        if (boards[i].code == code) return static_cast<int>(i);
    return -1;
}

bool WorkshopShelf::Keep(const board::LevelDesc& level) {
    const std::string code = ShareCode::Encode(level);
    if (code.empty()) return false;
    const int at = Find(code);
    if (at < 0 && Full()) return false;
    Entry e;
    e.code = code;
    // Decoding before the erase means a failure leaves the shelf untouched.
    if (ShareCode::Decode(code, e.level) != ShareCode::NONE) return false;
    if (at >= 0) boards.erase(boards.begin() + at);
    boards.insert(boards.begin(), std::move(e));
    Store();
    return true;
}

bool WorkshopShelf::Remove(size_t index) {
    if (index >= boards.size()) return false;
    boards.erase(boards.begin() + static_cast<long>(index));
    Store();
    return true;
}

void WorkshopShelf::Store() {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : boards) list.push_back(e.code);
    Pebblin::SavedData::SetString(BOARDS_KEY, list.dump());
    Pebblin::SavedData::Save();
}

}  // namespace workshop
