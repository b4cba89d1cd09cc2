// When to copy the data directory to durable storage: one copy at a time;
// a change made while one runs asks for another when it ends. A copy that
// found a file gone (renamed or removed between its listing and its
// reading: a save in progress) failed only that once: it runs again with
// the directory as it is then, and only repeated misses count as a failure.
#pragma once

namespace platform {

class PersistQueue {
public:
    enum class Outcome { Done, FileVanished, Failed };
    // A copy that found files gone this many times in a row fails.
    static constexpr int MAX_VANISHED_RETRIES = 5;

    // A change wants copying: true when a copy is to start now.
    bool Requested();
    // The running copy ended: true when another is to start now. `failed`
    // tells whether this end is a failure to report.
    bool Finished(Outcome outcome, bool& failed);

    bool Running() const { return running; }
    int StartedCount() const { return started; }
    int FinishedCount() const { return finished; }
    bool LastFailed() const { return last_failed; }

private:
    bool running = false;
    bool again = false;
    int vanished_in_a_row = 0;
    int started = 0;
    int finished = 0;
    bool last_failed = false;

    bool Start();
};

}  // namespace platform
