// Web analytics hits (screen views and events) sent one HTTPS GET each to
// the collection endpoint, all data in the query. Only a sampled share of
// installs sends; hits made before the configuration arrives are held and
// sent with their queue time once it says where. Every hit carries the
// install's A/B test assignment. Static, main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Pebblin {

struct URLStackItem {
    std::string url;
    // Milliseconds since it was queued.
    double time = 0.0;
};

class GoogleAnalytics {
public:
    static constexpr int32_t STATE_DISABLED = 0;
    static constexpr int32_t STATE_INITIALIZING = 1;
    static constexpr int32_t STATE_ENABLED = 2;
    static constexpr int32_t STATE_SKIPPED = 3;

    static constexpr const char* GA_TRACK_AMOUNT = "google_analytics_track_amount";
    static constexpr const char* GA_TRACK_ENABLED = "google_analytics_tracking_enabled";
    // The smallest 32-bit integer: an event without a value.
    static constexpr int32_t NO_VALUE = std::numeric_limits<int32_t>::min();
    // Build settings: the collection endpoint's address, and the engine
    // flavour named in the publisher-wide session event.
    static constexpr const char* SETTING_COLLECT_URL = "ga_collect_url";
    static constexpr const char* SETTING_ENGINE_FLAVOUR = "ga_engine_flavour";
    // Held hits beyond this many are dropped, oldest first, so a launch whose
    // configuration never arrives cannot grow the queue without end.
    static constexpr size_t MAX_QUEUED_HITS = 500;

    static inline int32_t state = STATE_DISABLED;
    static inline std::string ga_id = "*ga_id*";
    static inline std::vector<URLStackItem> url_stack;
    static inline double device_track_amount = 0.0;
    static inline double time_from_last_call = 0.0;

    static void Init();
    // The per-frame step, with the frame's delta time.
    static void Update(double delta_time);
    static void TrackPageview(const std::string& page);
    static void TrackEvent(const std::string& category, const std::optional<std::string>& action,
                           const std::optional<std::string>& label, int32_t value);
    static void SendData(const std::string& type, const std::string& params);
    static void CallURL(std::string url);
    static void TrackGlobalSession();
    static std::string GenerateUserAgent();

    // "<collection endpoint>?v=1&ds=app&tid=".
    static std::string URLBase();
    // Back to the state before Init (tests; a new launch).
    static void Reset();
};

}  // namespace Pebblin
