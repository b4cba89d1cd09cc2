// The ads tab: whether the configuration and the ad layer are up, the
// privacy flags, one row per ad unit once the ad layer is enabled, the last
// completed ad; and, for testers at a desk, where the configuration came
// from, the A/B group, each ad network's state and the last requests sent.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/AdServiceData.h"
#include "console/ConsoleTab.h"

namespace Pebblin::Utils::Debug::Console {

class ContentAds : public ConsoleTab {
public:
    static constexpr size_t SHOWN_REQUESTS = 5;

    explicit ContentAds(std::string name) : ConsoleTab(std::move(name)) {}

    std::deque<AdServiceData> ad_service_data;
    // The status line while it exists.
    std::optional<std::string> loading_app_config;
    bool waiting_for_app_config = true;
    std::string consent_age_info;
    std::string last_ad_info;

    void Start() override;
    void Update(double dt) override;
    void OnShown() override { scroll_to_left = true; }
    void Draw() override;

    void UpdateInfo();
    void UpdateLastAdInfo(const std::string& text) { last_ad_info = text; }

    // The desk lines, built when asked for (the view asks while it draws).
    static std::string ConfigurationSource();
    static std::string ABTestGroups();
    static std::vector<std::string> AdNetworkStates();
    static std::vector<std::string> LastRequests();
    // The newest completed ad the ad layer reported, as the last-ad text; empty without one.
    static std::string ReportedLastAd();
};

}  // namespace Pebblin::Utils::Debug::Console
