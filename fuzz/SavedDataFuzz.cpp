// The saved-data file as found on disk: read as a launch reads it, written
// back as a save writes it (padding included) and read again. Every pair
// the file held must come back with the same key and value, in the same
// order, and the written text must always parse; the five built-in values
// either parse as a launch takes them or are refused whole.
#include "fuzz/FuzzTargets.h"

#include <cmath>

#include "platform/core/Log.h"
#include "services/SavedData.h"

namespace slidehaul_fuzz {

using Pebblin::SavedData;
using Pebblin::SavedDataPairs;

int FuzzSavedData(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    std::string error;
    auto parsed = SavedData::Parse(AsText(data, size), &error);
    if (!parsed) {
        if (error.empty()) FuzzFail("a file that does not parse gives no reason");
        return 0;
    }
    // A file that repeats a key: the last value wins, in the first one's place.
    SavedDataPairs pairs;
    for (const auto& pair : parsed->pairs) pairs.Set(pair.k, pair.v);

    std::string text = SavedData::GenerateJSON(pairs);
    SavedData::AddPadding(text);
    if (text.size() < SavedData::PADDED_LENGTH) FuzzFail("a saved file shorter than its padding");
    auto again = SavedData::Parse(text, &error);
    if (!again) {
        FuzzFail("a written file does not parse: " + error);
        return 0;
    }
    if (again->pairs.size() != pairs.Size()) FuzzFail("a written file holds another number of pairs");
    size_t i = 0;
    for (const auto& [key, value] : pairs) {
        if (i >= again->pairs.size()) break;
        const auto& back = again->pairs[i++];
        if (back.k != key) FuzzFail("key '" + key + "' came back as '" + back.k + "'");
        if (back.v != value) FuzzFail("the value of '" + key + "' did not come back the same");
    }

    // The built-in values as a launch takes them from a given map.
    SavedData::pairs.emplace();
    if (SavedData::SetSaveParameters(&pairs)) {
        if (!SavedData::player_id || SavedData::player_id != *pairs.Find("player_id")) FuzzFail("player_id not taken as stored");
        if (std::isnan(SavedData::first_launch_timestamp)) FuzzFail("a first-launch time that is no number");
    }
    SavedData::pairs.reset();
    SavedData::player_id.reset();
    return 0;
}

}  // namespace slidehaul_fuzz
