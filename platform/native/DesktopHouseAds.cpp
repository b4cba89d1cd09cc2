/*
 * Serves the publisher's own ads from one cache of creatives. Load starts a fetch and either
 * answers at once or parks the type in the waiting set, which Update empties once the cache stops
 * fetching. A good answer marks the type's slot ready; Show then turns creatives into slides for
 * the shared overlay and translates the overlay's events into reports, while the panel is shown
 * through its own object. Update has to run every frame, or waiting loads stay unanswered.
 */
#include "platform/native/DesktopHouseAds.h"

#include "platform/core/Log.h"
#include "platform/native/BrowserOpener.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/SimulatedAdNetwork.h"

namespace platform {

namespace {

bool IsBool(const NativeValue& v) { return std::holds_alternative<bool>(v); }
bool IsInt(const NativeValue& v) { return std::holds_alternative<int32_t>(v); }

}  // namespace

DesktopHouseAds::DesktopHouseAds(std::string url, Sink report) : catalog_url(std::move(url)), sink(std::move(report)) {}

// The overlay's sink holds a pointer to this object, so the ad must go first. The id check leaves
// another network's ad on screen.
DesktopHouseAds::~DesktopHouseAds() {
    // An ad of ours left on screen answers no one once the library is gone.
    if (DesktopAdOverlay::IsOpen() && DesktopAdOverlay::NetworkId() == NETWORK_ID) DesktopAdOverlay::Reset();
}

// A value of the wrong type or out of range is ignored and the earlier setting stays: a duration
// must be above 0, a timeout may be 0.
void DesktopHouseAds::Configure(const std::string& method, const NativeValue& value) {
    if (method == "setDebugMode" && IsBool(value)) debug = std::get<bool>(value);
    if (method == "setCloseableVideo" && IsBool(value)) closeable_video = std::get<bool>(value);
    if (method == "interstitialVideoDuration" && IsInt(value) && std::get<int32_t>(value) > 0)
        interstitial_video_seconds = std::get<int32_t>(value);
    if (method == "setCacheFailedTimeout" && IsInt(value) && std::get<int32_t>(value) >= 0)
        cache.failed_timeout = std::get<int32_t>(value);
}

// Both video types map to one slot, which is how they share readiness. Unknown types give -1,
// which callers must test before indexing the ready array.
int DesktopHouseAds::SlotOf(const std::string& type) {
    if (type == "interstitial") return STATIC;
    if (type == "interstitial_video" || type == "video") return VIDEO;
    if (type == "panel") return PANEL;
    return -1;
}

bool DesktopHouseAds::Ready(const std::string& type) const {
    const int slot = SlotOf(type);
    return slot >= 0 && ready[slot];
}

void DesktopHouseAds::Report(const std::string& type, const std::string& event, const std::string& message) {
    if (debug) Log::Info("HouseAds: " + type + " " + event + (message.empty() ? "" : ": " + message));
    if (sink) sink(type, event, message);
}

void DesktopHouseAds::Load(const std::string& type) {
    if (SlotOf(type) < 0) return;
    cache.Fetch(catalog_url);
    // The set holds a type once, so two loads of "video" during one fetch get one answer. The two
    // video types are separate entries and are both answered.
    if (cache.state == HouseAdCache::STATE_FETCHING)
        waiting.insert(type);
    else
        Answer(type);
}

void DesktopHouseAds::Answer(const std::string& type) {
    // A fetch that succeeds with an empty list counts as no fill too. The slot's earlier readiness
    // is left as it was.
    if (cache.state != HouseAdCache::STATE_READY || cache.Creatives().empty()) {
        Report(type, "no_fill", NO_FILL);
        return;
    }
    ready[SlotOf(type)] = true;
    Report(type, "loaded");
}

// Needs at least one creative, since the modulo would otherwise divide by zero; callers check
// first. With 3 creatives and turn at 4 it returns index 1 and leaves turn at 5.
const HouseAdCache::Entry& DesktopHouseAds::Next() {
    const auto& creatives = cache.Creatives();
    return creatives[turn++ % creatives.size()];
}

void DesktopHouseAds::OpenClickThrough(const std::string& type, const std::string& click_url) {
    // A creative without an address produces neither a click report nor a browser call.
    if (click_url.empty()) return;
    Report(type, type == "panel" ? "click" : "clicked");
    BrowserOpener::Open(click_url);
}

void DesktopHouseAds::Show(const std::string& type) {
    const int slot = SlotOf(type);
    if (slot < 0 || slot == PANEL) return;
    if (!ready[slot] || cache.Creatives().empty()) {
        Report(type, "error", NOT_LOADED);
        return;
    }
    // Taken only after the readiness check, so a show with nothing loaded does not use up a
    // script. A scripted failure leaves the slot ready.
    std::optional<AdShowScript> script = SimulatedAdNetwork::TakeShowScript(NETWORK_ID, type);
    if (script && script->outcome == AdShowOutcome::FAILED) {
        Report(type, "error", "PLAYER_ERROR");
        return;
    }
    AdOverlaySpec spec;
    spec.network_id = NETWORK_ID;
    spec.type = type;
    spec.title = TITLE;
    spec.script = script;
    spec.slide_seconds = SLIDE_SECONDS;
    std::vector<std::string> click_urls;
    if (type == "interstitial") {
        const HouseAdCache::Entry& e = Next();
        spec.slides.push_back({e.texture, e.creative.title});
        click_urls.push_back(e.creative.click_url);
        spec.length = INTERSTITIAL_SECONDS;
    } else {
        // Every creative once, starting with the next in turn.
        const size_t count = cache.Creatives().size();
        // Slides and addresses are filled side by side, so a slide's index also finds its address.
        // At 5 seconds each, a 15-second video has time for three slides; with two creatives the
        // first comes round again.
        for (size_t i = 0; i < count; ++i) {
            const HouseAdCache::Entry& e = Next();
            spec.slides.push_back({e.texture, e.creative.title});
            click_urls.push_back(e.creative.click_url);
        }
        // The loop moved turn on by count; this leaves it just one further than before. With 3
        // creatives and turn at 4 the slides are 1, 2, 0, turn goes from 7 back to 5, and the next
        // show starts at creative 2.
        turn -= count - 1;
        spec.length = type == "video" ? VIDEO_SECONDS : interstitial_video_seconds;
        spec.report_end = true;
        spec.closable = closeable_video;
    }
    // The addresses are copied into the sink, so a press during the ad does not depend on the
    // cache's list. OPENED arrives inside this call, before the slot is cleared below.
    const bool opened = DesktopAdOverlay::Open(spec, [this, type, click_urls](DesktopAdOverlay::Event e) {
        switch (e) {
            case DesktopAdOverlay::Event::OPENED: Report(type, "opened"); break;
            case DesktopAdOverlay::Event::CLICKED:
                OpenClickThrough(type, click_urls[static_cast<size_t>(DesktopAdOverlay::SlideIndex()) % click_urls.size()]);
                break;
            case DesktopAdOverlay::Event::REWARDED: Report(type, "completed"); break;
            case DesktopAdOverlay::Event::CLOSED: Report(type, "closed"); break;
        }
    });
    // Another ad holds the screen: the slot stays ready, so the same load can be shown later.
    if (!opened) {
        Report(type, "error", BUSY);
        return;
    }
    ready[slot] = false;
}

// Unlike Show, this leaves the slot ready, so one load serves any number of panels. A call while
// the panel is up reports nothing.
void DesktopHouseAds::ShowPanel(bool animated) {
    if (panel.Shown()) return;
    if (!ready[PANEL] || cache.Creatives().empty()) {
        Report("panel", "error", NOT_LOADED);
        return;
    }
    const HouseAdCache::Entry& e = Next();
    const std::string click_url = e.creative.click_url;
    panel.Show(e.texture, e.creative.title, animated, [this, click_url] { OpenClickThrough("panel", click_url); });
    Report("panel", "show");
}

void DesktopHouseAds::HidePanel(bool animated) { panel.Hide(animated); }

void DesktopHouseAds::Update(double dt) {
    // The cache goes first, so a fetch that ends in this frame is answered in this frame.
    cache.Update(dt);
    if (!waiting.empty() && cache.state != HouseAdCache::STATE_FETCHING) {
        // The set is moved out before answering, because a report may lead the game to call Load,
        // which can insert into waiting during the loop. A moved-from set has no guaranteed
        // content, hence the clear.
        const std::set<std::string> answered = std::move(waiting);
        waiting.clear();
        for (const std::string& type : answered) Answer(type);
    }
    panel.Step(dt);
}

}  // namespace platform
