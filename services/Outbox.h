// Every analytics hit and tracking event on its way to the publisher's web
// services. A message is written to the outbox journal before anything is
// sent, so a quit, a crash or a killed process loses none: what is left
// goes at the next launch. Each message carries an id of its own
// ("event_id" in its query) so that the receiver counts a message resent
// after a lost answer once.
//
// Messages to one address go one request at a time, in order; web analytics
// hits that wait together go as one request to the collection endpoint's
// "/batch" (at most BATCH_LIMIT hits, one query per line). A failed request
// carry their whole delay in "qt" (milliseconds from the hit to its
// sending, time spent waiting here included), so a hit sent late still
// counts at the moment it happened. A failed request
// is tried again after a back-off that doubles per failure up to a cap,
// with jitter; a message the receiver refuses for good (a 4xx status but
// 408 and 429) is dropped. When the journal is full the oldest message
// goes. At pause and quit, Flush sends what waits for a bounded time.
//
// Settings: "outbox_capacity" (messages kept, default 1000),
// "outbox_retry_base_ms" (first back-off, default 2000),
// "outbox_retry_max_ms" (cap, default 300000), "outbox_flush_ms" (the
// longest wait at pause and quit, default 1000). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/OutboxJournal.h"

namespace platform {
class HttpRequest;
}

namespace Pebblin {

class Outbox {
public:
    static constexpr const char* FILE_NAME = "outbox.sqlite";
    static constexpr const char* EVENT_ID_KEY = "event_id";
    static constexpr size_t BATCH_LIMIT = 20;
    static constexpr long DEFAULT_CAPACITY = 1000;
    static constexpr long DEFAULT_RETRY_BASE_MS = 2000;
    static constexpr long DEFAULT_RETRY_MAX_MS = 300000;
    static constexpr long DEFAULT_FLUSH_MS = 1000;

    // The game's outbox.
    static Outbox& Shared();

    // Opens the journal at `path` and sends what an earlier launch left.
    void Open(const std::string& path);
    // Forgets everything in memory (the journal keeps what was not sent).
    void Close();

    // Writes the message (an HTTPS GET address) to the journal and sends it
    // as soon as its address is free. An address that can never be sent (not
    // https) is refused at once: the reason, empty when taken.
    std::string Add(const std::string& url);
    // Looks at finished requests and starts those that are due. `dt` is
    // real (unscaled) seconds since the last call.
    void Update(double dt);
    // Sends everything waiting, back-off or not, and waits for the answers
    // for at most `max_seconds`; what is still unsent stays in the journal.
    void Flush(double max_seconds);

    size_t Pending() const { return journal_.Size(); }
    size_t InFlight() const { return flights_.size(); }
    uint64_t Sent() const { return sent_; }
    uint64_t Dropped() const { return dropped_; }
    // Seconds until the address of the oldest waiting message may be tried
    // again; 0 when something may go now.
    double RetryIn() const;
    // Nothing in flight and nothing that may go now (the rest waits for its back-off).
    bool Idle() const;

    // The back-off before try number `failures` + 1: base * 2^(failures-1),
    // capped, times a jitter factor in [0.5, 1].
    static double BackOffSeconds(int failures, double base, double cap, double jitter);
    // The address a group of hits to `collect_url` is posted to, or empty
    // when the address is not a collection endpoint.
    static std::string BatchAddress(const std::string& collect_url);
    // The query with `waited_ms` added to its "qt" (given it when it has none).
    static std::string WithQueueTime(const std::string& query, long long waited_ms);

    // Seconds of the system clock, for how long a message waited; null: the
    // system's (tests set their own).
    std::function<double()> wall_clock;

private:
    struct Flight {
        std::shared_ptr<platform::HttpRequest> request;
        std::string destination;
        std::vector<int64_t> seqs;
    };
    struct Destination {
        int failures = 0;
        double retry_at = 0.0;
        bool busy = false;
    };

    void Pump(bool ignore_back_off);
    void Finish(Flight& flight);
    static std::string DestinationOf(const std::string& url);
    double WallNow() const;
    // The hit's query as it leaves now.
    std::string HitQuery(const platform::OutboxJournal::Entry& entry) const;
    static std::string NewId();

    platform::OutboxJournal journal_;
    std::vector<Flight> flights_;
    std::map<std::string, Destination> destinations_;
    double now_ = 0.0;
    // When the soonest back-off runs out; an answer or a new message sets changed_.
    double wake_at_ = 0.0;
    bool changed_ = false;
    uint64_t sent_ = 0;
    uint64_t dropped_ = 0;
};

}  // namespace Pebblin
