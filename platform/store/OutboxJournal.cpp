/*
 * Keeps waiting messages in a deque backed by an SQLite table, with seq as the key that ties an
 * entry to its row. Open loads the rows into the deque, and from then on reads are served from
 * memory alone. Add and Remove change the file first, inside a transaction, and then the deque;
 * with no connection they skip the file part. Numbers are handed out in rising order, so sorting
 * by seq gives the order of arrival.
 */
#include "platform/store/OutboxJournal.h"

#include <cstdio>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SqliteStatement.h"

namespace platform {

namespace {

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    // The byte count is asked for after the text, so it is the length of the UTF-8 form; a NULL
    // column gives an empty string.
    return std::string(text ? reinterpret_cast<const char*>(text) : "",
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

OutboxJournal::~OutboxJournal() { Close(); }

bool OutboxJournal::Open(const std::string& path) {
    Close();
    std::string why;
    bool damaged = false;
    if (OpenOnce(path, why, damaged)) return true;
    // Only damage justifies starting afresh: a file that is merely locked or not permitted stays
    // where it is.
    if (damaged) {
        const std::string aside = path + ".corrupt";
        // One damaged copy is kept at most; an earlier one gives way to the newest.
        std::remove(aside.c_str());
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            // SQLite finds the log by the database's name, so one left behind would be taken for
            // the new file's.
            for (const char* suffix : {"-wal", "-shm"}) std::remove((path + suffix).c_str());
            Log::Error("Outbox journal: " + path + " was unreadable (" + why + "); moved aside to " + aside);
            if (OpenOnce(path, why, damaged)) return true;
        }
    }
    Log::Error("Outbox journal: cannot open " + path + ": " + why + "; messages are kept in memory only");
    return false;
}

// Makes one attempt, and sets db_ only once the table exists and all rows are read, so a failed
// attempt leaves the journal in memory mode with no half-loaded entries.
bool OutboxJournal::OpenOnce(const std::string& path, std::string& why, bool& damaged) {
    entries_.clear();
    Files::MakePrivate(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is copied before the close.
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // The low byte is the primary code: the extended code 267 (SQLITE_CORRUPT_VTAB) gives 11,
        // SQLITE_CORRUPT.
        const int primary = (db ? sqlite3_extended_errcode(db) : code) & 0xFF;
        struct stat st {};
        damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                  (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
        sqlite3_close(db);
        entries_.clear();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, 2000);
    // Each message is its own commit, appended to the write-ahead log before
    // Add returns: a killed process loses none, a power cut at most the
    // newest few, never the journal.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY, id TEXT NOT NULL, url TEXT NOT NULL, created REAL NOT NULL DEFAULT 0)"}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(SQLITE_ERROR);
    }
    {
        SqliteStatement select(db, "SELECT seq, id, url, created FROM outbox ORDER BY seq", "Outbox journal");
        if (!select.get()) return fail(SQLITE_ERROR);
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            entries_.push_back({sqlite3_column_int64(select.get(), 0), ColumnText(select.get(), 1), ColumnText(select.get(), 2),
                                sqlite3_column_double(select.get(), 3)});
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    db_ = db;
    // Rows come sorted, so the last holds the highest number: after rows 3 and 7 the next is 8.
    next_seq_ = entries_.empty() ? 1 : entries_.back().seq + 1;
    return true;
}

// Rows in the file stay for the next Open; only the copy in memory goes.
void OutboxJournal::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    entries_.clear();
    next_seq_ = 1;
}

bool OutboxJournal::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Error(std::string("Outbox journal: ") + sql + ": " + (message ? message : "unknown error"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

size_t OutboxJournal::Add(const std::string& id, const std::string& url, double created, size_t capacity) {
    // Collects the oldest numbers until one place is free; a capacity of 0 means no limit. With 5
    // entries and a capacity of 3, three go, and the new one makes 3 again.
    std::vector<int64_t> dropped;
    while (capacity > 0 && entries_.size() - dropped.size() >= capacity) dropped.push_back(entries_[dropped.size()].seq);
    const int64_t seq = next_seq_++;
    if (db_) {
        // One transaction: the new message and the room made for it.
        bool ok = Exec("BEGIN IMMEDIATE");
        if (ok && !dropped.empty()) RemoveFromFile(dropped);
        if (ok) {
            SqliteStatement insert(db_, "INSERT INTO outbox (seq, id, url, created) VALUES (?1, ?2, ?3, ?4)", "Outbox journal");
            ok = insert.get() != nullptr;
            if (ok) {
                sqlite3_bind_int64(insert.get(), 1, seq);
                sqlite3_bind_text(insert.get(), 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert.get(), 3, url.data(), static_cast<int>(url.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(insert.get(), 4, created);
                ok = sqlite3_step(insert.get()) == SQLITE_DONE;
                if (!ok) Log::Error(std::string("Outbox journal: cannot add: ") + sqlite3_errmsg(db_));
            }
        }
        if (ok) ok = Exec("COMMIT");
        if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The dropped numbers were taken from the front in order, so popping as many removes exactly
    // those.
    for (size_t i = 0; i < dropped.size(); ++i) entries_.pop_front();
    entries_.push_back({seq, id, url, created});
    return dropped.size();
}

// Begins no transaction itself: Add and Remove call it inside theirs, so the deletions commit
// together.
void OutboxJournal::RemoveFromFile(const std::vector<int64_t>& seqs) {
    SqliteStatement remove(db_, "DELETE FROM outbox WHERE seq = ?1", "Outbox journal");
    if (!remove.get()) return;
    for (int64_t seq : seqs) {
        sqlite3_bind_int64(remove.get(), 1, seq);
        if (sqlite3_step(remove.get()) != SQLITE_DONE)
            Log::Error(std::string("Outbox journal: cannot remove: ") + sqlite3_errmsg(db_));
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(remove.get());
    }
}

void OutboxJournal::Remove(const std::vector<int64_t>& seqs) {
    if (seqs.empty()) return;
    if (db_ && Exec("BEGIN IMMEDIATE")) {
        RemoveFromFile(seqs);
        if (!Exec("COMMIT")) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    for (int64_t seq : seqs) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->seq == seq) {
                entries_.erase(it);
                // Numbers are unique, and erasing invalidates the iterator, so the search ends
                // here; an unknown number is passed over.
                break;
            }
        }
    }
}

}  // namespace platform
