/*
 * Holds the queued debug lines, the registered services and the console's hook in one shared
 * state. Log puts lines in at the front and drops old ones from the back; TakeLogs hands them out
 * in reverse and empties the queue.
 */
#include "services/SDKDebug.h"

#include "services/SavedData.h"

namespace Pebblin::Utils::Debug {

namespace {
struct State {
    std::deque<Console::SDKLog> queue;  // front is newest
    std::vector<ServiceName> activated;
    std::function<void(ServiceName)> tab_hook;
    size_t dropped = 0;
};

State& TheState() {
    // Built on first use, so static initialisers in other files can already call in.
    static State state;
    return state;
}
}  // namespace

std::string ServiceNameText(ServiceName service) {
    switch (service) {
        case ServiceName::PebblinAds: return "PebblinAds";
        case ServiceName::Chartboost: return "Chartboost";
        case ServiceName::SuperAwesome: return "SuperAwesome";
        case ServiceName::Kidoz: return "Kidoz";
        case ServiceName::IronSourceMediation: return "IronSourceMediation";
        case ServiceName::AdMobMediation: return "AdMobMediation";
        case ServiceName::ApplovinMAX: return "ApplovinMAX";
        case ServiceName::StatsTracker: return "StatsTracker";
        case ServiceName::HuaweiAds: return "HuaweiAds";
        case ServiceName::PebblinTools: return "PebblinTools";
    }
    // Reached by a value without a case, which then gets its number as its name.
    return std::to_string(static_cast<int>(service));
}

void SDKDebug::InitDebugService(ServiceName service) {
    State& s = TheState();
    // The hook runs before the service joins the list. Registering a service twice lists it twice.
    if (s.tab_hook) s.tab_hook(service);
    s.activated.push_back(service);
}

void SDKDebug::Log(ServiceName service, const std::string& message) {
    State& s = TheState();
    s.queue.emplace_front(service, message);
    // With 1000 lines queued, one more removes the oldest and adds 1 to dropped.
    while (s.queue.size() > MAX_QUEUED_LOGS) {
        s.queue.pop_back();
        ++s.dropped;
    }
}

std::string SDKDebug::TestModeKey(ServiceName service) { return "SDKDebugging_" + ServiceNameText(service) + "_enabled"; }

// A missing or unreadable setting counts as off, as does a number other than 1.
bool SDKDebug::IsServiceInTestMode(ServiceName service) { return SavedData::GetInt(TestModeKey(service), 0) == 1; }

void SDKDebug::SetDebugTabHook(std::function<void(ServiceName)> hook) { TheState().tab_hook = std::move(hook); }

const std::vector<ServiceName>& SDKDebug::ActivatedDebugServices() { return TheState().activated; }

const std::deque<Console::SDKLog>& SDKDebug::Queue() { return TheState().queue; }

std::vector<Console::SDKLog> SDKDebug::TakeLogs() {
    State& s = TheState();
    std::vector<Console::SDKLog> logs(s.queue.rbegin(), s.queue.rend());
    // The dropped count is kept; only ResetForTests sets it back.
    s.queue.clear();
    return logs;
}

size_t SDKDebug::DroppedCount() { return TheState().dropped; }

void SDKDebug::ResetForTests() { TheState() = State{}; }

}  // namespace Pebblin::Utils::Debug
