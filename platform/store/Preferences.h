// The engine's preference store: integers and texts under text keys, kept in
// memory and written to an SQLite file in one transaction per Save(). Before
// Open() (or after Close()) it works in memory only, so tools and tests
// without a data directory still run. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Preferences {
public:
    // Opens or creates the file and loads it; closes (and flushes) a store
    // already open first. Values set in memory before Open are replaced by
    // the file's. A file that is not a sound store (broken pages, not a
    // database, a directory in its place) is moved aside to a ".corrupt"
    // name, said once in the log, and a new store is made. On failure logs
    // why, stays in memory and returns false.
    static bool Open(const std::string& db_path);
    static void Close();
    static bool IsOpen();

    static void SetInt(const std::string& key, int value);
    // An absent key or one holding text gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetString(const std::string& key, const std::string& value);
    // An absent key or one holding an integer gives the fallback.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // The text under the key; none when absent or holding an integer.
    static std::optional<std::string> FindString(const std::string& key);
    // The integer under the key; none when absent or holding text.
    static std::optional<int> FindInt(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last flush in one transaction.
    static void Save();
    // Grows with every change to the values (set, delete, open, close).
    static uint64_t Revision();

private:
    static bool OpenOnce(const std::string& db_path, int& rc, std::string& why);
};

}  // namespace platform
