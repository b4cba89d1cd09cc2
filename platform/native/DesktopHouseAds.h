// The own ad network's library on the desktop: house ads of the publisher's
// other games, fetched from its server into the one shared cache and shown
// in the game window. Interstitials show one creative; video interstitials
// and rewarded videos are a timed slideshow of the creatives with a
// countdown (closing a rewarded video before its end pays nothing); the
// panel is a card along the bottom of the window. Pressing an ad opens its
// click-through address in the browser.
//
// As the phone's library does, it keeps one cache for the two video types:
// loading either readies both, showing either uses both up. It reports by
// ad type and event name ("loaded", "no_fill", "opened", "clicked",
// "completed", "closed", "error"; a panel's "show" and "click") to the sink;
// the host bridge turns them into the registered callbacks. What the person
// at the screen does can be scripted like the simulated kits' users.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/native/HouseAdCache.h"
#include "platform/native/HouseAdPanel.h"
#include "platform/native/NativeValue.h"

namespace platform {

class DesktopHouseAds {
public:
    using Sink = std::function<void(const std::string& type, const std::string& event, const std::string& message)>;

    static constexpr int NETWORK_ID = 17;
    static constexpr const char* TITLE = "Pebblin Ads";
    static constexpr double INTERSTITIAL_SECONDS = 5.0;
    static constexpr double VIDEO_SECONDS = 15.0;
    static constexpr double SLIDE_SECONDS = 5.0;
    static constexpr const char* NOT_LOADED = "NOT_LOADED";
    static constexpr const char* NO_FILL = "NO_FILL";
    static constexpr const char* BUSY = "ANOTHER_AD_SHOWING";

    // Settings the game passes to the library.
    bool debug = false;
    bool closeable_video = true;
    double interstitial_video_seconds = VIDEO_SECONDS;

    DesktopHouseAds(std::string catalog_url, Sink sink);
    ~DesktopHouseAds();
    DesktopHouseAds(const DesktopHouseAds&) = delete;
    DesktopHouseAds& operator=(const DesktopHouseAds&) = delete;

    // A setting call of the bridge ("setDebugMode", "setCloseableVideo",
    // "interstitialVideoDuration", "setCacheFailedTimeout"); others are not
    // the desktop library's concern.
    void Configure(const std::string& method, const NativeValue& value);
    // "interstitial", "interstitial_video", "video" or "panel".
    void Load(const std::string& type);
    void Show(const std::string& type);
    void ShowPanel(bool animated);
    void HidePanel(bool animated);
    // Real frame seconds: the cache's fetch, answers to waiting loads, the panel's slide.
    void Update(double dt);

    bool Ready(const std::string& type) const;
    const HouseAdCache& Cache() const { return cache; }
    const HouseAdPanel& Panel() const { return panel; }

private:
    enum Slot { STATIC, VIDEO, PANEL, SLOT_COUNT };
    static int SlotOf(const std::string& type);
    void Answer(const std::string& type);
    void Report(const std::string& type, const std::string& event, const std::string& message = "");
    // The next creative to show, in turn.
    const HouseAdCache::Entry& Next();
    void OpenClickThrough(const std::string& type, const std::string& click_url);

    std::string catalog_url;
    Sink sink;
    HouseAdCache cache;
    HouseAdPanel panel;
    bool ready[SLOT_COUNT] = {};
    std::set<std::string> waiting;   // types whose load waits for the cache
    size_t turn = 0;
};

}  // namespace platform
