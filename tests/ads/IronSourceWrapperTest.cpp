// The mediation network's service over a scripted kit: the age and consent
// values it passes on and in what order, keyless starts, refused loads and
// shows, the banner rules, the reward wait after a rewarded video's close,
// availability, and the paid impressions passed to the attribution kit.
#include "tests/ads/AdsFixture.h"

#include <stdexcept>

#include "ads/AdData.h"
#include "ads/IronSourceWrapper.h"
#include "platform/core/Time.h"
#include "platform/native/DesktopMediationKit.h"
#include "platform/native/FacebookAdSettingsKit.h"
#include "platform/native/MediationKit.h"
#include "services/AppConfigAdNetwork.h"
#include "services/SDKDebug.h"

using Pebblin::AdData;
using Pebblin::AdPreferences;
using Pebblin::AdService;
using Pebblin::AdServices;
using Pebblin::IronSourceWrapper;
using platform::CallRecorder;
using platform::MediationKit;
using platform::MediationKitEvent;

namespace {

// Records every call as kit "fake"; ready flags and a call that raises are scripted.
struct FakeMediationKit : MediationKit {
    // What the tests can change about the kit. It lives outside the kit, so a test can alter the
    // answers after the wrapper has already made its kit.
    struct Script {
        bool interstitial_ready = true;
        bool video_available = false;
        std::string throw_on;
    };
    // Not owned. The fixture declares its script before the wrapper, so the script outlives the
    // wrapper.
    Script* script;
    explicit FakeMediationKit(Script* s) : script(s) {}

    // The call is recorded before it raises, so a refused call still appears in the list.
    void Call(const std::string& name, std::vector<std::string> args = {}) {
        CallRecorder::Record("fake", name, std::move(args));
        if (script->throw_on == name) throw std::runtime_error("kit said no to " + name);
    }
    void setConsent(bool c) override { Call("setConsent", {c ? "true" : "false"}); }
    void setMetaData(const std::string& k, const std::string& v) override { Call("setMetaData", {k, v}); }
    void init(const std::string& key) override { Call("init", {key}); }
    void validateIntegration() override { Call("validateIntegration"); }
    void loadInterstitial() override { Call("loadInterstitial"); }
    // This query and the one for videos are answered without being recorded, so the expected lists
    // hold commands alone.
    bool isInterstitialReady() override { return script->interstitial_ready; }
    void showInterstitial() override { Call("showInterstitial"); }
    bool isRewardedVideoAvailable() override { return script->video_available; }
    void showRewardedVideo() override { Call("showRewardedVideo"); }
    void loadBanner(BannerSize size, int position) override {
        // Indexed by the enum's value, so the names must keep the enum's order. Sizes from 0 to 2
        // have a name; the wrapper refuses an unknown size before it gets here.
        static const char* names[] = {"BANNER", "LARGE", "SMART"};
        Call("loadBanner", {names[static_cast<int>(size)], std::to_string(position)});
    }
    void displayBanner() override { Call("displayBanner"); }
    void hideBanner() override { Call("hideBanner"); }
    void onApplicationPause(bool p) override { Call("onApplicationPause", {p ? "true" : "false"}); }
    // The listener is dropped, so this kit raises no events of its own. The tests hand events to
    // the wrapper themselves, through Send or OnKitEvent.
    void SetListener(Listener) override {}
};

// Drives a wrapper by hand, without the orchestrator: a test calls its load and show methods,
// plays the kit's part with Send, and reads the result from the unit states and the recorded
// calls. Start gives the shared wrapper its data, starts it and attaches one unit of each served
// type; tests about starting make their own wrappers instead. The call recorder is shared by
// several kits, so KitCalls filters it by name.
class IronSourceWrapperTest : public slidehaul_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Runs whenever a wrapper makes its kit, and each kit gets the same script. It captures
        // the fixture, so TearDown has to remove it.
        MediationKit::SetMaker([this] { return std::make_unique<FakeMediationKit>(&script); });
        Pebblin::Utils::Debug::SDKDebug::ResetForTests();
    }
    void TearDown() override {
        MediationKit::SetMaker(nullptr);
        platform::FacebookAdSettingsKit::Reset();
        AdsFixture::TearDown();
    }
    // Two different keys, so a test can tell from the key alone whether the age under or over the
    // limit was applied.
    static Pebblin::AppConfigAdNetwork Keys() {
        Pebblin::AppConfigAdNetwork n;
        n.title = "IronSource";
        n.settings.key1 = "kids-key";
        n.settings.key1_no_comp = "adult-key";
        return n;
    }
    // A started wrapper with one unit of each type it serves.
    void Start() {
        // SetData comes first because it picks the application key that Init then starts the kit
        // with.
        wrapper.SetData(Keys());
        wrapper.Init();
        ASSERT_EQ(wrapper.state, AdService::STATE_ENABLED);
        // The link goes both ways: the unit knows its service, and the wrapper's list is where kit
        // events find their units. The list holds plain pointers to members of the fixture.
        for (AdData* unit : {&interstitial, &video, &banner}) {
            unit->SetAdService(&wrapper);
            wrapper.ads.push_back(unit);
        }
        // Drops the calls made while starting, so a test sees just what it causes itself.
        CallRecorder::Clear();
    }
    std::vector<std::string> KitCalls(const std::string& kit = "fake") const {
        std::vector<std::string> out;
        for (const auto& c : CallRecorder::Calls())
            if (c.kit == kit) out.push_back(c.ToString());
        return out;
    }
    std::vector<std::string> DebugLines() const {
        std::vector<std::string> out;
        for (const auto& l : Pebblin::Utils::Debug::SDKDebug::TakeLogs()) out.push_back(l.message);
        return out;
    }
    // The available flag has a meaning for VIDEO_AVAILABILITY_CHANGED; the tests leave it at false
    // for the other kinds.
    static void Send(IronSourceWrapper& w, MediationKitEvent::Kind kind, bool available = false) {
        MediationKitEvent e;
        e.kind = kind;
        e.available = available;
        w.OnKitEvent(e);
    }

    FakeMediationKit::Script script;
    IronSourceWrapper wrapper;
    AdData interstitial{7, "", "", AdData::TYPE_INTERSTITIAL, nullptr};
    AdData video{7, "", "", AdData::TYPE_VIDEO, nullptr};
    AdData banner{7, "", "", AdData::TYPE_BANNER, nullptr};
};

TEST_F(IronSourceWrapperTest, AgeAndConsentReachTheKitAndTheSocialKitBeforeItStarts) {
    struct Case {
        bool over_age;
        bool consent;
        const char* key;
        const char* consent_out;
        const char* flag;
        const char* pangle;
    };
    // Consent goes out as true only when the age is over the limit and consent was given. The
    // child flag is the opposite of the age answer, and Pangle gets the same answer as 1 or 0.
    const Case cases[] = {
        {false, false, "kids-key", "false", "true", "1"},
        {false, true, "kids-key", "false", "true", "1"},   // a child never has consent, whatever was stored
        {true, false, "adult-key", "false", "false", "0"},
        {true, true, "adult-key", "true", "false", "0"},
    };
    for (const Case& c : cases) {
        CallRecorder::Clear();
        // Both answers have to be set before SetData, since the key already depends on the age.
        AdServices::age_over_kids_protection_limit = c.over_age;
        AdServices::consent_to_collect_data = c.consent;
        IronSourceWrapper w;
        w.SetData(Keys());
        EXPECT_EQ(w.APP_KEY, c.key);
        w.Init();
        std::vector<std::string> calls;
        // Takes the calls of all kits in one list, not through KitCalls, so the order between the
        // mediation kit and the Facebook kit is checked too.
        for (const auto& call : CallRecorder::Calls()) calls.push_back(call.ToString());
        const std::string f = c.flag;
        // The order matters as much as the values: consent, age flags and the Facebook settings
        // must all be in place before init starts the kit. do_not_sell is true in each of the four
        // cases.
        EXPECT_EQ(calls, (std::vector<std::string>{
                             std::string("fake.setConsent(") + c.consent_out + ")",
                             "fake.setMetaData(do_not_sell, true)",
                             "fake.setMetaData(AdColony_COPPA, " + f + ")",
                             "fake.setMetaData(AdMob_TFCD, " + f + ")",
                             "fake.setMetaData(AdMob_TFUA, " + f + ")",
                             "fake.setMetaData(AppLovin_AgeRestrictedUser, " + f + ")",
                             std::string("fake.setMetaData(Pangle_COPPA, ") + c.pangle + ")",
                             std::string("fake.setMetaData(") + IronSourceWrapper::ENGINE_ADS_CHILD_DIRECTED_KEY + ", " + f + ")",
                             std::string("facebook.SetAdvertiserTrackingEnabled(") + c.consent_out + ")",
                             "facebook.SetDataProcessingOptions()",
                             std::string("fake.init(") + c.key + ")",
                             "fake.validateIntegration()",
                         }))
            << "over age " << c.over_age << ", consent " << c.consent;
        EXPECT_EQ(w.state, AdService::STATE_ENABLED);
    }
    // The last round ran with the adult key, so the latest debug line names that one.
    EXPECT_EQ(DebugLines().back(), "IronSource Mediation: Initialized with app key: adult-key");
}

TEST_F(IronSourceWrapperTest, AKeylessNetworkNeverStartsItsKit) {
    for (bool over_age : {false, true}) {
        CallRecorder::Clear();
        AdServices::age_over_kids_protection_limit = over_age;
        // Only the key that this age would use is blanked. The other one stays, which shows that
        // the wrapper does not fall back to it.
        auto data = Keys();
        (over_age ? data.settings.key1_no_comp : data.settings.key1).clear();
        IronSourceWrapper w;
        w.SetData(data);
        w.Init();
        EXPECT_EQ(w.state, AdService::STATE_DISABLED);
        // Not even consent or age flags go out, because without a key no call is made at all.
        EXPECT_TRUE(CallRecorder::Calls().empty()) << "over age " << over_age;
        EXPECT_FALSE(w.LoadAd(&video, nullptr)) << "nothing to load with";
        EXPECT_FALSE(w.ShowAd(&video));
        // A wrapper that never got a kit must still survive its frame update.
        w.Update(0.1);
    }
    const auto& services = Pebblin::Utils::Debug::SDKDebug::ActivatedDebugServices();
    EXPECT_NE(std::find(services.begin(), services.end(), Pebblin::Utils::Debug::ServiceName::IronSourceMediation), services.end())
        << "the debug service is registered all the same";
}

TEST_F(IronSourceWrapperTest, LoadsAreRefusedUnlessTheUnitIsEmptyAndTheTypeAndBannerPreferencesFit) {
    Start();
    AdPreferences bottom_large;
    bottom_large.banner_position = Pebblin::BannerPosition::BOTTOM;
    bottom_large.banner_size = Pebblin::BannerSize::LARGE;
    // The position is left at its default, which reaches the kit as 1; BOTTOM above reaches it as
    // 2.
    AdPreferences top_smart;
    top_smart.banner_size = Pebblin::BannerSize::SMART;
    AdPreferences bad_size;
    // A value outside the enum, such as a bad configuration number could give.
    bad_size.banner_size = static_cast<Pebblin::BannerSize>(7);
    struct Case {
        std::string type;
        int state;
        const AdPreferences* preferences;
        bool accepted;
        std::vector<std::string> calls;
    };
    // A rewarded video is accepted without a kit call, because the kit loads its videos by itself
    // and reports them as available. A banner needs preferences with a known size, and is hidden
    // right after loading so that it stays off the screen until it is shown.
    const Case cases[] = {
        {AdData::TYPE_INTERSTITIAL, AdData::STATE_EMPTY, nullptr, true, {"fake.loadInterstitial()"}},
        {AdData::TYPE_INTERSTITIAL, AdData::STATE_LOADING, nullptr, false, {}},
        {AdData::TYPE_INTERSTITIAL, AdData::STATE_LOADED, nullptr, false, {}},
        {AdData::TYPE_VIDEO, AdData::STATE_EMPTY, nullptr, true, {}},
        {AdData::TYPE_BANNER, AdData::STATE_EMPTY, nullptr, false, {}},
        {AdData::TYPE_BANNER, AdData::STATE_EMPTY, &bottom_large, true, {"fake.loadBanner(LARGE, 2)", "fake.hideBanner()"}},
        {AdData::TYPE_BANNER, AdData::STATE_EMPTY, &top_smart, true, {"fake.loadBanner(SMART, 1)", "fake.hideBanner()"}},
        {AdData::TYPE_BANNER, AdData::STATE_EMPTY, &bad_size, false, {}},
        {AdData::TYPE_PANEL, AdData::STATE_EMPTY, nullptr, false, {}},
        {AdData::TYPE_INTERSTITIAL_VIDEO, AdData::STATE_EMPTY, nullptr, false, {}},
    };
    for (const Case& c : cases) {
        CallRecorder::Clear();
        AdData unit(7, "", "", c.type, nullptr);
        unit.state = c.state;
        EXPECT_EQ(wrapper.LoadAd(&unit, c.preferences), c.accepted) << c.type << " " << c.state;
        // An accepted load moves the unit to loading; a refused one must leave its state as it
        // was.
        EXPECT_EQ(unit.state, c.accepted ? AdData::STATE_LOADING : c.state) << c.type;
        EXPECT_EQ(KitCalls(), c.calls) << c.type;
    }
}

TEST_F(IronSourceWrapperTest, KitErrorsAreCaughtAndLoggedWithTheirPrefix) {
    Start();
    script.throw_on = "loadInterstitial";
    EXPECT_FALSE(wrapper.LoadAd(&interstitial, nullptr));
    EXPECT_EQ(interstitial.state, AdData::STATE_EMPTY);
    EXPECT_TRUE(Logged("IronSource LoadAd exception: kit said no to loadInterstitial"));
    script.throw_on = "showRewardedVideo";
    // Without an available video the wrapper would refuse the show before calling the kit, and the
    // scripted error would never be raised.
    script.video_available = true;
    video.state = AdData::STATE_LOADED;
    EXPECT_FALSE(wrapper.ShowAd(&video));
    EXPECT_TRUE(Logged("IronSource ShowAd exception: kit said no to showRewardedVideo"));
}

TEST_F(IronSourceWrapperTest, AShowWithNothingReadyIsRefusedAndEmptiesTheUnit) {
    Start();
    struct Case {
        AdData* unit;
        bool ready;
        bool shown;
        int service_state;
        int unit_state;
        std::vector<std::string> calls;
    };
    // A refused show empties the unit so that it can be loaded again, and leaves the service free.
    // A shown video is emptied at once, while an interstitial stays loaded until its close. A
    // banner does not occupy the service, which stays enabled while the banner is up.
    const Case cases[] = {
        {&interstitial, false, false, AdService::STATE_ENABLED, AdData::STATE_EMPTY, {}},
        {&video, false, false, AdService::STATE_ENABLED, AdData::STATE_EMPTY, {}},
        {&interstitial, true, true, AdService::STATE_SHOWING_AD, AdData::STATE_LOADED, {"fake.showInterstitial()"}},
        {&video, true, true, AdService::STATE_SHOWING_AD, AdData::STATE_EMPTY, {"fake.showRewardedVideo()"}},
        {&banner, true, true, AdService::STATE_ENABLED, AdData::STATE_LOADED, {"fake.displayBanner()"}},
    };
    for (const Case& c : cases) {
        CallRecorder::Clear();
        // The cases share one wrapper, and a successful show leaves it in the showing state, so it
        // is put back before each case.
        wrapper.state = AdService::STATE_ENABLED;
        script.interstitial_ready = script.video_available = c.ready;
        c.unit->state = AdData::STATE_LOADED;
        EXPECT_EQ(wrapper.ShowAd(c.unit), c.shown) << c.unit->type;
        EXPECT_EQ(wrapper.state, c.service_state) << c.unit->type;
        EXPECT_EQ(c.unit->state, c.unit_state) << c.unit->type;
        EXPECT_EQ(KitCalls(), c.calls) << c.unit->type;
    }
    // A panel is not among the types this network serves, so the show is refused.
    AdData panel(7, "", "", AdData::TYPE_PANEL, nullptr);
    EXPECT_FALSE(wrapper.ShowAd(&panel));
    CallRecorder::Clear();
    wrapper.HideBannerAd();
    wrapper.OnAppPause(true);
    EXPECT_EQ(KitCalls(), (std::vector<std::string>{"fake.hideBanner()", "fake.onApplicationPause(true)"}));
}

TEST_F(IronSourceWrapperTest, ARewardedVideoWaitsUpToFourFramesForItsRewardAfterTheClose) {
    Start();
    struct Case {
        int reward_after;    // frames after the close, its own frame being 0; -1: never
        double on_screen;    // wall seconds from the show to the close
        int updates;
        bool completed;
    };
    // The reward is sent before the update of its frame, so a reward n frames late ends the show
    // on update n + 1: 2 gives 3 and 4 gives 5. Without a reward the wait also ends on the fifth
    // update, and the time on screen then decides: 3 seconds does not pay, 12 does.
    const Case cases[] = {
        {0, 3.0, 1, true},     // the reward came with the close
        {2, 3.0, 3, true},     // two frames late: still rewarded
        {4, 3.0, 5, true},     // the last frame waited
        {-1, 3.0, 5, false},   // never: ends on the fifth frame, not rewarded
        {-1, 12.0, 5, true},   // never, but longer on screen than the reward time
    };
    for (const Case& c : cases) {
        wrapper.Update(0.1);   // a frame while enabled arms the show lock
        script.video_available = true;
        video.state = AdData::STATE_LOADED;
        ASSERT_TRUE(wrapper.ShowAd(&video));
        // Otherwise the per-frame poll would find a video and mark the emptied unit loaded again,
        // and the last check of the round would fail.
        script.video_available = false;
        EXPECT_FALSE(wrapper.completed);
        // The clock moves between the show and the opened event. The time on screen is therefore
        // counted from ShowAd; counted from the opening it would be zero, and the 12-second case
        // would not pay.
        wall += c.on_screen;
        Send(wrapper, MediationKitEvent::VIDEO_OPENED);
        if (c.reward_after == 0) Send(wrapper, MediationKitEvent::VIDEO_REWARDED);
        Send(wrapper, MediationKitEvent::VIDEO_CLOSED);
        // The close alone does not end the show, even if the reward is already in; the next update
        // does.
        EXPECT_TRUE(wrapper.wait_for_reward);
        int n = 0;
        // The limit of 20 keeps a show that never ends from hanging the test, and the count below
        // then fails.
        for (; n < 20 && wrapper.state == AdService::STATE_SHOWING_AD; ++n) {
            if (c.reward_after > 0 && n == c.reward_after) Send(wrapper, MediationKitEvent::VIDEO_REWARDED);
            wrapper.Update(0.1);
        }
        EXPECT_EQ(n, c.updates) << "reward after " << c.reward_after;
        EXPECT_EQ(wrapper.ad_completed, c.completed) << "reward after " << c.reward_after << ", " << c.on_screen << " s";
        EXPECT_FALSE(wrapper.wait_for_reward);
        // The counter has to be back at zero, or the next show would start with part of its wait
        // used up.
        EXPECT_EQ(wrapper.iteration_count, 0);
        EXPECT_EQ(video.state, AdData::STATE_EMPTY);
    }
}

TEST_F(IronSourceWrapperTest, AvailabilityMarksRewardedVideosLoadedWithoutALoadHavingStarted) {
    Start();
    // A second rewarded unit, to show that the event reaches more than the first one in the list.
    AdData second(7, "other", "", AdData::TYPE_VIDEO, nullptr);
    second.SetAdService(&wrapper);
    wrapper.ads.push_back(&second);
    Send(wrapper, MediationKitEvent::VIDEO_AVAILABILITY_CHANGED, true);
    EXPECT_EQ(video.state, AdData::STATE_LOADED);
    EXPECT_EQ(second.state, AdData::STATE_LOADED) << "every rewarded unit of the network";
    Send(wrapper, MediationKitEvent::VIDEO_AVAILABILITY_CHANGED, false);
    EXPECT_EQ(video.state, AdData::STATE_EMPTY);
    // Losing availability is no failed load, so the attempt count does not rise.
    EXPECT_EQ(video.attempt, 0);

    // The per-frame poll, for an empty or loading first unit only.
    script.video_available = true;
    wrapper.Update(0.1);
    EXPECT_EQ(video.state, AdData::STATE_LOADED);
    // Puts the loaded unit back to loading, the other state from which the poll may lift it.
    video.SetStartedLoading();
    wrapper.Update(0.1);
    EXPECT_EQ(video.state, AdData::STATE_LOADED);
    const std::vector<std::string> lines = DebugLines();
    // Looks for each line anywhere in the log, since other lines may stand between them.
    for (const char* line : {"IronSource Mediation: Event video ad availability changed to True",
                             "IronSource Mediation: Event video ad availability changed to False",
                             "IronSource Mediation: Event video ad loaded in update"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(IronSourceWrapperTest, InterstitialAndBannerEventsMoveTheirUnits) {
    Start();
    // No load was asked for here; the event alone is enough to move an empty unit to loaded.
    Send(wrapper, MediationKitEvent::INTERSTITIAL_READY);
    Send(wrapper, MediationKitEvent::BANNER_LOADED);
    EXPECT_EQ(interstitial.state, AdData::STATE_LOADED);
    EXPECT_EQ(banner.state, AdData::STATE_LOADED);
    EXPECT_EQ(video.state, AdData::STATE_EMPTY) << "events act on their own type only";

    ASSERT_TRUE(wrapper.ShowAd(&interstitial));
    Send(wrapper, MediationKitEvent::INTERSTITIAL_OPENED);
    Send(wrapper, MediationKitEvent::INTERSTITIAL_CLOSED);
    EXPECT_EQ(wrapper.state, AdService::STATE_ENABLED);
    // An interstitial counts as completed by its close alone; there is no reward to wait for.
    EXPECT_TRUE(wrapper.ad_completed);
    EXPECT_EQ(interstitial.state, AdData::STATE_EMPTY);

    Send(wrapper, MediationKitEvent::INTERSTITIAL_LOAD_FAILED);
    Send(wrapper, MediationKitEvent::BANNER_LOAD_FAILED);
    // A failed load does raise the attempt count, unlike a video that merely stops being
    // available.
    EXPECT_EQ(interstitial.attempt, 1);
    EXPECT_EQ(banner.state, AdData::STATE_EMPTY);
}

TEST_F(IronSourceWrapperTest, OnlyImpressionsWithRevenueReachTheAttributionKit) {
    Start();
    MediationKitEvent e;
    e.kind = MediationKitEvent::IMPRESSION_SUCCESS;
    e.impression = {0.25, "inst-1", "Rewarded A", "auction-9", "somenet", "Double_Coins", "rewarded_video"};
    wrapper.OnKitEvent(e);
    // The same impression again, now with its optional revenue empty. The list below must
    // therefore hold one call and not two.
    e.impression.revenue.reset();
    wrapper.OnKitEvent(e);
    // The network title and the currency are not part of the event; they are added on the way to
    // the attribution kit.
    EXPECT_EQ(KitCalls("singular"),
              (std::vector<std::string>{
                  "singular.AdRevenue(IronSource, USD, 0.250000, inst-1, Rewarded A, auction-9, somenet, Double_Coins, rewarded_video)"}));
}

// The same service on the desktop kit, through the orchestrator.
class IronSourceOnDesktopKitTest : public slidehaul_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Makes the service known to the orchestrator, which then creates the wrapper from the
        // configuration; these tests never build one themselves.
        IronSourceWrapper::Register();
    }
    static nlohmann::json Document() {
        nlohmann::json doc = BaseDocument();
        doc["ad_networks"] = nlohmann::json::array({Network(7, "IronSource")});
        doc["ads"] = {Location("double_coins", {Ad(7, "video", "Double_Coins")}, 10),
                      Location("between_scenes", {Ad(7, "interstitial", "Between_Scenes")}, 11)};
        return doc;
    }
};

TEST_F(IronSourceOnDesktopKitTest, ARewardedShowPaysOnlyWhenWatchedAndReportsItsRevenue) {
    StartEnabled(Document());
    ASSERT_EQ(AdServices::ad_services.size(), 1u);
    // Shows that the configured network really became this wrapper and not some other service.
    ASSERT_NE(dynamic_cast<IronSourceWrapper*>(AdServices::ad_services[0]), nullptr);
    struct Case {
        platform::AdShowOutcome outcome;
        bool paid;
    };
    // Three shows in a row on the same service. Both an early close and a plain showing must end
    // without payment.
    for (const Case& c : {Case{platform::AdShowOutcome::WATCHED, true}, Case{platform::AdShowOutcome::CLOSED_EARLY, false},
                          Case{platform::AdShowOutcome::SHOWN, false}}) {
        // Gives the kit time to load its next video, as the round before used one up.
        Seconds(1);
        ASSERT_TRUE(AdServices::CanShowAd("double_coins")) << "the kit loaded its video by itself";
        platform::SimulatedAdNetwork::QueueShow(7, "video", {c.outcome, 1.0});
        // Cleared just before the show, so the revenue check below counts this round alone.
        CallRecorder::Clear();
        int calls = 0;
        bool paid = false;
        // Calls are counted apart from the result, so a callback that ran twice would not pass
        // unnoticed.
        ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool watched) {
            ++calls;
            paid = watched;
        }));
        Seconds(1);
        EXPECT_EQ(calls, 1) << platform::AdShowOutcomeName(c.outcome);
        EXPECT_EQ(paid, c.paid) << platform::AdShowOutcomeName(c.outcome);
        // Revenue belongs to the impression and not to the reward, so the two unpaid shows report
        // it as well.
        EXPECT_EQ(Calls("AdRevenue").size(), 1u) << "one paid impression per show";
    }
}

TEST_F(IronSourceOnDesktopKitTest, AKitThatCannotStartLeavesTheNetworkOut) {
    platform::SimulatedAdNetwork::SetInitError(7, "no");
    // The start is done step by step, because StartEnabled expects an ad layer that ends up
    // enabled, and this one does not.
    Install(Document());
    AdServices::Init();
    Frame();
    EXPECT_TRUE(AdServices::ad_services.empty());
    // The network left out was the only one configured, so the whole ad layer ends up disabled.
    EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED);
    EXPECT_TRUE(Logged("Failed to add ad service ID: IronSource with error: the mediation kit did not start"));
}

TEST_F(IronSourceOnDesktopKitTest, AFailedVideoLoadIsTriedAgainByTheKitAfterItsRetryDelay) {
    // Only the next load is scripted to fail, so the retry can succeed.
    platform::SimulatedAdNetwork::QueueLoad(7, "video", {platform::AdLoadOutcome::FAILED});
    StartEnabled(Document());
    EXPECT_FALSE(AdServices::CanShowAd("double_coins"));
    // Taken after the failure, so the comparison below counts the retry alone.
    const size_t loads = CallRecorder::Count("ads.7", "Load");
    // The retry runs on the unscaled clock. Moving it forward by hand passes the whole delay
    // without running the frames in between.
    platform::Time::unscaled_time += platform::DesktopMediationKit::RETRY_SECONDS;
    Frame();
    Frame();
    EXPECT_EQ(CallRecorder::Count("ads.7", "Load"), loads + 1);
    EXPECT_TRUE(AdServices::CanShowAd("double_coins"));
    // The clock is global and would otherwise carry its new value into later tests.
    platform::Time::unscaled_time = 0;
}

TEST_F(IronSourceOnDesktopKitTest, ARefusedShowHandsTheRequestToTheNextNetwork) {
    // A default and not a queued outcome, so each video load of network 7 fails and its kit never
    // has one to show.
    platform::SimulatedAdNetwork::SetDefaultLoad(7, "video", {platform::AdLoadOutcome::FAILED});
    StartEnabled();   // rewarded videos of networks 7 and 17 at "double_coins", 7 first
    AdData* unit7 = nullptr;
    for (AdData* unit : AdServices::unique_ads)
        if (unit->ad_network_id == 7 && unit->type == AdData::TYPE_VIDEO) unit7 = unit;
    ASSERT_NE(unit7, nullptr);
    unit7->state = AdData::STATE_LOADED;   // marked loaded, but the kit has no video
    CallRecorder::Clear();
    std::vector<bool> results;
    // The call still succeeds although the first network refuses, because the request moves on to
    // network 17 within the same call.
    ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool watched) { results.push_back(watched); }));
    EXPECT_EQ(AdServices::active_service->service_id, 17);
    EXPECT_EQ(unit7->state, AdData::STATE_EMPTY) << "the refused unit is emptied";
    // The wrapper asks for availability first, so the refusal comes before the kit is told to show
    // anything.
    EXPECT_EQ(CallRecorder::Count("ironsource", "showRewardedVideo"), 0u);
    Seconds(1);
    // One result for the one request: the refusal by network 7 must not reach the caller as an
    // extra false.
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
