#include "services/SavedData.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "services/KitAnalytics.h"
#include "services/MathUtils.h"
#include "services/Outbox.h"
#include "services/SystemUtils.h"

namespace Pebblin {

std::vector<std::string> SavedData::mirrored_preferences;
std::optional<std::string> SavedData::player_id;
bool SavedData::first_run = false;
int32_t SavedData::session_num = 1;
double SavedData::total_play_time = 0;
double SavedData::first_launch_timestamp = 0;
int32_t SavedData::first_launch_version_code = 0;
bool SavedData::initialized = false;
// Seconds from the first unsaved change to the autosave.
double SavedData::autosave_timeout = 1.0;
bool SavedData::autosave_enabled = true;
int32_t SavedData::error_counter = 0;
// Unset until Init; SetString stores nothing while it is.
std::optional<SavedDataPairs> SavedData::pairs;
bool SavedData::has_modifications = false;
double SavedData::time_since_first_modification = 0;
bool SavedData::save_failed = false;
int32_t SavedData::failed_saves = 0;

namespace {

using platform::Files;
using platform::Log;
using platform::Preferences;

// Set to "1" at the end of Init, when the preference store holds a copy of the pairs. A missing
// flag is read as "0".
const char* HAS_BACKUP_KEY = "PlayerPref_has_backup";
// The data directory as last recorded. Init compares it with the current one to notice a move.
const char* DATA_PATH_KEY = "android_persistentDataPath";

// Keys set or deleted since the file was last written; while this is not
// empty the preference store is ahead of the file for them.
std::set<std::string> unsaved_keys;

void LoadUnsavedKeys() {
    auto text = Preferences::FindString(SavedData::UNSAVED_KEYS_KEY);
    if (!text) return;
    // Parsing with exceptions off turns broken text into a discarded value. That is not an array,
    // so the next line ignores it.
    nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) return;
    for (const auto& key : list)
        if (key.is_string()) unsaved_keys.insert(key.get<std::string>());
}

void StoreUnsavedKeys() {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& key : unsaved_keys) list.push_back(key);
    // By default dump throws on bytes that are not UTF-8. Replacing them lets the rest of the list
    // be stored, though such a key comes back changed.
    Preferences::SetString(SavedData::UNSAVED_KEYS_KEY, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A save the file did not get: counted, logged once per run of failures.
void SaveFailed(const std::string& why) {
    ++SavedData::failed_saves;
    if (SavedData::save_failed) return;
    // Save clears this after the next success, so a later run of failures is logged again.
    SavedData::save_failed = true;
    // For a padded length of 100000 the sum is 3 * 100000 / 1000 + 100 = 400 KB.
    Log::Error("SavedData: progress could not be saved (" + why + "); a save needs about " +
               std::to_string(3 * SavedData::PADDED_LENGTH / 1000 + 100) + " KB free in " + platform::DataDirectory::Path());
}

// ---------------------------------------------------------------------------
// The copy of the preference counters

// The counters as last seen, so a change made straight in the preference
// store (a coin won) still starts the autosave timer.
std::vector<std::optional<int>> counters_seen;

std::optional<int> ReadCounter(const std::string& key) { return Preferences::FindInt(key); }

std::vector<std::optional<int>> ReadCounters() {
    std::vector<std::optional<int>> values;
    values.reserve(SavedData::mirrored_preferences.size());
    for (const std::string& key : SavedData::mirrored_preferences) values.push_back(ReadCounter(key));
    return values;
}

// The store's revision when the counters were last compared with it: while
// nothing in the store changes, the per-frame check is one compare.
uint64_t store_revision_compared = 0;
bool store_compared = false;

// Compared in place: this runs every frame and allocates nothing.
bool CountersChanged() {
    if (store_compared && Preferences::Revision() == store_revision_compared) return false;
    store_compared = true;
    store_revision_compared = Preferences::Revision();
    const std::vector<std::string>& keys = SavedData::mirrored_preferences;
    if (counters_seen.size() != keys.size()) return true;
    for (size_t i = 0; i < keys.size(); ++i)
        if (ReadCounter(keys[i]) != counters_seen[i]) return true;
    return false;
}

std::string CounterCopy(int revision) {
    nlohmann::json values = nlohmann::json::object();
    const std::vector<std::optional<int>> counters = ReadCounters();
    for (size_t i = 0; i < counters.size(); ++i)
        if (counters[i]) values[SavedData::mirrored_preferences[i]] = *counters[i];
    counters_seen = counters;
    store_compared = false;
    return nlohmann::json{{"revision", revision}, {"values", values}}.dump();
}

int StoredRevision() { return std::max(Preferences::GetInt(SavedData::PREFERENCE_COPY_REVISION_KEY, 0), 0); }

// The file's copy goes back into the preference store when it is newer
// than what the store holds: the store was made anew (a damaged file), or
// the process ended between writing the file and flushing the store. What
// the copy holds counts as seen, so the autosave writes a new one only when
// the store differs from it.
void RestoreCounters(const SavedDataPairs& file_pairs) {
    const std::vector<std::string>& keys = SavedData::mirrored_preferences;
    counters_seen.assign(keys.size(), std::nullopt);
    store_compared = false;
    const std::string* text = file_pairs.Find(SavedData::PREFERENCE_COPY_KEY);
    if (!text) return;
    nlohmann::json copy = nlohmann::json::parse(*text, nullptr, false);
    if (!copy.is_object() || !copy.contains("revision") || !copy["revision"].is_number_integer() ||
        !copy.contains("values") || !copy["values"].is_object())
        return;
    for (size_t i = 0; i < keys.size(); ++i) {
        auto it = copy["values"].find(keys[i]);
        if (it == copy["values"].end() || !it->is_number_integer()) continue;
        const long long value = it->get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            counters_seen[i] = static_cast<int>(value);
    }
    const long long revision = copy["revision"].get<long long>();
    if (revision <= StoredRevision() || revision > std::numeric_limits<int>::max()) return;
    int restored = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!counters_seen[i]) continue;
        if (ReadCounter(keys[i]) != counters_seen[i]) ++restored;
        Preferences::SetInt(keys[i], *counters_seen[i]);
    }
    Preferences::SetInt(SavedData::PREFERENCE_COPY_REVISION_KEY, static_cast<int>(revision));
    if (restored > 0)
        Log::Info("SavedData: " + std::to_string(restored) + " counters the preference store had lost were taken from " +
                  SavedData::SAVED_DATA_FILE);
}

// ---------------------------------------------------------------------------
// Text encodings

bool IsPlain(const std::string& text) {
    // The bytes are read as unsigned; as signed chars, those from 0x80 up would be negative and
    // pass for control characters.
    for (unsigned char c : text)
        if (c == '"' || c == '\\' || c < 0x20) return false;
    return true;
}

std::string StandardEscape(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 16);
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out;
}

// A key or value as the file holds it. For a "{" value with quotes but no
// backslash or control character this gives the very bytes of the
// quote-escaping writer of older versions. A backslash in the text (one
// before a quote too) is escaped as well: left as it is, it would be lost
// on the way back.
std::string Encode(const std::string& text) { return IsPlain(text) ? text : StandardEscape(text); }

std::string AddBackslashBeforeQuotes(const std::string& value) {
    std::string out;
    out.reserve(value.size() + 16);
    for (char c : value) {
        // Unlike LegacyEscape this does not look at the character before: x\" becomes x\\".
        // RemoveBackslashBeforeQuotes takes exactly that one backslash off again, so the pair
        // restores the text.
        if (c == '"') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string RemoveBackslashBeforeQuotes(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // Only the backslash directly before a quote is dropped, so x\\" becomes x\" and a
        // backslash before another character stays.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '"') continue;
        out.push_back(value[i]);
    }
    return out;
}

// Length as the platform counts text: UTF-16 code units.
size_t TextLength(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        // Continuation bytes belong to a character whose first byte is already counted.
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 starts a four-byte character, which takes two UTF-16 units. So é,
        // two bytes long, counts 1, and an emoji of four bytes counts 2.
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

bool ParseDecimalInt(const std::string& text, int* value) {
    std::string_view view(text);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is removed by hand: " +12 " gives
    // 12.
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    if (view.empty()) return false;
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), *value);
    // The number must fill the whole text and fit an int. For "12a" the result is false although
    // *value already holds 12, so callers must check the result before using the value.
    return ec == std::errc() && end == view.data() + view.size();
}

// ---------------------------------------------------------------------------
// Files

std::string FileIn(const std::string& dir, const char* name) { return Files::Join(dir, name); }

// Text the file can hold: the writer escapes everything but bytes that are
// not UTF-8, which no JSON reader takes.
bool Writable(const std::string& text) {
    // dump throws when the text is not valid UTF-8; its output is not needed, only whether it
    // succeeds.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SavedDataParserPairs FirstReadable(const std::string& dir) {
    // The order is the order of preference. A file that is missing or cannot be parsed passes the
    // turn to the next, but one with an empty "pairs" list is readable and ends the search. If
    // none can be read the result has no pairs.
    for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP, SavedData::SAVED_DATA_FILE_BACKUP}) {
        if (auto data = SavedData::ReadSavedData(FileIn(dir, name))) return *data;
    }
    return SavedDataParserPairs{};
}

std::string MakePlayerId() {
    using namespace std::chrono;
    const auto now = SystemUtils::Now();
    const int millisecond = static_cast<int>(now.time_since_epoch().count() % 1000);
    char prefix[4];
    // The remainder is negative for a clock before 1970; adding 1000 brings -5 to 995. The result
    // stays within 0 to 999, so three digits and the closing zero fill the buffer exactly.
    std::snprintf(prefix, sizeof prefix, "%03d", (millisecond + 1000) % 1000);
    std::mt19937 generator(static_cast<uint32_t>(steady_clock::now().time_since_epoch().count() ^
                                                 system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> draw(48, 83);
    std::string id = prefix;
    for (int i = 0; i < 13; ++i) {
        int r = draw(generator);
        // Draws from 48 to 57 are the digits. The other 26 are moved past the signs between 9 and
        // A: 58 becomes 65, 'A', and 83 becomes 90, 'Z'. With the three-digit prefix the id has 16
        // characters.
        if (r > 57) r += 7;
        id.push_back(static_cast<char>(r));
    }
    return id;
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up

void SavedData::Init() {
    pairs.emplace();
    player_id.reset();
    has_modifications = false;
    time_since_first_modification = 0;
    session_num = 1;
    total_play_time = 0;
    first_launch_timestamp = 0;
    first_launch_version_code = 0;
    error_counter = 0;
    failed_saves = 0;
    save_failed = false;
    unsaved_keys.clear();

    const std::string current_dir = platform::DataDirectory::Path();
    std::string data_dir = current_dir;
    const std::string recorded_dir = Preferences::FindString(DATA_PATH_KEY).value_or(current_dir);
    if (recorded_dir != current_dir) {
        KitAnalytics::LogEvent("saved_data_recovered", {{"error_cause", "data_path_changed"}});
        data_dir = recorded_dir;
        Preferences::SetString(DATA_PATH_KEY, current_dir);
    }
    const std::string data_path = FileIn(data_dir, SAVED_DATA_FILE);
    const bool file_exists = Files::Exists(data_path);
    if (file_exists) {
        SavedDataParserPairs data = GetSavedData();
        // After a move of the data directory the files may still be in the
        // old one; read them there rather than lose what only they hold.
        if (data.pairs.empty() && data_dir != current_dir) data = FirstReadable(data_dir);
        for (const SavedDataParserPair& pair : data.pairs) pairs->Set(pair.k, pair.v);
    }
    RestoreCounters(*pairs);
    // Saves that never reached the file left their keys in the preference
    // store, which is then newer than the file for them.
    LoadUnsavedKeys();
    if (!unsaved_keys.empty() && !pairs->Empty()) {
        for (const std::string& key : unsaved_keys) {
            auto value = Preferences::FindString(key);
            if (!value) {
                pairs->Erase(key);
            } else if (Writable(key) && Writable(*value)) {
                pairs->Set(key, *value);
            }
        }
        Log::Info("SavedData: " + std::to_string(unsaved_keys.size()) + " values the file had missed were taken from the preference store");
    }

    if (pairs->Empty() && Preferences::FindString(HAS_BACKUP_KEY).value_or("0") == "0") {
        first_run = true;
        first_launch_timestamp =
            static_cast<double>(SystemUtils::Now().time_since_epoch().count()) / 1000.0;
        first_launch_version_code = SystemUtils::ConvertVersionStringToCode(platform::Device::AppVersion());
        Log::Info("SavedData doesn't exist, creating new.");
        player_id = MakePlayerId();
        Preferences::SetString(DATA_PATH_KEY, current_dir);
    } else {
        first_run = false;
        player_id = GetString("player_id", std::nullopt);
        const int stored_sessions = GetInt("session_num", 0);
        if (stored_sessions >= std::numeric_limits<int32_t>::max()) {
            Log::Warning("SavedData: session_num is at its limit " + std::to_string(stored_sessions) + " and stays there");
            session_num = std::numeric_limits<int32_t>::max();
        } else {
            session_num = std::max(stored_sessions, 0) + 1;
        }
        total_play_time = GetInt("total_play_time", 0);
        first_launch_timestamp = GetDouble("first_launch_timestamp", 0);
        first_launch_version_code = GetInt("first_launch_version_code", 0);
        if (pairs->Empty()) {
            KitAnalytics::LogEvent("saved_data_recovered",
                                   {{"error_cause", file_exists ? "file_parse_failed" : "file_does_not_exist"}});
        } else if (Preferences::FindString(HAS_BACKUP_KEY).value_or("0") == "0") {
            for (const auto& [key, value] : *pairs) Preferences::SetString(key, value);
        }
    }

    Save();
    Preferences::SetString(HAS_BACKUP_KEY, "1");
    // Flushed now, not at the next save: the flag says the copy is complete.
    Preferences::Save();
    initialized = true;
}

// ---------------------------------------------------------------------------
// Access

bool SavedData::HasKey(const std::string& key) {
    // The getters have no such start-up step: before Init they see the preference store only.
    if (!initialized) Init();
    return (pairs && pairs->Contains(key)) || Preferences::HasKey(key);
}

std::optional<std::string> SavedData::GetString(const std::string& key, std::nullopt_t) {
    if (pairs) {
        // The value in memory wins; the preference store answers only for keys that are not in the
        // pairs.
        if (const std::string* value = pairs->Find(key)) return *value;
    }
    return Preferences::FindString(key);
}

std::string SavedData::GetString(const std::string& key, const std::string& fallback) {
    return GetString(key, std::nullopt).value_or(fallback);
}

void SavedData::SetString(const std::string& key, const std::string& value) {
    if (!pairs) return;
    pairs->Set(key, value);
    Preferences::SetString(key, value);
    // Stays listed until a save reaches the file. If none does, StoreUnsavedKeys hands the list to
    // the next launch.
    unsaved_keys.insert(key);
    SetModified();
}

int SavedData::GetInt(const std::string& key, int fallback) {
    auto text = GetString(key, std::nullopt);
    int value = 0;
    // The whole text must be an int, so "12.5" and an empty text both give the fallback.
    if (!text || !ParseDecimalInt(*text, &value)) return fallback;
    return value;
}

void SavedData::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

double SavedData::GetDouble(const std::string& key, double fallback) {
    auto text = GetString(key, std::nullopt);
    if (!text) return fallback;
    return MathUtils::ParseDouble(*text, fallback);
}

void SavedData::SetDouble(const std::string& key, double value) { SetString(key, MathUtils::FormatDouble(value)); }

std::optional<std::string> SavedData::GetJSON(const std::string& key, std::nullopt_t) {
    auto text = GetString(key, std::nullopt);
    if (!text) return std::nullopt;
    return RemoveBackslashBeforeQuotes(*text);
}

std::string SavedData::GetJSON(const std::string& key, const std::string& fallback) {
    return RemoveBackslashBeforeQuotes(GetString(key, fallback));
}

void SavedData::SetJSON(const std::string& key, const std::string& value) {
    SetString(key, AddBackslashBeforeQuotes(value));
}

void SavedData::DeleteKey(const std::string& key) {
    if (pairs) pairs->Erase(key);
    Preferences::DeleteKey(key);
    // Listed without a value in the preference store, the key stands for a deletion, which the
    // next Init repeats if the file was not written in the meantime.
    unsaved_keys.insert(key);
    SetModified();
}

// Removes the three files and the pairs in memory. The preference store is not touched, so
// GetString can still return values from there.
void SavedData::Clear() {
    const std::string dir = platform::DataDirectory::Path();
    for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
        const std::string path = FileIn(dir, name);
        if (!Files::Exists(path)) continue;
        Log::Info(std::string("Data cleared from ") + name);
        Files::Delete(path);
    }
    if (pairs) pairs->Clear();
}

void SavedData::SetModified() {
    // Only the first change starts the clock. If later ones restarted it, steady changes could put
    // off the autosave without end.
    if (has_modifications) return;
    has_modifications = true;
    time_since_first_modification = 0;
}

// ---------------------------------------------------------------------------
// Saving

bool SavedData::Save(const SavedDataPairs* given) {
    if (!SetSaveParameters(given)) {
        Log::Error("Failed saving data.");
        return false;
    }
    const SavedDataPairs* source = given ? given : (pairs ? &*pairs : nullptr);
    if (!source) {
        Log::Error("Failed saving data.");
        return false;
    }
    // The counters' copy lives in the file only; the store learns its
    // revision once the file holds it.
    const bool copy_counters = !given && !mirrored_preferences.empty();
    int revision = copy_counters ? (StoredRevision() < std::numeric_limits<int>::max() ? StoredRevision() + 1 : StoredRevision()) : 0;
    if (copy_counters) {
        // Counters as the copy the file holds under the store's revision
        // leave that copy as it is: a new revision only for new values, so
        // a save of nothing new writes nothing.
        const std::string* held = pairs->Find(PREFERENCE_COPY_KEY);
        std::string unchanged = CounterCopy(StoredRevision());
        if (held && *held == unchanged)
            revision = StoredRevision();
        else
            pairs->Set(PREFERENCE_COPY_KEY, CounterCopy(revision));
    }
    if (SaveToFile(GenerateJSON(*source))) {
        if (copy_counters) Preferences::SetInt(PREFERENCE_COPY_REVISION_KEY, revision);
        unsaved_keys.clear();
        if (Preferences::HasKey(UNSAVED_KEYS_KEY)) Preferences::DeleteKey(UNSAVED_KEYS_KEY);
        save_failed = false;
    } else {
        // The preference store keeps the values, and which ones the file
        // lacks, so the next launch does not take the file's older ones.
        StoreUnsavedKeys();
    }
    Preferences::Save();
    has_modifications = false;
    // True even when the file was not written (callers rely on it); the
    // failure shows in save_failed.
    return true;
}

bool SavedData::SetSaveParameters(const SavedDataPairs* given) {
    if (given) {
        const std::string* id = given->Find("player_id");
        const std::string* session = given->Find("session_num");
        const std::string* play_time = given->Find("total_play_time");
        const std::string* timestamp = given->Find("first_launch_timestamp");
        const std::string* version = given->Find("first_launch_version_code");
        int session_value = 0, play_time_value = 0, version_value = 0;
        // Not-a-number marks a timestamp that is missing or cannot be parsed, since zero is a
        // valid number.
        double timestamp_value = std::numeric_limits<double>::quiet_NaN();
        if (timestamp) timestamp_value = MathUtils::ParseDouble(*timestamp, timestamp_value);
        // All five values are checked before the first is assigned, so a refused set leaves the
        // current fields unchanged.
        if (!id || !session || !play_time || !timestamp || !version || !ParseDecimalInt(*session, &session_value) ||
            !ParseDecimalInt(*play_time, &play_time_value) || !ParseDecimalInt(*version, &version_value) ||
            std::isnan(timestamp_value)) {
            Log::Error("Failed parsing save parameters");
            return false;
        }
        player_id = *id;
        session_num = session_value;
        total_play_time = play_time_value;
        first_launch_timestamp = timestamp_value;
        first_launch_version_code = version_value;
    }
    SetString("player_id", player_id.value_or(""));
    SetInt("session_num", session_num);
    // nearbyint rounds halves to the even neighbour in the default mode.
    double rounded = std::nearbyint(total_play_time);
    // Converting a double beyond the int range is undefined, so the value is clamped first:
    // 3000000000 becomes 2147483647.
    rounded = std::fmin(std::fmax(rounded, static_cast<double>(std::numeric_limits<int>::min())),
                        static_cast<double>(std::numeric_limits<int>::max()));
    SetInt("total_play_time", static_cast<int>(rounded));
    SetDouble("first_launch_timestamp", first_launch_timestamp);
    SetInt("first_launch_version_code", first_launch_version_code);
    return true;
}

std::string SavedData::GenerateJSON(const SavedDataPairs& source) {
    std::string text = "{\n\t\"pairs\":[";
    bool first = true;
    for (const auto& [key, value] : source) {
        if (!first) text += ",";
        first = false;
        text += "\n\t\t{\n\t\t\t\"k\":\"";
        text += Encode(key);
        text += "\",\n\t\t\t\"v\":\"";
        text += Encode(value);
        text += "\"\n\t\t}";
    }
    text += "\n\t]\n}";
    return text;
}

void SavedData::AddPadding(std::string& text) {
    size_t length = TextLength(text);
    if (length >= PADDED_LENGTH) return;
    // The line break counts towards the length. For a target of 100000, a text of 99990 units gets
    // the break and 9 spaces. Longer texts are left as they are.
    text.push_back('\n');
    ++length;
    text.append(PADDED_LENGTH - length, ' ');
}

bool SavedData::SaveToFile(std::string text) {
    AddPadding(text);
    const std::string main = MainPath();
    const std::string temp = TempPath();
    // The main file already holds exactly this: nothing to write or sync.
    if (auto current = Files::ReadText(main); current && *current == text) return true;
    // A directory where one of the files must go would fail every save;
    // it is kept under another name instead.
    for (const std::string& path : {main, temp, BackupPath(), BackupPath() + ".part", main + ".part"}) {
        const std::string aside = Files::MoveAsideIfNotAFile(path);
        if (!aside.empty()) Log::Warning("SavedData: " + FileName(path) + " was in the way; kept as " + aside);
    }
    bool written = Files::WriteText(temp, text);
    if (!written) {
        // The directory may have gone since start-up; a temp file that
        // cannot be opened for writing (its mode, its owner) is only
        // scratch: remove it. Then one more try.
        Files::System().CreateDirectories(Files::DirectoryOf(temp));
        if (Files::Exists(temp)) Files::Delete(temp);
        written = Files::WriteText(temp, text);
    }
    if (!written) {
        // A partial temp file is of no use, and on a full disk its space is
        // what the preference store needs to keep the values.
        if (Files::Exists(temp)) Files::Delete(temp);
        Log::Error("SavedData::SaveToFile: cannot write " + temp);
        SaveFailed("cannot write " + std::string(SAVED_DATA_FILE_TEMP));
        return false;
    }
    if (!IsJsonFileValid(temp)) {
        SaveFailed("the written data does not read back");
        return false;
    }
    bool ok = Files::Exists(main) ? Files::Replace(temp, main, BackupPath()) : Files::Copy(temp, main);
    if (!ok) {
        Log::Error("SavedData::SaveToFile: cannot replace " + main);
        SaveFailed("cannot replace " + std::string(SAVED_DATA_FILE));
    }
    return ok;
}

void SavedData::SaveToFile(std::string text, const std::string& path) {
    AddPadding(text);
    const std::string scratch = SystemUtils::NewGuid() + ".json";
    if (Files::WriteText(scratch, text) && IsJsonFileValid(scratch)) {
        if (!Files::Copy(scratch, path)) Log::Error("SavedData::Export: cannot write " + path);
    }
    if (Files::Exists(scratch)) Files::Delete(scratch);
}

void SavedData::Export(const SavedDataPairs& source, const std::string& path) { SaveToFile(GenerateJSON(source), path); }

namespace {

// Builds the records straight from the parser's events, without a document
// tree in between (a save reads its file back every time).
class PairsReader : public nlohmann::json_sax<nlohmann::json> {
public:
    // Holds the pairs in file order, with repeated keys as separate records. After a failed parse
    // it may hold the pairs read so far, which Parse does not return.
    SavedDataParserPairs result;
    std::string problem;
    // Tells a document with an empty list, which is valid, from one without the list.
    bool has_pairs = false;

    // Values that are not text are passed on as null, so Scalar can refuse them for "k" and "v"
    // and ignore them elsewhere.
    bool null() override { return Scalar(nullptr); }
    bool boolean(bool) override { return Scalar(nullptr); }
    bool number_integer(number_integer_t) override { return Scalar(nullptr); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(nullptr); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(nullptr); }
    bool string(string_t& value) override { return Scalar(&value); }
    bool binary(binary_t&) override { return Scalar(nullptr); }

    bool start_object(std::size_t) override {
        // Raised before the checks, so in the start events the depth includes the container just
        // opened, while Scalar sees that of the container around the value.
        ++depth_;
        if (depth_ == 1) return true;
        if (depth_ == 3 && in_pairs_) {
            pair_ = SavedDataParserPair{};
            // Without this reset a pair lacking "v" would pass on the flag of the pair before it.
            has_k_ = has_v_ = false;
            return true;
        }
        return Nested();
    }
    bool end_object() override {
        if (depth_ == 3 && in_pairs_) {
            if (!has_k_ || !has_v_) return Fail("a pair without text fields \"k\" and \"v\"");
            result.pairs.push_back(std::move(pair_));
        }
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        if (depth_ == 1) return Fail("the document is not an object");
        // At depth 2 the last key read belongs to the document itself. A "pairs" list deeper down,
        // as in {"x":{"pairs":[]}}, opens at depth 3 and is ignored.
        if (depth_ == 2 && key_ == "pairs") {
            in_pairs_ = true;
            has_pairs = true;
            return true;
        }
        return Nested();
    }
    bool end_array() override {
        if (depth_ == 2) in_pairs_ = false;
        --depth_;
        return true;
    }
    bool key(string_t& value) override {
        // One key is enough without a stack, since it is checked as its value begins, before
        // another key can arrive.
        key_ = value;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        problem = e.what();
        return false;
    }

private:
    bool Fail(const char* why) {
        problem = why;
        return false;
    }
    // Anything inside a pair other than its own fields, or "pairs" that is
    // not a list, makes the file unreadable; other fields are ignored.
    bool Nested() {
        // Reached when "pairs" holds an object; a list was accepted before this call.
        if (depth_ == 2 && key_ == "pairs") return Fail("the document has no list \"pairs\"");
        if (in_pairs_ && depth_ == 3) return Fail("a pair without text fields \"k\" and \"v\"");
        // Catches a list or object as the value of "k" or "v". An extra field such as "x":[1]
        // opens at the same depth and is let through.
        if (in_pairs_ && depth_ == 4 && (key_ == "k" || key_ == "v"))
            return Fail("a pair without text fields \"k\" and \"v\"");
        return true;
    }
    bool Scalar(string_t* text) {
        if (depth_ == 0) return Fail("the document is not an object");
        if (depth_ == 1 && key_ == "pairs") return Fail("the document has no list \"pairs\"");
        if (in_pairs_ && depth_ == 2) return Fail("a pair without text fields \"k\" and \"v\"");
        if (in_pairs_ && depth_ == 3 && (key_ == "k" || key_ == "v")) {
            if (!text) return Fail("a pair without text fields \"k\" and \"v\"");
            if (key_ == "k") {
                // A repeated "k" in one pair replaces the earlier one.
                pair_.k = std::move(*text);
                has_k_ = true;
            } else {
                pair_.v = std::move(*text);
                has_v_ = true;
            }
        }
        return true;
    }

    // 1 is inside the document object, 2 inside the list of pairs, 3 inside one pair; 0 means that
    // no container is open.
    int depth_ = 0;
    bool in_pairs_ = false;
    bool has_k_ = false, has_v_ = false;
    std::string key_;
    SavedDataParserPair pair_;
};

}  // namespace

std::optional<SavedDataParserPairs> SavedData::Parse(const std::string& text, std::string* error) {
    // The padding is JSON white space after the document; trimming it first
    // gives the same result without lexing the 100000 characters one by one.
    size_t end = text.size();
    // Blocks of eight go first, single characters after: of 20 trailing spaces two blocks take 16
    // and the second loop the other 4.
    const char* data = text.data();
    while (end >= 8 && std::memcmp(data + end - 8, "        ", 8) == 0) end -= 8;
    while (end > 0 && (data[end - 1] == ' ' || data[end - 1] == '\n' || data[end - 1] == '\t' || data[end - 1] == '\r'))
        --end;
    PairsReader reader;
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(data, data + end, &reader);
    } catch (const nlohmann::json::exception& e) {
        reader.problem = e.what();
    }
    // The error text is written on failure only, and the pointer must not be null. Empty text ends
    // up here too.
    if (!parsed) {
        *error = reader.problem.empty() ? "the document could not be parsed" : reader.problem;
        return std::nullopt;
    }
    if (!reader.has_pairs) {
        *error = "the document has no list \"pairs\"";
        return std::nullopt;
    }
    return std::move(reader.result);
}

bool SavedData::IsJsonFileValid(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        const std::string message = "SavedData::IsJsonFileValid: saved data doesn't exists";
        Log::Error(message);
        SendError(message);
        return false;
    }
    std::string error;
    // Only the success of the parse matters; the records are thrown away.
    if (!Parse(*text, &error)) {
        const std::string message = "SavedData::IsJsonFileValid: " + error;
        Log::Error(message);
        SendError(message);
        return false;
    }
    return true;
}

std::optional<SavedDataParserPairs> SavedData::ReadSavedData(const std::string& path) {
    auto text = Files::ReadText(path);
    // A missing file is no error here, as the caller goes on to the next name. Only a file that is
    // there but cannot be parsed is reported.
    if (!text) return std::nullopt;
    std::string error;
    auto data = Parse(*text, &error);
    if (!data) {
        // The report names the file only: where the player's data lies is
        // not for the web service.
        Log::Error("SavedData::GetSavedData: Failed To read " + path + " " + error);
        SendError("SavedData::GetSavedData: Failed To read " + FileName(path) + " " + error);
    }
    return data;
}

SavedDataParserPairs SavedData::GetSavedData() { return FirstReadable(platform::DataDirectory::Path()); }

void SavedData::SendError(const std::string& message) {
    if (error_counter >= ERROR_LIMIT) return;
    ++error_counter;
    const std::string base = platform::Http::BaseAddress("events_base_url");
    if (base.empty()) {
        Log::Warning("SavedData: the setting events_base_url is missing; error report not sent");
        return;
    }
    using platform::Http;
    const std::string url = base + "/v3/insert/temp_event?title=" + Http::EscapeQueryValue("test") +
                            "&bundle_id=" + Http::EscapeQueryValue(SystemUtils::GetBundleID()) +
                            "&param1=" + Http::EscapeQueryValue("saved_data_error_v2") +
                            "&param2=" + Http::EscapeQueryValue("error_message") +
                            "&event_data=" + Http::EscapeQueryValue(message);
    const std::string refused = Outbox::Shared().Add(url);
    if (!refused.empty()) Log::Warning("SavedData: error report not sent: " + refused);
}

// ---------------------------------------------------------------------------
// Autosave

void SavedData::Update(double delta_time) {
    total_play_time += delta_time;
    if (!mirrored_preferences.empty() && pairs && CountersChanged()) {
        counters_seen = ReadCounters();
        SetModified();
    }
    if (!has_modifications) return;
    time_since_first_modification += delta_time;
    if (autosave_enabled && time_since_first_modification >= autosave_timeout) Save();
}

// With zero or less, the first Update after a change saves.
void SavedData::SetAutosaveTimeout(double seconds) { autosave_timeout = seconds; }
void SavedData::SetAutosaveState(bool enabled) { autosave_enabled = enabled; }

std::string SavedData::MainPath() { return platform::DataDirectory::File(SAVED_DATA_FILE); }
std::string SavedData::TempPath() { return platform::DataDirectory::File(SAVED_DATA_FILE_TEMP); }
std::string SavedData::BackupPath() { return platform::DataDirectory::File(SAVED_DATA_FILE_BACKUP); }

}  // namespace Pebblin
