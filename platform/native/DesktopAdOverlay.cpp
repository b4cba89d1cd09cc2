/*
 * Runs one simulated full-screen ad at a time, from a single shared state that the interface and
 * the callbacks read and change. Open stores the spec, freezes the game, builds the elements and
 * reports OPENED. Step then adds frame time, reports the end once, redraws the changing parts and
 * plays the scripted user. Close reports CLOSED and tears everything down, while Reset tears down
 * silently.
 */
#include "platform/native/DesktopAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/NativeViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenCoverMark.h"

namespace platform {

namespace {

// Nearly opaque: the paused game shows faintly behind the ad.
constexpr Color BACKDROP = {0.06f, 0.07f, 0.12f, 0.9f};
constexpr Color CARD = {0.98f, 0.80f, 0.26f, 1.0f};
constexpr Color INK = {0.12f, 0.10f, 0.20f, 1.0f};
constexpr Color LIGHT = {0.95f, 0.95f, 1.0f, 1.0f};
constexpr Color BAR_BACK = {0.25f, 0.26f, 0.34f, 1.0f};
constexpr Color BAR = {0.36f, 0.85f, 0.45f, 1.0f};
constexpr Color BADGE = {0.98f, 0.80f, 0.26f, 1.0f};

// The element pointers are borrowed from the object tree and are null whenever the root is gone.
// `elapsed` and `finished` outlive the ad and are reset by the next Open.
struct OverlayState {
    bool open = false;
    AdOverlaySpec spec;
    DesktopAdOverlay::EventSink sink;
    double elapsed = 0.0;
    bool finished = false;
    bool clicked = false;
    float saved_time_scale = 1.0f;
    GameObject* root = nullptr;
    Label* countdown = nullptr;
    Image* progress = nullptr;
    Image* picture = nullptr;
    Label* slogan = nullptr;
    GameObject* close = nullptr;
    int removed_listener = 0;
};

OverlayState& S() {
    static OverlayState s;
    return s;
}

// Decides the wording, the icon and whether the end pays by default; "interstitial_video" does not
// count as rewarded.
bool IsRewarded(const std::string& type) { return type == "video"; }

void ForgetElements(OverlayState& s) {
    s.root = nullptr;
    s.countdown = nullptr;
    s.progress = nullptr;
    s.picture = nullptr;
    s.slogan = nullptr;
    s.close = nullptr;
}

std::string Heading(const std::string& type) {
    if (type == "video") return "Rewarded video";
    if (type == "interstitial_video") return "Video ad";
    return "Ad";
}

using native_views::Child;
using native_views::Element;

Label* Text(GameObject* parent, const std::string& name, const std::string& text, float y, float font_size, Color color) {
    auto* label = Element<Label>(Child(name, parent), {0.5f, 0.5f}, {0, y}, {900, font_size * 1.6f});
    label->text = text;
    label->font_size = font_size;
    label->color = color;
    return label;
}

void Emit(DesktopAdOverlay::Event event) {
    auto& s = S();
    if (s.sink) s.sink(event);
}

void Build() {
    auto& s = S();
    GameObject* root = Engine::CreateObject("NativeAdOverlay");
    Engine::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sorting_order = DesktopAdOverlay::SORTING_ORDER;
    root->AddComponent<ScreenCoverMark>();
    s.root = root;

    // Far larger than any screen, so it covers every aspect ratio; it takes
    // every press that misses the buttons, so nothing reaches the game.
    auto* backdrop = Element<Image>(Child("Backdrop", root), {0.5f, 0.5f}, {}, {6000, 6000});
    backdrop->color = BACKDROP;
    backdrop->raycast_target = true;

    Text(root, "Heading", Heading(s.spec.type), 760, 64, LIGHT);
    // Parents are told it is an ad; which network or placement served it is
    // for testers, in the log and the console, never for the child.
    GameObject* badge = Child("AdBadge", root);
    auto* badge_image = Element<Image>(badge, {0.0f, 1.0f}, {110, -110}, {150, 90});
    badge_image->sprite = "rounded";
    badge_image->color = BADGE;
    Label* badge_text = Element<Label>(Child("Text", badge), {0.5f, 0.5f}, {}, {150, 90});
    badge_text->text = "Ad";
    badge_text->font_size = 52;
    badge_text->color = INK;
    // Slides are what make an ad a house ad: it then gets a picture and a slogan filled in by
    // Refresh, and its title on screen instead of in the log.
    const bool house = !s.spec.slides.empty();
    if (house) {
        Text(root, "Network", s.spec.title.empty() ? std::to_string(s.spec.network_id) : s.spec.title, 680, 36, {0.7f, 0.72f, 0.82f, 1});
    } else {
        const std::string network = s.spec.title.empty() ? std::to_string(s.spec.network_id) : s.spec.title;
        Log::Info("Simulated ad network: " + network + " (" + s.spec.type + ", " + s.spec.key + ")");
    }

    GameObject* card = Child("Creative", root);
    auto* card_button = Element<Button>(card, {0.5f, 0.5f}, {0, 60}, {860, 1000});
    card_button->on_click.AddListener([] { DesktopAdOverlay::Click(); });
    auto* card_image = card->AddComponent<Image>();
    card_image->sprite = "rounded";
    card_image->color = CARD;
    if (house) {
        s.picture = Element<Image>(Child("Picture", card), {0.5f, 0.5f}, {0, 90}, {760, 760});
        s.slogan = Text(card, "Slogan", "", -390, 60, INK);
    } else {
        auto* icon = Element<Image>(Child("Icon", card), {0.5f, 0.5f}, {0, 140}, {420, 420});
        icon->sprite = IsRewarded(s.spec.type) ? "coin" : "star";
        Text(card, "Slogan", IsRewarded(s.spec.type) ? "Watch to the end for your reward" : "Thanks for playing", -200, 44, INK);
    }

    auto* bar_back = Element<Image>(Child("ProgressBack", root), {0.5f, 0.5f}, {0, -560}, {860, 36});
    bar_back->sprite = "rounded";
    bar_back->color = BAR_BACK;
    // Shares the exact rectangle of the bar behind it; Refresh grows `fill_amount` from 0 to 1.
    s.progress = Element<Image>(Child("Progress", root), {0.5f, 0.5f}, {0, -560}, {860, 36});
    s.progress->sprite = "rounded";
    s.progress->color = BAR;
    s.progress->fill_amount = 0.0f;
    s.countdown = Text(root, "Countdown", "", -660, 56, LIGHT);

    GameObject* close = Child("CloseButton", root);
    s.close = close;
    auto* close_button = Element<Button>(close, {1.0f, 1.0f}, {-110, -110}, {150, 150});
    close_button->on_click.AddListener([] { DesktopAdOverlay::Close(); });
    auto* close_image = close->AddComponent<Image>();
    close_image->sprite = "close";
    close_image->color = LIGHT;

    // Registered once and kept across ads. The listener compares with the root current at that
    // moment, so it serves later overlays too, and it clears the pointers if something else
    // removes the root.
    if (!s.removed_listener)
        s.removed_listener = Engine::AddRemovedListener([](GameObject* g) {
            auto& st = S();
            if (g == st.root) ForgetElements(st);
        });
}

void Refresh() {
    auto& s = S();
    // The tiny minimum length avoids dividing by zero. With a length of 15 and 3.75 seconds
    // elapsed, the bar is filled to 0.25.
    if (s.progress) s.progress->fill_amount = static_cast<float>(std::clamp(s.elapsed / std::max(s.spec.length, 1e-6), 0.0, 1.0));
    if (s.countdown) s.countdown->text = DesktopAdOverlay::CountdownText();
    if (!s.spec.slides.empty()) {
        const AdOverlaySlide& slide = s.spec.slides[static_cast<size_t>(DesktopAdOverlay::SlideIndex())];
        if (s.picture) s.picture->sprite = slide.texture;
        if (s.slogan) s.slogan->text = slide.caption;
    }
    // The active state is touched only when it has to change, as this runs on every step.
    if (s.close && s.close->ActiveSelf() != DesktopAdOverlay::CloseShown()) s.close->SetActive(DesktopAdOverlay::CloseShown());
}

// Undoes what Open did to the game: the time scale returns to its saved value and the queue is
// released. The sink is dropped here, so any event must be sent beforehand.
void Teardown() {
    auto& s = S();
    if (s.root) Engine::Destroy(s.root);
    ForgetElements(s);
    s.open = false;
    s.sink = nullptr;
    Time::time_scale = s.saved_time_scale;
    MainThreadQueue::Hold(false);
}

}  // namespace

bool DesktopAdOverlay::Open(const AdOverlaySpec& spec, EventSink sink) {
    auto& s = S();
    if (s.open) return false;
    // Set before Refresh, because CountdownText, SlideIndex and CloseShown give their closed
    // answers while this is false.
    s.open = true;
    s.spec = spec;
    s.sink = std::move(sink);
    s.elapsed = 0.0;
    s.finished = false;
    s.clicked = false;
    // Must be read before the next line zeroes it, or closing the ad would restore 0 and leave the
    // game frozen.
    s.saved_time_scale = Time::time_scale;
    Time::time_scale = 0.0f;
    MainThreadQueue::Hold(true);
    CallRecorder::Record("overlay", "Open", {std::to_string(spec.network_id), spec.type, spec.key});
    Build();
    Refresh();
    // Sent last, so the sink finds the overlay fully built.
    Emit(Event::OPENED);
    return true;
}

bool DesktopAdOverlay::IsOpen() { return S().open; }

void DesktopAdOverlay::Step(double dt) {
    auto& s = S();
    if (!s.open) return;
    // A negative frame time counts as zero, so the countdown never runs backwards.
    s.elapsed += std::max(dt, 0.0);
    // A scripted SHOWN outcome withholds REWARDED even from a rewarded video; it plays to its end
    // without paying.
    const bool pays = (IsRewarded(s.spec.type) || s.spec.report_end) && !(s.spec.script && s.spec.script->outcome == AdShowOutcome::SHOWN);
    // `finished` acts as a latch: at length 15, the step from 14.9 to 15.1 reports the end and
    // later steps do not.
    if (!s.finished && s.elapsed >= s.spec.length) {
        s.finished = true;
        if (pays) Emit(Event::REWARDED);
    }
    Refresh();
    if (!s.spec.script) return;
    const AdShowScript& script = *s.spec.script;
    switch (script.outcome) {
        case AdShowOutcome::CLOSED_EARLY:
            // Close does nothing while the button is hidden, so for an ad that is not closable
            // this repeats each step until the ad has finished.
            if (s.elapsed >= script.seconds) Close();
            break;
        case AdShowOutcome::CLICKED:
            // With `seconds` 3 and length 15, the click comes on the first step at or past 3 and
            // the close on the first at or past 15. `clicked` keeps the scripted press from
            // repeating.
            if (!s.clicked && s.elapsed >= script.seconds) Click();
            if (s.finished) Close();
            break;
        default:
            if (s.finished) Close();
            break;
    }
}

void DesktopAdOverlay::Close() {
    auto& s = S();
    if (!s.open || !CloseShown()) return;
    CallRecorder::Record("overlay", "Close", {std::to_string(s.elapsed)});
    // Must precede Teardown, which clears the sink. The overlay still counts as open during this
    // event, so a sink that calls Open from it gets false.
    Emit(Event::CLOSED);
    Teardown();
}

// The ad stays up and its countdown goes on. Presses by hand are reported each time; `clicked`
// holds back only the scripted one.
void DesktopAdOverlay::Click() {
    auto& s = S();
    if (!s.open) return;
    s.clicked = true;
    CallRecorder::Record("overlay", "Click", {std::to_string(s.elapsed)});
    Emit(Event::CLICKED);
}

// Applies to the ad now up and is ignored otherwise, since Open takes the script from its spec.
void DesktopAdOverlay::SetScript(std::optional<AdShowScript> script) {
    auto& s = S();
    if (s.open) s.spec.script = script;
}

bool DesktopAdOverlay::CloseShown() {
    auto& s = S();
    return s.open && (s.spec.closable || s.finished);
}

int DesktopAdOverlay::SlideIndex() {
    auto& s = S();
    if (!s.open || s.spec.slides.empty()) return 0;
    const double per_slide = std::max(s.spec.slide_seconds, 0.1);
    // With three slides of 5 seconds, 17 seconds elapsed gives 3, which wraps to slide 0. The 0.1
    // minimum above keeps a zero or negative duration out of the division.
    return static_cast<int>(static_cast<long>(s.elapsed / per_slide) % static_cast<long>(s.spec.slides.size()));
}

int DesktopAdOverlay::NetworkId() { return S().open ? S().spec.network_id : 0; }
std::string DesktopAdOverlay::Type() { return S().open ? S().spec.type : std::string(); }

// These two still describe the last ad after it has closed, unlike NetworkId and Type, which go
// blank.
double DesktopAdOverlay::Elapsed() { return S().elapsed; }
bool DesktopAdOverlay::Finished() { return S().finished; }
GameObject* DesktopAdOverlay::Root() { return S().root; }

std::string DesktopAdOverlay::CountdownText() {
    auto& s = S();
    if (!s.open) return "";
    const bool rewarded = IsRewarded(s.spec.type);
    if (s.finished) return rewarded ? "Reward earned! Close the ad" : "Ad finished";
    // Rounds up, so 14.7 seconds left reads 15. The small subtraction stops rounding noise from
    // turning an exact 10 into 11.
    int left = static_cast<int>(std::ceil(s.spec.length - s.elapsed - 1e-9));
    return (rewarded ? "Reward in " : "Ends in ") + std::to_string(std::max(left, 0));
}

void DesktopAdOverlay::Reset() {
    auto& s = S();
    // Without this check, a reset with no ad up would overwrite the game's time scale with a stale
    // saved value.
    if (!s.open) return;
    Teardown();
}

}  // namespace platform
