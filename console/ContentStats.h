// The statistics tab: the forced-ad timers and the show counters of this
// launch, and the outbox's messages: waiting, sent and dropped.
#pragma once

#include <string>

#include "console/ConsoleTab.h"

namespace Pebblin::Utils::Debug::Console {

class ContentStats : public ConsoleTab {
public:
    explicit ContentStats(std::string name) : ConsoleTab(std::move(name)) {}

    std::string text_forced_ads_timeout;
    std::string text_forced_ads_branch_end_timeout;
    std::string text_interstitial_show_counter;
    std::string text_interstitial_video_show_counter;
    std::string text_rewarded_show_counter;
    std::string text_total_ads_shown_counter;
    std::string text_events_pending;
    std::string text_events_sent;
    std::string text_events_dropped;

    void Start() override;
    void Update(double dt) override;
    void OnShown() override { scroll_to_left = true; }
    void Draw() override;
};

}  // namespace Pebblin::Utils::Debug::Console
