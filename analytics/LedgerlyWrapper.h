// Reports service events (configuration loaded, ads shown, ad failures) to
// the event-logging service as HTTPS GET requests whose query carries the
// event. A sampled share of installs reports, at most a few events per
// launch; requests are sent and forgotten. Static, main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace Pebblin {

class LedgerlyWrapper {
public:
    static constexpr const char* LOG_CATEGORY_NONE = "none";
    static constexpr const char* LOG_CATEGORY_APP_CONFIG = "app_config";
    static constexpr const char* LOG_CATEGORY_ADS = "ads";

    static constexpr const char* LOG_OBJECT_NONE = "none";
    static constexpr const char* LOG_OBJECT_APP_CONFIG = "app_config";

    static constexpr const char* LOG_TYPE_NONE = "none";
    static constexpr const char* LOG_TYPE_ADS_FAILED_INIT = "ads_failed_init";
    static constexpr const char* LOG_TYPE_ADS_FAILED_LOAD = "ads_failed_load";
    static constexpr const char* LOG_TYPE_ADS_FAILED_SHOW = "ads_failed_show";
    static constexpr const char* LOG_TYPE_ADS_REMOVED_SHOW_LOCK = "ads_removed_show_lock";
    static constexpr const char* LOG_TYPE_CONFIG_LOADED = "config_loaded";
    static constexpr const char* LOG_TYPE_AD_SHOWN = "ads_shown";
    static constexpr const char* LOG_TYPE_AD_QUIT = "ads_exit_while_playing";
    static constexpr const char* LOG_TYPE_AD_LOADED = "ads_loaded";

    // Saved-data key of this install's sampling draw.
    static constexpr const char* LEDGERLY_TRACK_AMOUNT = "ledgerly_track_amount";

    static inline std::string logging_url;
    static inline bool enabled = false;
    static inline int32_t max_events_per_session = 3;
    static inline int32_t events_logged = 0;
    static inline bool initialized = false;

    // Each time a configuration document is installed.
    static void Init();
    // Drops "ads_loaded" events; sends the rest.
    static void Log(const std::string& category, const std::string& object, const std::string& type,
                    const std::string& message, double value);
    static void LogError(const std::string& category, const std::string& object, const std::string& type,
                         const std::string& message);
    static void LogEvent(const std::string& category, const std::string& object, const std::string& type,
                         const std::string& message, double value);
    static std::string GetAdNetworkObjectByServiceID(int32_t ad_network_id);

    // The request's address (without the sending conditions).
    static std::string BuildAddress(const std::string& category, const std::string& object, const std::string& type,
                                    const std::string& message, double value);
    // A new launch (tests).
    static void Reset();
};

}  // namespace Pebblin
