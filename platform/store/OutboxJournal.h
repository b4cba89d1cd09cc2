// Messages waiting to leave the device, kept in an SQLite file of their own
// so that a message written here survives the process being killed: each
// Add is one committed transaction before it returns. Entries keep their
// order of arrival; the oldest are dropped when the journal is full. Main
// thread only. Without a file (Open not called or failed) it keeps its
// entries in memory, so a launch without a data directory still sends.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

class OutboxJournal {
public:
    struct Entry {
        int64_t seq = 0;
        // The message's own id, the same on every attempt.
        std::string id;
        std::string url;
        // When it was made: seconds of the system clock (it outlives the process).
        double created = 0.0;
    };

    OutboxJournal() = default;
    ~OutboxJournal();
    OutboxJournal(const OutboxJournal&) = delete;
    OutboxJournal& operator=(const OutboxJournal&) = delete;

    // Opens or creates the file (readable by this user only) and loads what
    // an earlier launch left. A file that is not a sound journal is moved
    // aside to a ".corrupt" name and a new one is made. False (with the
    // reason logged) leaves the journal in memory.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Appends a message; when `capacity` entries are already kept, the
    // oldest go first. Returns how many were dropped for it.
    size_t Add(const std::string& id, const std::string& url, double created, size_t capacity);
    // Forgets the entries (sent, or refused for good).
    void Remove(const std::vector<int64_t>& seqs);

    const std::deque<Entry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }

private:
    bool OpenOnce(const std::string& path, std::string& why, bool& damaged);
    bool Exec(const char* sql);
    void RemoveFromFile(const std::vector<int64_t>& seqs);

    sqlite3* db_ = nullptr;
    std::deque<Entry> entries_;
    int64_t next_seq_ = 1;
};

}  // namespace platform
