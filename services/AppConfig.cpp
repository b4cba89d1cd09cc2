/*
 * Obtains the game's configuration from the service, a sealed cached copy or the copy shipped with
 * the app, and answers look-ups from it. Init builds the addresses and tries the cache; Update
 * then polls the request that LoadConfig started. A first load goes through InitData and Install,
 * and failures lead FailedToLoad to the next address, then the stored copies, then a timed retry.
 * With a cached copy installed, RefreshStep only rewrites the cache for the next launch. Listeners
 * hear of an install first and of its source after.
 */
#include "services/AppConfig.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <regex>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Files.h"
#include "services/AES.h"
#include "services/AppConfigData.h"
#include "services/SystemUtils.h"

namespace Pebblin {

namespace {

// The cached copy at rest: this prefix, a fresh initial vector, ":", then the
// document enciphered with the build's cipher material (AES of the utilities).
constexpr std::string_view SEALED_PREFIX = "sealed-v1:";

const char* TrueFalse(bool flag) { return flag ? "True" : "False"; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string WithTrailingSlash(std::string base) {
    if (!base.empty() && base.back() != '/') base.push_back('/');
    return base;
}

std::string RandomInitialVector() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // sizeof counts the closing zero: 62 characters make 63, and 61 is the last index, both ends
    // of the range being included.
    std::uniform_int_distribution<int> pick(0, sizeof(alphabet) - 2);
    std::string iv;
    // Sixteen one-byte characters are the length AES asks for, and none is a colon, which
    // OpenCache relies on to find the end.
    for (int i = 0; i < 16; ++i) iv.push_back(alphabet[pick(device)]);
    return iv;
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out.push_back(c); break;
        }
    }
    return out;
}

// Seconds of the steady clock, good only for differences: setting the device's clock does not
// disturb the time limit in LoadConfig.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The address without its query, for the log.
std::string Host(const std::string& url) { return url.substr(0, url.find('?')); }

void TraceState(const char* what, const std::string& source) {
    if (!platform::Trace::Enabled()) return;
    nlohmann::json event = {{"event", "app_config"}, {"state", what}};
    if (!source.empty()) event["source"] = source;
    platform::Trace::Write(event);
}

}  // namespace

std::string AppConfig::CachePath() { return platform::DataDirectory::File(CONFIG_FILE_NAME_JSON); }

std::string AppConfig::XmlPath() { return platform::DataDirectory::File(CONFIG_FILE_NAME_XML); }

void AppConfig::Init() {
    platform_name = platform::Device::Platform() == PLATFORM_NAME_IOS ? PLATFORM_NAME_IOS : PLATFORM_NAME_ANDROID;
    const std::string bundle_id = SystemUtils::GetBundleID();
    if (StartsWith(bundle_id, BUNDLE_ID_PEBBLIN)) account = ACCOUNT_PEBBLIN;
    else if (StartsWith(bundle_id, BUNDLE_ID_WRENFIELDKIDS)) account = ACCOUNT_WRENFIELDKIDS;
    else if (StartsWith(bundle_id, BUNDLE_ID_LARKSPUR)) account = ACCOUNT_LARKSPUR;
    else if (StartsWith(bundle_id, BUNDLE_ID_FERNBROOK)) account = ACCOUNT_FERNBROOK;
    else account = ACCOUNT_PEBBLIN;
    if (size_t dot = bundle_id.rfind('.'); dot != std::string::npos) {
        // Keeps the dot: an id ending in .free gives .free. An id without a dot leaves the earlier
        // value.
        bundle_id_postfix = bundle_id.substr(dot);
        platform::Log::Info("Bundle ID postfix: " + bundle_id_postfix);
    }
    // Here "0" means no id, for a missing setting and an empty one alike, and the query then
    // leaves the parameter out.
    production_app_id = platform::Settings::GetString(SETTING_PRODUCTION_APP_ID, "0");
    if (production_app_id.empty()) production_app_id = "0";

    std::string query = "?lang=" + platform::Http::EscapeQueryValue(SystemUtils::GetSystemLanguageISOCode());
    if (production_app_id != "0") query += "&production_app_id=" + platform::Http::EscapeQueryValue(production_app_id);
    const std::string path = bundle_id + "." + platform_name + ".json" + query;
    config_urls.clear();
    // The order here is the order of trying, through url_index. Unset addresses are skipped, so
    // config_urls ends up with none, one or two.
    for (const char* setting : {SETTING_PRIMARY_URL, SETTING_SECONDARY_URL}) {
        const std::string base = platform::Settings::GetString(setting);
        if (!base.empty()) config_urls.push_back(WithTrailingSlash(base) + path);
    }
    url_index = 0;
    refreshing = false;
    cache_unusable = false;
    network_started = WallSeconds();
    if (config_urls.empty()) {
        platform::Log::Info("AppConfig: no configuration address is set; using the cached or the shipped copy");
        // While this is set InitData refuses calls, so a listener that Install notifies cannot
        // start a second install inside the first.
        initializing_app_config_data = true;
        if (!UseStoredCopy()) {
            state = STATE_FAILED;
            retry_timeout = RETRY_TIMEOUT;
        }
        initializing_app_config_data = false;
        return;
    }
    // A good cached copy serves at once; the service refreshes it behind.
    if (platform::Files::Exists(CachePath())) {
        std::optional<std::string> stored = platform::Files::ReadText(CachePath());
        std::optional<std::string> text = stored ? OpenCache(*stored) : std::nullopt;
        std::string error;
        initializing_app_config_data = true;
        const bool installed = text && Install(*text, &error);
        initializing_app_config_data = false;
        if (installed) {
            platform::Log::Info("Config loaded from: cached");
            LogConfigInitData("cached");
            // Install has set the state to loaded; with refreshing on, LoadConfig leaves it so and
            // Update takes the RefreshStep path.
            refreshing = true;
        } else {
            platform::Log::Warning("AppConfig: the cached copy cannot be used (" +
                                   (text ? error : std::string("unreadable or sealed with other cipher material")) +
                                   "); asking the service");
            cache_unusable = true;
        }
    }
    LoadConfig();
}

void AppConfig::LoadConfig() {
    if (config_urls.empty()) return;
    // A refresh must not leave the loaded state, or FindLocation and FindAdNetwork would answer
    // null while it runs.
    if (!refreshing) state = STATE_LOADING;
    load_time = 0.0;
    app_config_fail_counter = 0;
    const std::string& address = config_urls[url_index];
    platform::Log::Info(std::string(refreshing ? "Refreshing config: " : "Loading config: ") + address);
    // All tries of a launch share one total limit: a server that holds the
    // connection cannot keep the game on no configuration for long.
    platform::Http::Limits limits = platform::Http::CurrentLimits();
    const long total = platform::Settings::GetInteger(SETTING_TIMEOUT_MS, DEFAULT_TIMEOUT_MS, 1, platform::Http::MAX_TIMEOUT_MS);
    const long spent = static_cast<long>((WallSeconds() - network_started) * 1000.0);
    // With a total of 10000 ms and 2500 ms spent, 7500 remain; once the total is used up the limit
    // stays at 1 ms rather than reaching zero or below.
    limits.timeout_ms = std::max(1L, total - spent);
    limits.connect_timeout_ms = std::min(
        limits.timeout_ms,
        platform::Settings::GetInteger(SETTING_CONNECT_TIMEOUT_MS, DEFAULT_CONNECT_TIMEOUT_MS, 1, platform::Http::MAX_TIMEOUT_MS));
    config_loader = platform::Http::Get(address, limits);
}

// One poll of the background request. Success and still waiting return early; each failure sets
// why and falls to the shared end, which tries the next address. The installed values are not
// touched on any path.
void AppConfig::RefreshStep(double delta_time) {
    load_time += delta_time;
    // This second reference keeps the request readable after config_loader is reset below.
    std::shared_ptr<platform::HttpRequest> request = config_loader;
    std::string why;
    if (request->done) {
        config_loader.reset();
        const bool ok_status = request->status >= 200 && request->status < 300;
        if (request->error != platform::HttpError::None || !ok_status) {
            why = request->error_message.empty() ? "HTTP status " + std::to_string(request->status) : request->error_message;
        } else {
            std::string error;
            std::optional<AppConfigData> data;
            if (request->text.empty() || request->text.front() != '{') error = request->text.empty() ? "the text is empty" : "the text does not start with {";
            else data = AppConfigData::Parse(request->text, &error);
            if (data) {
                // The parsed data served only as a check; the raw text is what gets cached, so
                // values do not change in the middle of a session.
                WriteConfigToFile(request->text);
                platform::Log::Info("Config refreshed from: " + request->url + "; the new copy is used from the next launch");
                refreshing = false;
                return;
            }
            why = "not a configuration document: " + error;
        }
    } else if (load_time >= CONFIG_LOAD_TIMEOUT) {
        config_loader.reset();
        why = "timed out";
    } else {
        return;
    }
    platform::Log::Warning("AppConfig: refresh from " + Host(request->url) + " failed: " + why + "; the cached copy stays");
    // LoadConfig finds refreshing still set and asks the next address without changing the state.
    // After the last one the refresh ends, and with the state loaded Update starts no other.
    if (++url_index < static_cast<int32_t>(config_urls.size())) {
        LoadConfig();
        return;
    }
    refreshing = false;
}

// Takes the time since the last call. The state picks the work: a failed load counts down to a
// retry from the first address, a refresh polls in RefreshStep, a load polls below, and otherwise
// nothing happens.
void AppConfig::Update(double delta_time) {
    if (state == STATE_FAILED) {
        retry_timeout -= delta_time;
        if (retry_timeout <= 0.0) {
            url_index = 0;
            LoadConfig();
        }
        return;
    }
    if (refreshing) {
        if (config_loader) RefreshStep(delta_time);
        return;
    }
    if (state != STATE_LOADING || !config_loader) return;
    load_time += delta_time;
    std::shared_ptr<platform::HttpRequest> request = config_loader;
    if (request->done) {
        config_loader.reset();
        const bool ok_status = request->status >= 200 && request->status < 300;
        if (request->error != platform::HttpError::None || !ok_status) {
            platform::Log::Warning("AppConfig: download from " + Host(request->url) + " failed: " +
                                   (request->error_message.empty() ? "HTTP status " + std::to_string(request->status)
                                                                   : request->error_message));
            FailedToLoad();
            return;
        }
        const std::string address = request->url;
        // Only logs: InitData refuses the same text and calls FailedToLoad itself, so calling it
        // here too would skip an address.
        if (request->text.empty() || request->text.front() != '{') {
            platform::Log::Warning("AppConfig: the answer from " + Host(address) + " is not a configuration document: " +
                                   (request->text.empty() ? "the text is empty" : "the text does not start with {"));
        }
        if (InitData(request->text)) {
            // Cached only after it has installed, so a refused answer does not replace an earlier
            // copy.
            WriteConfigToFile(request->text);
            platform::Log::Info("Config loaded from: " + address);
            LogConfigInitData(GetURLSubdomain(address));
        }
        return;
    }
    if (load_time >= CONFIG_LOAD_TIMEOUT) {
        config_loader.reset();
        platform::Log::Warning("AppConfig: download from " + Host(request->url) + " timed out");
        FailedToLoad();
    }
}

// Makes text the current configuration if it parses. The error pointer must not be null, since a
// refusal writes its reason there; choosing the next source is left to the callers.
bool AppConfig::Install(const std::string& text, std::string* error) {
    if (text.empty() || text.front() != '{') {
        *error = text.empty() ? "the text is empty" : "the text does not start with {";
        return false;
    }
    std::optional<AppConfigData> data = AppConfigData::Parse(text, error);
    if (!data) {
        platform::Log::Error("AppConfig: Failed to initialize AppConfig with error: " + *error);
        return false;
    }
    // Parsing is complete by now, so a bad document has left the former values whole.
    info = std::move(data->info);
    ads = std::move(data->ads);
    settings = std::move(data->settings);
    ad_networks = std::move(data->ad_networks);
    production_app_id = info.production_app_id;
    // Listeners run with the new values in place but before the state becomes loaded, so on a
    // first install FindLocation still answers null to them.
    for (const Listener& l : listeners)
        if (l.installed) l.installed();
    platform::Log::Info("Config loaded: " + info.bundle_id);
    platform::Log::Info(std::string("App config rewarded_ads_enabled: ") + TrueFalse(settings.rewarded_ads_enabled));
    platform::Log::Info(std::string("App config interstitial_ads_enabled: ") +
                        TrueFalse(settings.interstitial_ads_enabled));
    state = STATE_LOADED;
    return true;
}

// Adds to Install the guard against re-entry and the fall to the next source. False means this
// text was not installed, though FailedToLoad may have installed a stored copy by the time it
// returns.
bool AppConfig::InitData(const std::string& text) {
    if (initializing_app_config_data) return false;
    initializing_app_config_data = true;
    std::string error;
    const bool installed = Install(text, &error);
    initializing_app_config_data = false;
    if (!installed) FailedToLoad();
    return installed;
}

// Each source is tried once per chain: the cache and the shipped copy are
// read here directly rather than through InitData, whose failure would
// re-enter this chain.
void AppConfig::FailedToLoad() {
    if (app_config_fail_counter > MAX_APP_CONFIG_LOAD_FAILS - 1) {
        state = STATE_FAILED;
        url_index = 0;
        retry_timeout = RETRY_TIMEOUT;
        return;
    }
    ++app_config_fail_counter;
    platform::Log::Info("Config failed to load");
    ++url_index;
    // With two addresses, a failure at index 0 moves to 1 and loads it; a failure at 1 moves to 2,
    // past the end, and the stored copies are next.
    if (url_index < static_cast<int32_t>(config_urls.size())) {
        LoadConfig();
        return;
    }
    initializing_app_config_data = true;
    // A stored copy that installs ends the chain in the loaded state, and Update then sends no
    // further request.
    if (UseStoredCopy()) {
        initializing_app_config_data = false;
        return;
    }
    initializing_app_config_data = false;
    state = STATE_FAILED;
    url_index = 0;
    retry_timeout = RETRY_TIMEOUT;
    TraceState("failed", "");
}

// Tries the cached copy, then the shipped one, and returns whether either installed. The shipped
// copy is not written to the cache.
bool AppConfig::UseStoredCopy() {
    std::string error;
    if (!cache_unusable && platform::Files::Exists(CachePath())) {
        std::optional<std::string> stored = platform::Files::ReadText(CachePath());
        std::optional<std::string> text = stored ? OpenCache(*stored) : std::nullopt;
        if (text && Install(*text, &error)) {
            platform::Log::Info("Config loaded from: cached");
            LogConfigInitData("cached");
            return true;
        }
        if (!text) platform::Log::Warning("AppConfig: the cached copy is unreadable or sealed with other cipher material");
        cache_unusable = true;
        ++app_config_fail_counter;
    }
    std::optional<std::string> shipped = platform::Resources::LoadText(CONFIG_FILE_NAME_ANDROID);
    if (shipped && Install(*shipped, &error)) {
        platform::Log::Info("Config loaded from: embedded");
        // Must follow Install, which replaces info as a whole, and precede the loaded callbacks,
        // which can then read it.
        info.country = "XX";
        LogConfigInitData("embedded");
        using_embeded_config = true;
        return true;
    }
    platform::Log::Warning(shipped ? "AppConfig: the shipped copy does not install" : "AppConfig: no shipped copy");
    return false;
}

// The two files are written independently: a failure is logged, the other is still tried, and the
// running configuration is unaffected.
void AppConfig::WriteConfigToFile(const std::string& text) {
    if (text.empty() || text.front() != '{') return;
    const std::string sealed = SealCache(text);
    if (sealed.empty()) {
        platform::Log::Warning("AppConfig: the configuration is not cached: no cipher material");
    } else if (!platform::Files::AtomicReplace(CachePath(), sealed, "")) {
        platform::Log::Warning("AppConfig: cannot write " + CachePath());
    }
    if (!platform::Files::AtomicReplace(XmlPath(), GenerateAppConfigXML(text), "")) {
        platform::Log::Warning("AppConfig: cannot write " + XmlPath());
    }
}

std::string AppConfig::GenerateAppConfigXML(const std::string& json) {
    std::string error;
    std::optional<AppConfigData> data = AppConfigData::Parse(json, &error);
    if (!data) {
        platform::Log::Error("AppConfig: Failed to generate AppConfig with error: " + error);
        return "";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>" +
           EscapeXml(data->info.production_app_id) + "</production_app_id></settings></data>";
}

std::string AppConfig::GetURLSubdomain(const std::string& url) {
    // Takes the first host label if it is lower-case letters and digits up to a dot or slash: a
    // host starting with "cfg2." gives cfg2, while one starting with "my-cfg." does not match.
    static const std::regex label("//([a-z0-9]+)[./]");
    std::smatch match;
    if (std::regex_search(url, match, label)) return match[1].str();
    return "undefined";
}

void AppConfig::LogConfigInitData(const std::string& source) {
    loaded_source = source;
    for (const Listener& l : listeners)
        if (l.loaded) l.loaded(source);
    TraceState("loaded", source);
}

// The pointer leads into ads and goes stale at the next Install or Reset, so look it up anew
// instead of keeping it. Where a keyword occurs twice the first entry wins. FindAdNetwork works
// the same way on ad_networks.
const AppConfigLocation* AppConfig::FindLocation(std::string_view keyword) {
    if (state != STATE_LOADED) return nullptr;
    for (const AppConfigLocation& location : ads) {
        if (location.keyword == keyword) return &location;
    }
    return nullptr;
}

const AppConfigAdNetwork* AppConfig::FindAdNetwork(int32_t ad_network_id) {
    if (state != STATE_LOADED) return nullptr;
    for (const AppConfigAdNetwork& network : ad_networks) {
        if (network.ad_network_id == ad_network_id) return &network;
    }
    return nullptr;
}

std::string AppConfig::SealCache(const std::string& text) {
    const std::string iv = RandomInitialVector();
    try {
        // The vector travels in front because deciphering needs the same one. A 20-byte document
        // pads to 32 bytes and 44 Base64 characters, after 10 of prefix, 16 of vector and a colon:
        // 71 in all.
        return std::string(SEALED_PREFIX) + iv + ":" + Cryptography::AES::Encrypt(text, "", "", iv);
    } catch (const Cryptography::CipherError&) {
        return "";
    }
}

std::optional<std::string> AppConfig::OpenCache(const std::string& stored) {
    if (!StartsWith(stored, SEALED_PREFIX)) {
        // A plain copy left by an older version.
        if (!stored.empty() && stored.front() == '{') return stored;
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(stored).substr(SEALED_PREFIX.size());
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    try {
        // Damaged Base64, a vector part of, say, 5 characters and bad padding all arrive as
        // CipherError and end as no copy rather than as an exception in Init.
        return Cryptography::AES::Decrypt(std::string(rest.substr(colon + 1)), "", "", std::string(rest.substr(0, colon)));
    } catch (const Cryptography::CipherError&) {
        platform::Log::Warning("AppConfig: the cached configuration cannot be read");
        return std::nullopt;
    }
}

// Puts the fields back but keeps the listeners registered. The state becomes loading with no
// request, so Update idles until Init runs; the reset callbacks come last and see the cleared
// values.
void AppConfig::Reset() {
    info = {};
    ads.clear();
    settings = {};
    ad_networks.clear();
    platform_name = PLATFORM_NAME_ANDROID;
    production_app_id = "0";
    bundle_id_postfix = BUNDLE_ID_POSTFIX_FREE;
    account = ACCOUNT_PEBBLIN;
    using_embeded_config = false;
    initializing_app_config_data = false;
    state = STATE_LOADING;
    load_time = 0.0;
    config_loader.reset();
    config_urls.clear();
    url_index = 0;
    retry_timeout = 0.0;
    app_config_fail_counter = 0;
    loaded_source.clear();
    refreshing = false;
    cache_unusable = false;
    network_started = 0.0;
    // The event-tracking client and the attribution kit are started by an
    // installed document.
    for (const Listener& l : listeners)
        if (l.reset) l.reset();
}

void AppConfig::Listen(Listener listener) {
    // Registering a name again replaces its callbacks in place, which keeps the order and avoids
    // calling them twice. A late listener is not told of a document already loaded.
    auto same = std::find_if(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.name == listener.name; });
    if (same != listeners.end())
        *same = std::move(listener);
    else
        listeners.push_back(std::move(listener));
}

}  // namespace Pebblin
