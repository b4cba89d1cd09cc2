// Stand-in for the ad networks' native kits on a machine that has none. Each
// network (by its id) answers loads and shows as scripted per ad type, sends
// its events to one listener through the main-thread queue, and records
// every call it receives. Full-screen shows come up as the desktop ad
// overlay, or, in the no-wait mode for tests, end at once with the scripted
// outcome.
//
// Scripts: outcomes queued per network and ad type are used one per load or
// show; when none is queued, the default set for the network and type (or
// for the type on any network, or for the network, or the global one) is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/native/SimulatedAdScript.h"

namespace platform {

struct SimulatedAdEvent {
    enum Kind { LOADED, LOAD_FAILED, OPENED, CLICKED, REWARDED, CLOSED, SHOW_FAILED };
    Kind kind = LOADED;
    std::string type;
    std::string key;
    std::string error;
};

const char* SimulatedAdEventName(SimulatedAdEvent::Kind kind);

class SimulatedAdNetwork {
public:
    static constexpr int ANY_NETWORK = -1;
    using Listener = std::function<void(const SimulatedAdEvent&)>;

    // The network's events go to this listener (one per network; a later
    // one replaces it). An event is handed to whichever listener the network
    // has when it is delivered, so one removed meanwhile gets nothing.
    static void SetListener(int network_id, Listener listener);
    static void RemoveListener(int network_id);

    // Kit calls.
    static bool Init(int network_id, const std::string& app_key);
    static void Load(int network_id, const std::string& type, const std::string& key);
    static bool IsReady(int network_id, const std::string& type, const std::string& key);
    // True when the show began; false (with a SHOW_FAILED event) when nothing
    // of that type and key is ready. `title` is shown on the overlay.
    static bool Show(int network_id, const std::string& type, const std::string& key, const std::string& title = "");

    // Scripting. An empty type means any type.
    static void SetInitError(int network_id, const std::string& error);
    static void QueueLoad(int network_id, const std::string& type, AdLoadScript script);
    static void QueueShow(int network_id, const std::string& type, AdShowScript script);
    static void SetDefaultLoad(int network_id, const std::string& type, AdLoadScript script);
    // None: the person at the screen decides (with the overlay); in the
    // no-wait mode none means WATCHED.
    static void SetDefaultShow(int network_id, const std::string& type, std::optional<AdShowScript> script);
    // The scripted user of the next show (queued, else the default), for a
    // library of our own that shows its ads itself.
    static std::optional<AdShowScript> TakeShowScript(int network_id, const std::string& type);
    // Seconds a full-screen ad of this type plays (video 15, interstitial video 10, interstitial 5).
    static void SetAdLength(const std::string& type, double seconds);
    static double AdLength(const std::string& type);
    // True (the default): full-screen ads use the overlay. False: no wait.
    static void SetWaitMode(bool wait);
    static bool WaitMode();

    // Counts down delayed answers and steps the overlay: real frame seconds.
    static void Update(double dt);
    // Forgets scripts, listeners, ready ads and pending answers; closes the overlay.
    static void Reset();
};

}  // namespace platform
