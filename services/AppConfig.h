// The app's configuration document. A good copy cached on the device is
// used at once, and the configuration service (primary address, then
// secondary) is asked behind it for a fresh one, which replaces the cache
// for the next launch. Without a cached copy the service is asked first,
// within a connect and a total time limit, then the copy shipped with the
// app is used. Every failure says its reason in the log once. Readers wait
// for `state` == STATE_LOADED; until then the records hold their defaults.
// Static, main thread only.
//
// Settings: "app_config_connect_timeout_ms" (default 5000) and
// "app_config_timeout_ms" (all of the service's tries together, default
// 10000).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "services/AppConfigAdNetwork.h"
#include "services/AppConfigInfo.h"
#include "services/AppConfigLocation.h"
#include "services/AppConfigSettings.h"

namespace Pebblin {

class AppConfig {
public:
    static constexpr int32_t version = 1;
    static constexpr const char* PACKAGE_VERSION = "2021-02-25";
    static constexpr const char* BUNDLE_ID_POSTFIX_FREE = ".free";
    static constexpr const char* BUNDLE_ID_POSTFIX_FULL = ".full";
    static constexpr const char* PLATFORM_NAME_ANDROID = "android";
    static constexpr const char* PLATFORM_NAME_IOS = "ios";
    static constexpr const char* PLATFORM_NAME_AMAZON = "amazon";
    static constexpr const char* CONFIG_FILE_NAME_JSON = "app_config.json";
    static constexpr const char* CONFIG_FILE_NAME_XML = "app_config.xml";
    static constexpr const char* CONFIG_FILE_NAME_ANDROID = "app_config.android";
    static constexpr double CONFIG_LOAD_TIMEOUT = 30.0;
    static constexpr int32_t MAX_APP_CONFIG_LOAD_FAILS = 10;
    static constexpr double RETRY_TIMEOUT = 30.0;

    static constexpr int32_t STATE_LOADING = 0;
    static constexpr int32_t STATE_LOADED = 1;
    static constexpr int32_t STATE_FAILED = 2;
    static constexpr int32_t STATE_DISABLED = 3;

    static constexpr int32_t ACCOUNT_PEBBLIN = 0;
    static constexpr int32_t ACCOUNT_WRENFIELDKIDS = 1;
    static constexpr int32_t ACCOUNT_LARKSPUR = 2;
    static constexpr int32_t ACCOUNT_FERNBROOK = 3;
    static constexpr const char* BUNDLE_ID_PEBBLIN = "com.pebblin.app";
    static constexpr const char* BUNDLE_ID_WRENFIELDKIDS = "com.wrenfieldkids";
    static constexpr const char* BUNDLE_ID_LARKSPUR = "com.larkspur";
    static constexpr const char* BUNDLE_ID_FERNBROOK = "games.fernbrook";

    // Build settings: the two base addresses of the configuration service
    // (https, ending in "/"), and the build's production app id.
    static constexpr const char* SETTING_PRIMARY_URL = "app_config_primary_url";
    static constexpr const char* SETTING_SECONDARY_URL = "app_config_secondary_url";
    static constexpr const char* SETTING_PRODUCTION_APP_ID = "production_app_id";
    static constexpr const char* SETTING_CONNECT_TIMEOUT_MS = "app_config_connect_timeout_ms";
    static constexpr const char* SETTING_TIMEOUT_MS = "app_config_timeout_ms";
    static constexpr long DEFAULT_CONNECT_TIMEOUT_MS = 5000;
    static constexpr long DEFAULT_TIMEOUT_MS = 10000;

    // The loaded document.
    static inline AppConfigInfo info;
    static inline std::vector<AppConfigLocation> ads;
    static inline AppConfigSettings settings;
    static inline std::vector<AppConfigAdNetwork> ad_networks;

    static inline std::string platform_name = PLATFORM_NAME_ANDROID;
    static inline std::string production_app_id = "0";
    static inline std::string bundle_id_postfix = BUNDLE_ID_POSTFIX_FREE;
    static inline int32_t account = ACCOUNT_PEBBLIN;
    static inline bool using_embeded_config = false;
    static inline bool initializing_app_config_data = false;
    static inline int32_t state = STATE_LOADING;
    static inline double load_time = 0.0;
    static inline std::shared_ptr<platform::HttpRequest> config_loader;
    static inline std::vector<std::string> config_urls;
    static inline int32_t url_index = 0;
    static inline double retry_timeout = 0.0;
    static inline int32_t app_config_fail_counter = 0;
    // Where the installed document came from: the first host label of the
    // address, "cached" or "embedded"; empty until one is installed.
    static inline std::string loaded_source;
    // The cached copy is in use; the download only refreshes the cache.
    static inline bool refreshing = false;
    // Wall-clock seconds (steady) when the service was first asked this launch.
    static inline double network_started = 0.0;
    // The cached copy failed this launch: the fallback does not try it again.
    static inline bool cache_unusable = false;

    // Who follows the configuration (the analytics clients): told when a
    // document is installed, when the one in use was loaded (with its
    // source) and when the configuration is reset. One listener per name;
    // listening again replaces it. A reset keeps the listeners.
    struct Listener {
        std::string name;
        std::function<void()> installed;
        std::function<void(const std::string& source)> loaded;
        std::function<void()> reset;
    };
    static inline std::vector<Listener> listeners;
    static void Listen(Listener listener);

    static void Init();
    static void LoadConfig();
    // The per-frame step, with the frame's delta time.
    static void Update(double delta_time);
    // Parses and installs a document; on failure moves the chain on.
    static bool InitData(const std::string& text);
    static void FailedToLoad();
    // The cached copy, else the shipped one; false when neither installs.
    static bool UseStoredCopy();
    // A step of the download that refreshes the cache behind the copy in use.
    static void RefreshStep(double delta_time);
    // Caches a document that parsed: the JSON text enciphered, and the XML
    // side file for the native side. Both are replaced atomically.
    static void WriteConfigToFile(const std::string& text);
    static std::string GenerateAppConfigXML(const std::string& json);
    static std::string GetURLSubdomain(const std::string& url);
    static void LogConfigInitData(const std::string& source);

    // Readers. None while nothing is loaded or nothing matches.
    static bool IsLoaded() { return state == STATE_LOADED; }
    static const AppConfigLocation* FindLocation(std::string_view keyword);
    static const AppConfigAdNetwork* FindAdNetwork(int32_t ad_network_id);

    // The cached copy at rest, and back.
    static std::string SealCache(const std::string& text);
    static std::optional<std::string> OpenCache(const std::string& stored);
    static std::string CachePath();
    static std::string XmlPath();

    // Back to the state before Init (tests; a new launch).
    static void Reset();

private:
    // Parses and installs without touching the chain; false with the reason.
    static bool Install(const std::string& text, std::string* error);
};

}  // namespace Pebblin
