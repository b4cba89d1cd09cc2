#include "analytics/StatsTracker.h"

#include "analytics/AnalyticsConsent.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "services/Outbox.h"
#include "services/AppConfig.h"
#include "services/SDKDebug.h"
#include "services/SystemUtils.h"

namespace Pebblin {

namespace {

// After the first character, as an address that starts with the key has no
// base to append to.
void AppendUnlessPresent(std::string& url, const std::string& key, const std::string& value) {
    if (url.find(key, 1) != std::string::npos) return;
    url += key + platform::Http::EscapeQueryValue(value);
}

}  // namespace

std::string StatsTracker::CompleteUrl(const std::string& url) {
    std::string address = url;
    AppendUnlessPresent(address, "&platform=", AppConfig::platform_name);
    AppendUnlessPresent(address, "&bundle_id=", SystemUtils::GetBundleID());
    AppendUnlessPresent(address, "&app_version=", platform::Device::AppVersion());
    return address;
}

void StatsTracker::CallUrl(const std::string& url) {
    if (!AppConfig::settings.ad_tracker_enabled) return;
    // A configuration without a tracker address leaves the query with nothing
    // to go to: there is nobody to tell.
    if (url.empty() || url[0] == '?') {
        Utils::Debug::SDKDebug::Log(Utils::Debug::ServiceName::StatsTracker, "StatsTracker CallUrl skipped: no tracker address");
        return;
    }
    AnalyticsConsent::Deliver([address = CompleteUrl(url)] {
        const std::string refused = Outbox::Shared().Add(address);
        Utils::Debug::SDKDebug::Log(Utils::Debug::ServiceName::StatsTracker, "StatsTracker CallUrl (url: " + address + ")");
        if (!refused.empty()) platform::Log::Warning("Error while requesting url: " + address + " with error: " + refused);
    });
}

}  // namespace Pebblin
