// The persistent key-value store of the game and its services. Every value is
// text under a text key, held in three places: the live map (read first),
// the preference store (written on every set, the fallback copy) and
// saved_data.json in the data directory, rewritten whole on every save
// through a synced temp file and a backup. Static, main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/SavedDataPairs.h"
#include "services/SavedDataParserPairs.h"

namespace Pebblin {

class SavedData {
public:
    static constexpr const char* SAVED_DATA_FILE = "saved_data.json";
    static constexpr const char* SAVED_DATA_FILE_TEMP = "saved_data_temp.json";
    static constexpr const char* SAVED_DATA_FILE_BACKUP = "saved_data_backup.json";
    static constexpr int ERROR_LIMIT = 5;
    static constexpr size_t PADDED_LENGTH = 100000;
    // Keys changed since the last save that reached the file, kept in the
    // preference store while the file is behind it.
    static constexpr const char* UNSAVED_KEYS_KEY = "PlayerPref_unsaved_keys";

    // Integers of the preference store that the game pays and spends with
    // (coins, stars, level counters), set by the game before Init. Every
    // save writes them into the file as well under PREFERENCE_COPY_KEY,
    // with a revision that the preference store keeps too: Init puts the
    // file's values back when the store lost them (a damaged store that was
    // made anew) or missed the last save.
    static constexpr const char* PREFERENCE_COPY_KEY = "preference_counters";
    static constexpr const char* PREFERENCE_COPY_REVISION_KEY = "PlayerPref_counters_revision";
    static std::vector<std::string> mirrored_preferences;

    static std::optional<std::string> player_id;
    static bool first_run;
    static int32_t session_num;
    static double total_play_time;
    static double first_launch_timestamp;
    static int32_t first_launch_version_code;
    static bool initialized;
    static double autosave_timeout;
    static bool autosave_enabled;
    static int32_t error_counter;
    // None until Init.
    static std::optional<SavedDataPairs> pairs;
    static bool has_modifications;
    static double time_since_first_modification;
    // The last save did not reach the file (a full disk, a read-only
    // directory); the game shows a notice and a headless run fails.
    static bool save_failed;
    // Saves of this launch that did not reach the file.
    static int32_t failed_saves;

    static void Init();
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback);
    static std::optional<std::string> GetString(const std::string& key, std::nullopt_t);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback);
    static void SetInt(const std::string& key, int value);
    static double GetDouble(const std::string& key, double fallback);
    static void SetDouble(const std::string& key, double value);
    static std::string GetJSON(const std::string& key, const std::string& fallback);
    static std::optional<std::string> GetJSON(const std::string& key, std::nullopt_t);
    static void SetJSON(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void Clear();
    static void SetModified();

    // With no map, the live store.
    static bool Save(const SavedDataPairs* given = nullptr);
    static bool SetSaveParameters(const SavedDataPairs* given = nullptr);
    static std::string GenerateJSON(const SavedDataPairs& source);
    static void AddPadding(std::string& text);
    // The crash-safe write of the main file; false when the file was not
    // replaced (the write failed, or the written text did not validate).
    static bool SaveToFile(std::string text);
    // A validated copy at any path.
    static void SaveToFile(std::string text, const std::string& path);
    static void Export(const SavedDataPairs& source, const std::string& path);
    static bool IsJsonFileValid(const std::string& path);
    static std::optional<SavedDataParserPairs> ReadSavedData(const std::string& path);
    static SavedDataParserPairs GetSavedData();
    static void SendError(const std::string& message);

    // The per-frame step, with the frame's scaled delta time.
    static void Update(double delta_time);
    static void SetAutosaveTimeout(double seconds);
    static void SetAutosaveState(bool enabled);

    static std::string MainPath();
    static std::string TempPath();
    static std::string BackupPath();
    // Parses file text as the saved-data records; the parser's message on failure.
    static std::optional<SavedDataParserPairs> Parse(const std::string& text, std::string* error);
};

}  // namespace Pebblin
