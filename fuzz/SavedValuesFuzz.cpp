// Values set through SetString and SetJSON, written as a save writes them
// and read as the next launch reads them: each comes back the same through
// the getter that matches its setter. The input is "mode key \0 value \0
// ..." with the mode's low bit choosing SetJSON.
#include "fuzz/FuzzTargets.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"

namespace slidehaul_fuzz {

namespace {

using Pebblin::SavedData;

bool Utf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

struct Set {
    bool json;
    std::string value;
};

}  // namespace

int FuzzSavedValues(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    if (size == 0) return 0;
    const bool json_first = data[0] & 1;
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part.push_back(static_cast<char>(data[i]));
        }
    }
    parts.push_back(std::move(part));

    SavedData::pairs.emplace();
    std::map<std::string, Set> expected;
    bool writable = true;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const bool json = json_first != ((i / 2) % 2 == 1);
        const std::string& key = parts[i];
        const std::string& value = parts[i + 1];
        if (json) SavedData::SetJSON(key, value);
        else SavedData::SetString(key, value);
        expected[key] = {json, value};
        writable = writable && Utf8(key) && Utf8(value);
    }

    const std::string text = SavedData::GenerateJSON(*SavedData::pairs);
    std::string error;
    auto read = SavedData::Parse(text, &error);
    if (!read) {
        // Only bytes that are no UTF-8 make the written text unreadable
        // (the save is then skipped and the values stay in the preference store).
        if (writable) FuzzFail("written values do not read back: " + error);
    } else {
        SavedData::pairs.emplace();
        for (const auto& pair : read->pairs) SavedData::pairs->Set(pair.k, pair.v);
        for (const auto& [key, set] : expected) {
            const std::string* stored = SavedData::pairs->Find(key);
            if (!stored) {
                FuzzFail("key '" + key + "' is missing after a save");
                continue;
            }
            const std::string back = set.json ? SavedData::GetJSON(key, "") : *stored;
            if (back != set.value) FuzzFail(std::string(set.json ? "SetJSON" : "SetString") + " value of '" + key + "' changed on the way");
        }
    }
    SavedData::pairs.reset();
    platform::Preferences::DeleteAll();
    return 0;
}

}  // namespace slidehaul_fuzz
