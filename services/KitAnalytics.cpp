/*
 * Records each event in a bounded list, then forwards it to the sink if one is set.
 */
#include "services/KitAnalytics.h"

namespace Pebblin {

namespace {
// A function-local static is built on first use, so logging works even during static
// initialization.
std::vector<KitAnalytics::Event>& RecordedEvents() {
    static std::vector<KitAnalytics::Event> events;
    return events;
}
KitAnalytics::Sink& CurrentSink() {
    static KitAnalytics::Sink sink;
    return sink;
}
}  // namespace

void KitAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
    auto& events = RecordedEvents();
    // At 200 events the oldest is dropped before the new one goes in.
    if (events.size() >= MAX_RECORDED) events.erase(events.begin());
    events.push_back(Event{name, parameters});
    if (CurrentSink()) CurrentSink()(name, parameters);
}

// An empty sink turns forwarding off again.
void KitAnalytics::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

const std::vector<KitAnalytics::Event>& KitAnalytics::Recorded() { return RecordedEvents(); }

void KitAnalytics::ClearRecorded() { RecordedEvents().clear(); }

}  // namespace Pebblin
