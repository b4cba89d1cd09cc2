/*
 * Queues outgoing HTTPS messages in a journal and sends them with at most one request under way
 * per address. Add writes to the journal first and then calls Pump, which turns waiting entries
 * into flights. Update passes finished requests to Finish, which removes delivered or refused
 * entries, or sets a back-off and leaves them for a later Pump. Entries stay in the journal while
 * in flight, so the busy flag in destinations_ is what prevents a second send. Update pumps again
 * only when changed_ is set or now_, the sum of the dt values, has reached wake_at_.
 */
#include "services/Outbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/HttpShared.h"
#include "services/ServiceRandom.h"
#include "services/SystemUtils.h"

namespace Pebblin {

namespace {

constexpr const char* COLLECT_PATH = "/collect";
constexpr const char* BATCH_PATH = "/batch";

std::string QueryOf(const std::string& url) {
    const size_t question = url.find('?');
    return question == std::string::npos ? std::string() : url.substr(question + 1);
}

// A 404 is final, but 408, 429, a 503 and errors other than Protocol are not: the same message may
// still get through later.
bool RefusedForGood(const platform::HttpRequest& request) {
    return request.error == platform::HttpError::Protocol && request.status >= 400 && request.status < 500 &&
           request.status != 408 && request.status != 429;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

Outbox& Outbox::Shared() {
    static Outbox outbox;
    return outbox;
}

void Outbox::Open(const std::string& path) {
    // Messages made before the journal was open are kept in it too.
    std::vector<platform::OutboxJournal::Entry> early;
    if (!journal_.IsOpen()) early.assign(journal_.Entries().begin(), journal_.Entries().end());
    // Close zeroes the counter, so drops from before the opening are carried over by hand.
    const uint64_t early_dropped = dropped_;
    Close();
    journal_.Open(path);
    dropped_ = early_dropped;
    const long capacity = platform::Settings::GetInteger("outbox_capacity", DEFAULT_CAPACITY, 1, 1000000);
    // The original id and creation time are kept, so the wait so far still counts and a copy
    // already sent carries the same event_id.
    for (const auto& entry : early) dropped_ += journal_.Add(entry.id, entry.url, entry.created, static_cast<size_t>(capacity));
    if (journal_.Size() > 0) {
        platform::Log::Info("Outbox: " + std::to_string(journal_.Size()) + " messages from an earlier launch to send");
    }
    Pump(false);
}

void Outbox::Close() {
    // An open journal still holds the entries of these flights, so they go again after the next
    // Open.
    flights_.clear();
    destinations_.clear();
    journal_.Close();
    now_ = 0.0;
    // At 0 the next Update pumps at once, whatever now_ is.
    wake_at_ = 0.0;
    changed_ = false;
    sent_ = 0;
    dropped_ = 0;
}

std::string Outbox::Add(const std::string& url) {
    if (!platform::IsHttpsAddress(url)) return "only https addresses are fetched";
    const std::string id = NewId();
    // The id becomes part of the stored address, so a retry repeats it: "/collect?v=1" gains
    // "&event_id=...", an address without a query "?event_id=...".
    const std::string message = url + (url.find('?') == std::string::npos ? "?" : "&") + EVENT_ID_KEY + "=" + id;
    const long capacity = platform::Settings::GetInteger("outbox_capacity", DEFAULT_CAPACITY, 1, 1000000);
    const size_t dropped = journal_.Add(id, message, WallNow(), static_cast<size_t>(capacity));
    if (dropped > 0) {
        if (dropped_ == 0) {
            platform::Log::Warning("Outbox: more than " + std::to_string(capacity) +
                                   " messages wait to be sent; the oldest are dropped");
        }
        dropped_ += dropped;
    }
    Pump(false);
    return {};
}

void Outbox::Update(double dt) {
    now_ += dt;
    // Finish reorders nothing: finished flights are taken out after the walk.
    for (Flight& flight : flights_) {
        if (flight.request->done) Finish(flight);
    }
    flights_.erase(std::remove_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.request == nullptr; }),
                   flights_.end());
    // A steady frame walks nothing: only an answer or a back-off that ran out
    // can let a message go.
    if (changed_ || now_ >= wake_at_) Pump(false);
}

void Outbox::Flush(double max_seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(max_seconds);
    auto last = start;
    // This tries even addresses in back-off, once. The Update calls below respect back-offs again,
    // so an address that fails here is not asked over and over until the deadline.
    Pump(true);
    // Where requests only move between frames (the browser), they are on
    // their way now; waiting here would only stall the page.
    if (!platform::Http::CanWait()) return;
    // Update starts an address's next group after an answer, so a long queue keeps moving here.
    // The loop also ends early when nothing is in flight, even if entries remain in back-off.
    while (!flights_.empty() && Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The lower bound of 1 covers a remainder under a millisecond, which the cast turns into
        // 0.
        platform::Http::Wait(static_cast<int>(std::clamp<long long>(left, 1, 20)));
        const auto now = Clock::now();
        Update(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    if (journal_.Size() > 0) {
        platform::Log::Info("Outbox: " + std::to_string(journal_.Size()) + " messages wait for the next launch");
    }
}

// The first entry of a free address starts its flight, and later entries for that address are then
// passed over as busy. The journal must not change during this walk, so Finish, which removes
// entries, runs only in the loop after it.
void Outbox::Pump(bool ignore_back_off) {
    changed_ = false;
    // HUGE_VAL stands for no timed wake-up. Busy addresses leave it alone, because their answer
    // sets changed_.
    wake_at_ = HUGE_VAL;
    const auto& entries = journal_.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string destination = DestinationOf(entries[i].url);
        Destination& d = destinations_[destination];
        if (d.busy) continue;
        if (!ignore_back_off && d.retry_at > now_) {
            wake_at_ = std::min(wake_at_, d.retry_at);
            continue;
        }
        Flight flight;
        flight.destination = destination;
        const std::string batch = BatchAddress(destination);
        if (!batch.empty()) {
            std::string body;
            // With 25 hits waiting for one collection address, 20 go in this request and the other
            // 5 follow after its answer. seqs lists exactly the entries in the body, so hits added
            // meanwhile are not removed with them.
            for (size_t j = i; j < entries.size() && flight.seqs.size() < BATCH_LIMIT; ++j) {
                if (DestinationOf(entries[j].url) != destination) continue;
                if (!body.empty()) body += "\n";
                body += HitQuery(entries[j]);
                flight.seqs.push_back(entries[j].seq);
            }
            // A lone hit goes as a plain GET to the collection address itself, not to the batch
            // address.
            flight.request = flight.seqs.size() > 1 ? platform::Http::Post(batch, body, "text/plain")
                                                    : platform::Http::Get(destination + "?" + HitQuery(entries[i]));
        } else {
            flight.seqs.push_back(entries[i].seq);
            flight.request = platform::Http::Get(entries[i].url);
        }
        d.busy = true;
        flights_.push_back(std::move(flight));
    }
    // A request refused before it left (a malformed address) is done at once.
    for (Flight& flight : flights_) {
        // Finish sets changed_, so the next Update pumps again although wake_at_ was worked out
        // before this failure.
        if (flight.request && flight.request->done) Finish(flight);
    }
    flights_.erase(std::remove_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.request == nullptr; }),
                   flights_.end());
}

void Outbox::Finish(Flight& flight) {
    const platform::HttpRequest& request = *flight.request;
    Destination& d = destinations_[flight.destination];
    d.busy = false;
    changed_ = true;
    const size_t count = flight.seqs.size();
    if (request.error == platform::HttpError::None) {
        journal_.Remove(flight.seqs);
        sent_ += count;
        d.failures = 0;
        d.retry_at = 0.0;
    } else if (RefusedForGood(request)) {
        journal_.Remove(flight.seqs);
        dropped_ += count;
        platform::Log::Warning("Outbox: " + flight.destination + " refused " + std::to_string(count) + " message(s) (" +
                               request.error_message + "); dropped");
    } else {
        // The entries stay in the journal, so the next try groups them afresh and may take newer
        // hits along.
        ++d.failures;
        const double base = platform::Settings::GetInteger("outbox_retry_base_ms", DEFAULT_RETRY_BASE_MS, 1, 3600000) / 1000.0;
        const double cap = platform::Settings::GetInteger("outbox_retry_max_ms", DEFAULT_RETRY_MAX_MS, 1, 86400000) / 1000.0;
        const double wait = BackOffSeconds(d.failures, base, cap, ServiceRandom::Value());
        d.retry_at = now_ + wait;
        const std::string line = "Outbox: cannot send to " + flight.destination + " (" + request.error_message + "); " +
                                 std::to_string(journal_.Size()) + " messages wait, next try in " + Seconds(wait) + " s";
        // The first failure in a row is worth a warning; the rest repeat it.
        if (d.failures == 1) platform::Log::Warning(line);
        else platform::Log::Info(line);
    }
    // Null marks the flight for the erase after the caller's loop. This comes last because
    // `request` refers to the object held by this pointer.
    flight.request = nullptr;
}

// Gives the shortest wait among the addresses that have entries; one not tried yet gives 0. Busy
// addresses are skipped, and when all are busy the result is 0 as well, which is why Idle looks at
// flights_ first.
double Outbox::RetryIn() const {
    double soonest = -1.0;
    for (const auto& entry : journal_.Entries()) {
        auto it = destinations_.find(DestinationOf(entry.url));
        if (it == destinations_.end()) return 0.0;
        if (it->second.busy) continue;
        const double wait = std::max(0.0, it->second.retry_at - now_);
        if (wait == 0.0) return 0.0;
        soonest = soonest < 0.0 ? wait : std::min(soonest, wait);
    }
    return std::max(0.0, soonest);
}

bool Outbox::Idle() const {
    if (!flights_.empty()) return false;
    return journal_.Size() == 0 || RetryIn() > 0.0;
}

// With base 2 and cap 300, the first failure waits 1 to 2 s, the eighth 128 to 256 s, and from the
// ninth (512, capped) 150 to 300 s. Limiting the exponent to 40 keeps the doubling finite however
// long the failures go on.
double Outbox::BackOffSeconds(int failures, double base, double cap, double jitter) {
    const double doubled = base * std::ldexp(1.0, std::clamp(failures - 1, 0, 40));
    return std::min(doubled, cap) * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0));
}

// An address ending in "/collect", its query set aside, gives the same address ending in "/batch";
// the rest give an empty string, which makes Pump send entries singly.
std::string Outbox::BatchAddress(const std::string& collect_url) {
    const std::string destination = DestinationOf(collect_url);
    const std::string suffix = COLLECT_PATH;
    if (destination.size() < suffix.size() ||
        destination.compare(destination.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    return destination.substr(0, destination.size() - suffix.size()) + BATCH_PATH;
}

std::string Outbox::DestinationOf(const std::string& url) { return url.substr(0, url.find('?')); }

// Creation times outlive a launch in the journal, so they need the system clock; now_ starts again
// from 0.
double Outbox::WallNow() const {
    if (wall_clock) return wall_clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string Outbox::HitQuery(const platform::OutboxJournal::Entry& entry) const {
    // A clock set back since gives no negative wait; a hit on its way at
    // once (under a second) keeps its query as it was made.
    const double waited = entry.created > 0.0 ? WallNow() - entry.created : 0.0;
    if (waited < 1.0) return QueryOf(entry.url);
    return WithQueueTime(QueryOf(entry.url), static_cast<long long>(waited * 1000.0));
}

// For "v=1&qt=500&x=2" and 1500 ms the value starts at index 7 and ends at 10, and the result is
// "v=1&qt=2000&x=2".
std::string Outbox::WithQueueTime(const std::string& query, long long waited_ms) {
    if (waited_ms <= 0) return query;
    size_t at = query.rfind("&qt=");
    // A "qt" that opens the query has no "&" before it. Otherwise the step of 1 skips the "&", so
    // `at` points to the "q" in both cases.
    if (at == std::string::npos && query.rfind("qt=", 0) == 0) at = 0;
    else if (at != std::string::npos) at += 1;
    if (at == std::string::npos) return query + "&qt=" + std::to_string(waited_ms);
    const size_t value = at + 3;
    const size_t end = query.find('&', value);
    const long long held = std::atoll(query.substr(value, end == std::string::npos ? std::string::npos : end - value).c_str());
    return query.substr(0, value) + std::to_string(held + waited_ms) + (end == std::string::npos ? "" : query.substr(end));
}

std::string Outbox::NewId() { return SystemUtils::NewGuid(); }

}  // namespace Pebblin
