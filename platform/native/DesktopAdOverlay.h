// The desktop's full-screen ad: what a phone's ad network shows in its own
// view over the game. While it is up, game time stands still (time scale 0)
// and the main-thread queue is held, so the network's callbacks reach the
// game when it lifts, as they do on a phone. It counts down the ad's length
// in real frame time; the close button ends it at any moment (early, for a
// rewarded video, means no reward). A scripted user acts on their own.
// A house ad brings its own pictures: they take the card in turn, a
// slideshow, each with its title under it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/SimulatedAdScript.h"

namespace platform {

class GameObject;
class Label;
class Image;

struct AdOverlaySlide {
    std::string texture;   // the picture's texture name
    std::string caption;   // its title
};

struct AdOverlaySpec {
    int network_id = 0;
    std::string type;     // "video", "interstitial_video", "interstitial"
    std::string key;
    std::string title;    // the network's name, shown small
    double length = 15.0; // seconds until the ad has played to its end
    std::optional<AdShowScript> script;   // none: the person at the screen decides
    // Pictures shown in turn, `slide_seconds` each, in place of the
    // simulated network's icon; `title` is then the network's own line.
    std::vector<AdOverlaySlide> slides;
    double slide_seconds = 5.0;
    // The end is reported (REWARDED) for a type that pays nothing as well:
    // a video interstitial's completed event.
    bool report_end = false;
    // False: the close button appears only once the ad has played to its end.
    bool closable = true;
};

class DesktopAdOverlay {
public:
    enum class Event { OPENED, CLICKED, REWARDED, CLOSED };
    using EventSink = std::function<void(Event)>;

    static constexpr int SORTING_ORDER = 32000;

    // False when an ad is already up.
    static bool Open(const AdOverlaySpec& spec, EventSink sink);
    static bool IsOpen();
    // Real (unscaled) seconds of the frame.
    static void Step(double dt);
    // The close button; nothing while it is not shown.
    static void Close();
    static bool CloseShown();
    // The slide on the card now (0 without slides).
    static int SlideIndex();
    // A press on the ad itself (the click-through).
    static void Click();
    // What the user does with the ad that is up (none: the person at the screen decides).
    static void SetScript(std::optional<AdShowScript> script);
    static int NetworkId();
    static std::string Type();

    static double Elapsed();
    static bool Finished();
    static std::string CountdownText();
    static GameObject* Root();
    // Drops an open ad without events and gives time back (tests, shutdown).
    static void Reset();
};

}  // namespace platform
