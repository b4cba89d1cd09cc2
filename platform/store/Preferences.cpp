#include "platform/store/Preferences.h"

#include <map>
#include <set>
#include <variant>

#include <cstdio>
#include <cstring>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SqliteStatement.h"

namespace platform {

namespace {

// The log is written back into the database once it holds this many pages
// (about 1 MB): a few hundred saves between two write-backs.
const char* const CHECKPOINT_PRAGMA = "PRAGMA wal_autocheckpoint=250";

using Value = std::variant<int, std::string>;

struct Store {
    // Transparent: reading a key given as a literal builds no string.
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string> dirty;
    std::set<std::string> deleted;
    bool delete_all = false;
    sqlite3* db = nullptr;
    std::string path;
    // Counts every change to the values, so a reader can tell in one
    // compare whether anything changed since it last looked.
    uint64_t revision = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

void ResetMemory(Store& s) {
    ++s.revision;
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.delete_all = false;
}

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Error(std::string("Preferences: ") + sql + ": " + (message ? message : "unknown error"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Load(Store& s) {
    SqliteStatement select(s.db, "SELECT key, value FROM preferences", "Preferences");
    if (!select.get()) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select.get(), 0);
        if (!key) continue;
        std::string k(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
            s.values[k] = static_cast<int>(sqlite3_column_int64(select.get(), 1));
        } else {
            const unsigned char* text = sqlite3_column_text(select.get(), 1);
            int bytes = sqlite3_column_bytes(select.get(), 1);
            s.values[k] = std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
        }
    }
    return rc == SQLITE_DONE;
}

void MarkChanged(Store& s, const std::string& key) {
    ++s.revision;
    s.deleted.erase(key);
    s.dirty.insert(key);
}

}  // namespace

namespace {

// Damage that opening again will not mend: the file is not a database, its
// pages are broken, or something other than a file stands at the path.
bool Damaged(const std::string& db_path, int rc) {
    // The low byte of an extended code is the primary one: 267 (0x10B, SQLITE_CORRUPT_VTAB) gives
    // 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return true;
    struct stat st {};
    return ::lstat(db_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// SQLite reads the pages the write-ahead log holds from the log, so a
// database file that lost its header or its first page still opens while
// the log lasts, and fails (or the log is dropped with what it holds) once
// the log is written back. Such a file is damaged now: a non-empty file
// without SQLite's header, or shorter than its first page. Anything past
// the first page is left to SQLite, which mends a cut at a checkpoint.
bool LostItsFirstPage(const std::string& db_path, std::string& why) {
    struct stat st {};
    if (::stat(db_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    unsigned char header[100] = {};
    std::FILE* file = std::fopen(db_path.c_str(), "rb");
    if (!file) return false;
    const size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (read != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
        why = "not a database: no SQLite header";
        return true;
    }
    long page = (header[16] << 8) | header[17];
    if (page == 1) page = 65536;
    if (page < 512 || (page & (page - 1)) != 0) {
        why = "not a database: page size " + std::to_string(page);
        return true;
    }
    if (st.st_size < page) {
        why = "cut short: " + std::to_string(st.st_size) + " bytes, less than its first page of " + std::to_string(page);
        return true;
    }
    return false;
}

// Renames the store and its journal files to a free ".corrupt" name; that
// name, or empty when the store could not be moved.
std::string MoveAside(const std::string& db_path) {
    struct stat st {};
    for (int n = 1; n < 100; ++n) {
        // Names run "x.corrupt", "x.corrupt-2" and so on up to "x.corrupt-99".
        const std::string aside = db_path + ".corrupt" + (n > 1 ? "-" + std::to_string(n) : std::string());
        // rename replaces an existing file without asking, so a taken name is skipped to keep the
        // earlier copy.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (std::rename(db_path.c_str(), aside.c_str()) != 0) return {};
        // SQLite finds these files by the database's name; left behind, they would be taken for
        // the new store's.
        for (const char* suffix : {"-wal", "-shm"})
            if (::lstat((db_path + suffix).c_str(), &st) == 0) std::rename((db_path + suffix).c_str(), (aside + suffix).c_str());
        return aside;
    }
    return {};
}

}  // namespace

bool Preferences::Open(const std::string& db_path) {
    int rc = SQLITE_OK;
    std::string why;
    if (OpenOnce(db_path, rc, why)) return true;
    if (Damaged(db_path, rc)) {
        // A broken store kept in place loses every value set from now on;
        // a new one keeps them, and the saved data refills its copy.
        const std::string aside = MoveAside(db_path);
        if (!aside.empty()) {
            Log::Error("Preferences: " + db_path + " was unreadable (" + why + "); moved aside to " + aside + ", starting a new store");
            // Overwrites rc and why, so if this fails too, the message below gives the second
            // reason.
            if (OpenOnce(db_path, rc, why)) return true;
        }
    }
    Log::Error("Preferences: cannot open " + db_path + ": " + why);
    return false;
}

bool Preferences::OpenOnce(const std::string& db_path, int& rc, std::string& why) {
    Store& s = TheStore();
    if (s.db) Close();
    ResetMemory(s);
    // SQLite would make the file with the process's default mode; the
    // player's data stays readable by this user only, and its journal files
    // take the same mode.
    Files::MakePrivate(db_path);
    if (LostItsFirstPage(db_path, why)) {
        rc = SQLITE_CORRUPT;
        return false;
    }
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL keeps a commit to one append; NORMAL syncs at checkpoints, which
    // keeps the database consistent across a power cut (the newest commits
    // may be lost, never a half of one). The log is not written back when
    // the store closes: that took two syncs at every quit, and a log begun
    // anew two more at the next launch's first commit. It is written back
    // once it is long enough instead, and until then the next open reads it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", CHECKPOINT_PRAGMA,
                            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            rc = sqlite3_extended_errcode(db);
            why = sqlite3_errmsg(db);
            sqlite3_close(db);
            return false;
        }
    }
    s.db = db;
    s.path = db_path;
    if (!Load(s)) {
        rc = sqlite3_extended_errcode(db);
        why = std::string("cannot read: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        s.db = nullptr;
        s.path.clear();
        ResetMemory(s);
        return false;
    }
    return true;
}

// Save must come before ResetMemory, which clears the sets it reads. With no database open, values
// held in memory stay.
void Preferences::Close() {
    Store& s = TheStore();
    if (!s.db) return;
    Save();
    sqlite3_close(s.db);
    s.db = nullptr;
    s.path.clear();
    ResetMemory(s);
}

bool Preferences::IsOpen() { return TheStore().db != nullptr; }

void Preferences::SetInt(const std::string& key, int value) {
    Store& s = TheStore();
    auto [it, added] = s.values.try_emplace(key, value);
    if (!added) {
        if (const int* held = std::get_if<int>(&it->second); held && *held == value) return;
        it->second = value;
    }
    MarkChanged(s, key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store& s = TheStore();
    auto [it, added] = s.values.try_emplace(key, value);
    if (!added) {
        if (const std::string* held = std::get_if<std::string>(&it->second); held && *held == value) return;
        it->second = value;
    }
    MarkChanged(s, key);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

// Unlike GetString, lets a caller tell a stored empty text from an absent key.
std::optional<std::string> Preferences::FindString(const std::string& key) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<int> Preferences::FindInt(std::string_view key) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

uint64_t Preferences::Revision() { return TheStore().revision; }

bool Preferences::HasKey(std::string_view key) { return TheStore().values.find(key) != TheStore().values.end(); }

void Preferences::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    ++s.revision;
    s.values.erase(key);
    s.dirty.erase(key);
    if (!s.delete_all) s.deleted.insert(key);
}

// Forgets earlier pending changes as well; keys set afterwards are written once the table has been
// emptied.
void Preferences::DeleteAll() {
    Store& s = TheStore();
    ResetMemory(s);
    s.delete_all = true;
}

void Preferences::Save() {
    Store& s = TheStore();
    if (!s.db) return;
    if (!s.delete_all && s.dirty.empty() && s.deleted.empty()) return;
    if (!Exec(s.db, "BEGIN IMMEDIATE")) return;
    bool ok = true;
    if (s.delete_all) ok = Exec(s.db, "DELETE FROM preferences");
    if (ok && !s.deleted.empty()) {
        SqliteStatement remove(s.db, "DELETE FROM preferences WHERE key = ?1", "Preferences");
        ok = remove.get() != nullptr;
        for (auto it = s.deleted.begin(); ok && it != s.deleted.end(); ++it) {
            sqlite3_bind_text(remove.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(remove.get()) == SQLITE_DONE;
            sqlite3_reset(remove.get());
        }
    }
    if (ok && !s.dirty.empty()) {
        SqliteStatement upsert(s.db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", "Preferences");
        ok = upsert.get() != nullptr;
        for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
            auto found = s.values.find(*it);
            if (found == s.values.end()) continue;
            sqlite3_bind_text(upsert.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
            if (const int* v = std::get_if<int>(&found->second)) {
                sqlite3_bind_int64(upsert.get(), 2, *v);
            } else {
                const std::string& text = std::get<std::string>(found->second);
                sqlite3_bind_text(upsert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            ok = sqlite3_step(upsert.get()) == SQLITE_DONE;
            sqlite3_reset(upsert.get());
        }
    }
    if (!ok) {
        Log::Error(std::string("Preferences: flush failed: ") + sqlite3_errmsg(s.db));
        Exec(s.db, "ROLLBACK");
        return;
    }
    if (!Exec(s.db, "COMMIT")) {
        Exec(s.db, "ROLLBACK");
        return;
    }
    s.dirty.clear();
    s.deleted.clear();
    s.delete_all = false;
    Files::System().DatabaseCommitted();
}

}  // namespace platform
