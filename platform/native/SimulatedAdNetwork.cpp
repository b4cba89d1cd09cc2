/*
 * Acts out ad networks from scripts. Load picks a script, lets Update count down its delay and
 * marks the ad ready; Show needs that mark, spends it when the ad opens, and plays the ad through
 * DesktopAdOverlay or, with wait mode off, posts its whole course at once. Events go to the
 * network's listener through MainThreadQueue, so Load and Show only queue them. Everything is kept
 * in one NetworkState, which has no lock.
 */
#include "platform/native/SimulatedAdNetwork.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/native/CallRecorder.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/MainThreadQueue.h"

namespace platform {

namespace {

using ScriptKey = std::pair<int, std::string>;

struct PendingAnswer {
    double remaining = 0.0;
    int network_id = 0;
    SimulatedAdEvent event;
};

struct NetworkState {
    std::map<int, SimulatedAdNetwork::Listener> listeners;
    std::map<int, std::string> init_errors;
    std::map<ScriptKey, std::deque<AdLoadScript>> queued_loads;
    std::map<ScriptKey, std::deque<AdShowScript>> queued_shows;
    std::map<ScriptKey, AdLoadScript> default_loads;
    // The optional is itself the setting: a stored nullopt is still found by Lookup, so for
    // network 17 it hides a default meant for any network.
    std::map<ScriptKey, std::optional<AdShowScript>> default_shows;
    std::map<std::string, double> lengths;
    // Network, type and key. As a set it holds an ad once, so two loads before a show still allow
    // only one show.
    std::set<std::tuple<int, std::string, std::string>> ready;
    std::vector<PendingAnswer> pending;
    bool wait_mode = true;
};

// Never destroyed: hosts held by the native bridge's own static registry
// remove their listeners here while the process ends, in any order.
NetworkState& N() {
    static NetworkState* n = new NetworkState;
    return *n;
}

std::string Kit(int network_id) { return "ads." + std::to_string(network_id); }

bool IsFullScreen(const std::string& type) { return type == "video" || type == "interstitial" || type == "interstitial_video"; }

// The most specific of (network, type), (network, any), (any, type), (any,
// any) that `usable` accepts.
template <class Map, class Usable>
typename Map::iterator Lookup(Map& map, int network_id, const std::string& type, Usable usable) {
    // The network counts for more than the type: for network 17 and "video", an entry for 17 with
    // any type is chosen before one for any network with "video".
    const ScriptKey keys[] = {{network_id, type},
                              {network_id, ""},
                              {SimulatedAdNetwork::ANY_NETWORK, type},
                              {SimulatedAdNetwork::ANY_NETWORK, ""}};
    for (const auto& k : keys)
        if (auto it = map.find(k); it != map.end() && usable(it->second)) return it;
    return map.end();
}

constexpr auto ANY_ENTRY = [](const auto&) { return true; };
// A queue that has been used up keeps its map entry. Without this test it would hide scripts
// queued under a wider key, and front() would be called on an empty deque.
constexpr auto NOT_EMPTY = [](const auto& queue) { return !queue.empty(); };

AdLoadScript NextLoad(int network_id, const std::string& type) {
    auto& n = N();
    // Queued scripts are tried under all four keys before any default, so one queued for any
    // network beats a default set for this very network. Each load uses up one.
    if (auto it = Lookup(n.queued_loads, network_id, type, NOT_EMPTY); it != n.queued_loads.end()) {
        AdLoadScript s = it->second.front();
        it->second.pop_front();
        return s;
    }
    if (auto it = Lookup(n.default_loads, network_id, type, ANY_ENTRY); it != n.default_loads.end()) return it->second;
    return {};
}

std::optional<AdShowScript> NextShow(int network_id, const std::string& type) {
    auto& n = N();
    if (auto it = Lookup(n.queued_shows, network_id, type, NOT_EMPTY); it != n.queued_shows.end()) {
        AdShowScript s = it->second.front();
        it->second.pop_front();
        return s;
    }
    if (auto it = Lookup(n.default_shows, network_id, type, ANY_ENTRY); it != n.default_shows.end()) return it->second;
    // No script at all: Show then treats the ad as watched when wait mode is off, and otherwise
    // passes the empty script on to the overlay.
    return std::nullopt;
}

void Deliver(int network_id, SimulatedAdEvent event) {
    MainThreadQueue::Post([network_id, event = std::move(event)] {
        auto& n = N();
        // Looked up on delivery, not when posted: an event still waiting when its listener is
        // removed is dropped, and one whose listener was replaced goes to the new one.
        auto it = n.listeners.find(network_id);
        if (it == n.listeners.end() || !it->second) return;
        // A copy: the listener may replace itself while it runs.
        SimulatedAdNetwork::Listener listener = it->second;
        listener(event);
    });
}

void Answer(const PendingAnswer& a) {
    // Marked before the event is posted, so a listener that calls Show on LOADED finds the ad
    // ready.
    if (a.event.kind == SimulatedAdEvent::LOADED) N().ready.insert({a.network_id, a.event.type, a.event.key});
    Deliver(a.network_id, a.event);
}

SimulatedAdEvent Event(SimulatedAdEvent::Kind kind, const std::string& type, const std::string& key, std::string error = "") {
    return {kind, type, key, std::move(error)};
}

}  // namespace

const char* SimulatedAdEventName(SimulatedAdEvent::Kind kind) {
    switch (kind) {
        case SimulatedAdEvent::LOADED: return "loaded";
        case SimulatedAdEvent::LOAD_FAILED: return "load_failed";
        case SimulatedAdEvent::OPENED: return "opened";
        case SimulatedAdEvent::CLICKED: return "clicked";
        case SimulatedAdEvent::REWARDED: return "rewarded";
        case SimulatedAdEvent::CLOSED: return "closed";
        case SimulatedAdEvent::SHOW_FAILED: return "show_failed";
    }
    return "";
}

void SimulatedAdNetwork::SetListener(int network_id, Listener listener) { N().listeners[network_id] = std::move(listener); }
void SimulatedAdNetwork::RemoveListener(int network_id) { N().listeners.erase(network_id); }

bool SimulatedAdNetwork::Init(int network_id, const std::string& app_key) {
    CallRecorder::Record(Kit(network_id), "Init", {app_key});
    // The error's text plays no part: having an entry is enough to make Init return false.
    return !N().init_errors.contains(network_id);
}

void SimulatedAdNetwork::Load(int network_id, const std::string& type, const std::string& key) {
    auto& n = N();
    CallRecorder::Record(Kit(network_id), "Load", {type, key});
    // An ad that is already loaded answers again without using up a queued script.
    if (n.ready.contains({network_id, type, key})) {
        Deliver(network_id, Event(SimulatedAdEvent::LOADED, type, key));
        return;
    }
    AdLoadScript script = NextLoad(network_id, type);
    // Neither an event nor a ready ad follows, so the caller has only its own timeout to go by.
    if (script.outcome == AdLoadOutcome::TIME_OUT) return;
    PendingAnswer answer;
    answer.remaining = script.delay;
    answer.network_id = network_id;
    answer.event = script.outcome == AdLoadOutcome::LOADED ? Event(SimulatedAdEvent::LOADED, type, key)
                                                            : Event(SimulatedAdEvent::LOAD_FAILED, type, key, script.error);
    // With no delay the ad is ready by the time Load returns. With a delay of 2 it waits until the
    // steps given to Update add up to 2.
    if (answer.remaining <= 0.0)
        Answer(answer);
    else
        n.pending.push_back(std::move(answer));
}

bool SimulatedAdNetwork::IsReady(int network_id, const std::string& type, const std::string& key) {
    return N().ready.contains({network_id, type, key});
}

// The result tells whether the request was taken, not whether an ad opened. A scripted failure
// returns true; an ad that isn't ready, or an overlay that is in use, returns false. All three
// also post SHOW_FAILED.
bool SimulatedAdNetwork::Show(int network_id, const std::string& type, const std::string& key, const std::string& title) {
    auto& n = N();
    CallRecorder::Record(Kit(network_id), "Show", {type, key});
    if (!n.ready.contains({network_id, type, key})) {
        Deliver(network_id, Event(SimulatedAdEvent::SHOW_FAILED, type, key, "Ad not ready"));
        return false;
    }
    // Taken after the ready check, so a show refused there leaves the queued scripts alone.
    std::optional<AdShowScript> script = NextShow(network_id, type);
    // The ready mark stays, so the same ad can be shown again without another load.
    if (script && script->outcome == AdShowOutcome::FAILED) {
        Deliver(network_id, Event(SimulatedAdEvent::SHOW_FAILED, type, key, "Show failed"));
        return true;
    }
    // Other types, such as "panel", report OPENED alone: no overlay, no reward and no CLOSED.
    if (!IsFullScreen(type)) {
        n.ready.erase({network_id, type, key});
        Deliver(network_id, Event(SimulatedAdEvent::OPENED, type, key));
        return true;
    }
    if (n.wait_mode) {
        AdOverlaySpec spec;
        spec.network_id = network_id;
        spec.type = type;
        spec.key = key;
        spec.title = title;
        spec.length = AdLength(type);
        spec.script = script;
        bool opened = DesktopAdOverlay::Open(spec, [network_id, type, key](DesktopAdOverlay::Event e) {
            // Indexed by the overlay's event value, so the order must match the values of
            // DesktopAdOverlay::Event: value 2 is delivered as REWARDED.
            static constexpr SimulatedAdEvent::Kind KINDS[] = {SimulatedAdEvent::OPENED, SimulatedAdEvent::CLICKED,
                                                               SimulatedAdEvent::REWARDED, SimulatedAdEvent::CLOSED};
            Deliver(network_id, Event(KINDS[static_cast<int>(e)], type, key));
        });
        if (!opened) {
            Deliver(network_id, Event(SimulatedAdEvent::SHOW_FAILED, type, key, "Another ad is showing"));
            return false;
        }
        // Spent only once the overlay has opened, so an ad refused because another is showing
        // stays loaded.
        n.ready.erase({network_id, type, key});
        return true;
    }
    n.ready.erase({network_id, type, key});
    // FAILED has already returned above. Without a script the outcome is WATCHED, so a "video"
    // posts OPENED, REWARDED, CLOSED.
    AdShowOutcome outcome = script ? script->outcome : AdShowOutcome::WATCHED;
    // Only "video" gives a reward, not "interstitial_video". A clicked "video" posts OPENED,
    // CLICKED, REWARDED, CLOSED.
    const bool rewarded = type == "video";
    CallRecorder::Record(Kit(network_id), "Played", {type, key, AdShowOutcomeName(outcome)});
    Deliver(network_id, Event(SimulatedAdEvent::OPENED, type, key));
    if (outcome == AdShowOutcome::CLICKED) Deliver(network_id, Event(SimulatedAdEvent::CLICKED, type, key));
    if (rewarded && (outcome == AdShowOutcome::WATCHED || outcome == AdShowOutcome::CLICKED))
        Deliver(network_id, Event(SimulatedAdEvent::REWARDED, type, key));
    Deliver(network_id, Event(SimulatedAdEvent::CLOSED, type, key));
    return true;
}

void SimulatedAdNetwork::SetInitError(int network_id, const std::string& error) { N().init_errors[network_id] = error; }

void SimulatedAdNetwork::QueueLoad(int network_id, const std::string& type, AdLoadScript script) {
    N().queued_loads[{network_id, type}].push_back(std::move(script));
}

void SimulatedAdNetwork::QueueShow(int network_id, const std::string& type, AdShowScript script) {
    N().queued_shows[{network_id, type}].push_back(script);
}

void SimulatedAdNetwork::SetDefaultLoad(int network_id, const std::string& type, AdLoadScript script) {
    N().default_loads[{network_id, type}] = std::move(script);
}

void SimulatedAdNetwork::SetDefaultShow(int network_id, const std::string& type, std::optional<AdShowScript> script) {
    N().default_shows[{network_id, type}] = script;
}

std::optional<AdShowScript> SimulatedAdNetwork::TakeShowScript(int network_id, const std::string& type) {
    // Takes a queued script out of its queue just as Show does, so a second call may give a
    // different one.
    return NextShow(network_id, type);
}

// Negative lengths are stored as 0, and a stored 0 still takes the place of the built-in length.
void SimulatedAdNetwork::SetAdLength(const std::string& type, double seconds) { N().lengths[type] = std::max(seconds, 0.0); }

double SimulatedAdNetwork::AdLength(const std::string& type) {
    auto& n = N();
    if (auto it = n.lengths.find(type); it != n.lengths.end()) return it->second;
    if (type == "video") return 15.0;
    if (type == "interstitial_video") return 10.0;
    return 5.0;
}

void SimulatedAdNetwork::SetWaitMode(bool wait) { N().wait_mode = wait; }
bool SimulatedAdNetwork::WaitMode() { return N().wait_mode; }

void SimulatedAdNetwork::Update(double dt) {
    auto& n = N();
    if (!n.pending.empty()) {
        // Answers that fall due in the same step go out in the order of their loads: delays of 0.3
        // and 0.1 are both due after a step of 0.5, and the 0.3 one is answered first.
        std::vector<PendingAnswer> due;
        for (auto& p : n.pending) {
            p.remaining -= dt;
            if (p.remaining <= 0.0) due.push_back(p);
        }
        // The same test on the values already reduced, so exactly the answers copied to due are
        // removed.
        std::erase_if(n.pending, [](const PendingAnswer& p) { return p.remaining <= 0.0; });
        for (const auto& a : due) Answer(a);
    }
    // Outside the condition, as an open ad must move on even when no load is waiting.
    DesktopAdOverlay::Step(dt);
}

void SimulatedAdNetwork::Reset() {
    DesktopAdOverlay::Reset();
    // Assigns into the object N() allocated, so references to it stay valid. Listeners go too and
    // must be set again; events already posted stay in MainThreadQueue and find no listener until
    // then.
    N() = NetworkState{};
}

}  // namespace platform
