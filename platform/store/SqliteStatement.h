// One prepared SQLite statement, finalised when it goes; a statement that
// cannot be prepared logs why under its owner's name and holds null, which
// SQLite's step and bind calls refuse as a misuse.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql, const char* owner) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Error(std::string(owner) + ": cannot prepare: " + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform
