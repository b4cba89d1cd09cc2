// The own network's desktop library for real: house ads fetched from the
// local services server (started here on 127.0.0.1) into the one shared
// cache, shown through the ad layer and the network's service, and what a
// player sees and presses.
#include "tests/ads/AdsFixture.h"
#include "tests/tools/LocalServices.h"

#include <filesystem>
#include <fstream>

#include "ads/AdData.h"
#include "ads/PebblinAds.h"
#include "ads/PebblinWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/native/BrowserOpener.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/DesktopHouseAds.h"
#include "platform/native/HouseAdPicture.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PebblinHostBridge.h"
#include "platform/net/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/ParentalGate.h"
#include "tools/services/ServicesServer.h"

using platform::DesktopAdOverlay;
using platform::HouseAdCache;
using platform::NativeBridge;
using Pebblin::AdData;
using Pebblin::AdService;
using Pebblin::AdServices;

namespace {

// Runs the desktop house-ad library against a real local server and checks what reaches the
// screen, the browser and the server's request log. Start installs the host bridge with a
// catalogue address and starts the ad layer on it. From then on nothing moves unless a test runs
// frames through HouseFrame, directly or by way of Until and HouseSeconds. The ad layer, the
// engine, the native bridge and the browser opener are global state, so SetUp builds them afresh
// and TearDown takes them down again. Tests look up what is shown by its object path in the scene.
class HouseAdsOnServerTest : public slidehaul_test::AdsFixture {
protected:
    // The base fixture goes first because the server is started in its folder. A failed ASSERT
    // here ends SetUp at once and the test body is not run.
    void SetUp() override {
        AdsFixture::SetUp();
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartTrustedServer(server, dir.Path(), &error)) << error;
        // Addresses are recorded instead of opened. Returning true tells the caller that the
        // opening worked.
        platform::BrowserOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The old scene and bridge go before the new PebblinAds component is made, and the wrapper
        // is registered last. All of it has to stand before Start brings up the ad layer.
        platform::Engine::Reset();
        NativeBridge::Reset();
        PebblinAds::Reset();
        platform::Engine::CreateObject("Pebblin")->AddComponent<PebblinAds>();
        Pebblin::PebblinWrapper::Register();
    }
    void TearDown() override {
        ResetAds();
        PebblinAds::Reset();
        platform::Engine::Reset();
        NativeBridge::Reset();
        host.reset();
        // Open requests are cancelled before the server stops, so none is left waiting on a server
        // that has gone.
        platform::Http::CancelAll();
        server.Stop();
        // The opener captured this fixture by pointer, so it must be taken out before the fixture
        // is destroyed.
        platform::BrowserOpener::SetOpener(nullptr);
        platform::Settings::Clear();
        AdsFixture::TearDown();
    }
    // Four locations, each with one ad of network 17 and each of a different type. That makes the
    // four unique ads Start waits for, and lets Unit find an ad by its type alone.
    static nlohmann::json Document() {
        nlohmann::json doc = BaseDocument();
        doc["ad_networks"] = nlohmann::json::array({Network(17, "Pebblin Ads")});
        doc["ads"] = {Location("double_coins", {Ad(17, "video", "")}), Location("between_scenes", {Ad(17, "interstitial_video", "")}),
                      Location("start_panel", {Ad(17, "panel", "")}), Location("start", {Ad(17, "interstitial", "")})};
        doc["info"]["platform"] = "android";
        doc["settings"]["pebblin_ads_closable_video_enabled"] = true;
        // The server-down test runs 5 s of frames and expects no new catalogue request, so this
        // value has to stay well above that.
        doc["settings"]["pebblin_ads_cache_failed_timeout"] = 60;
        return doc;
    }
    // The library's host with this catalogue address, the ad layer started
    // on it, and frames until the library has answered every load.
    void Start(const std::string& catalog_url) {
        // The address is set before the ad layer starts, because starting it sets off the first
        // loads.
        host = platform::PebblinHostBridge::Install();
        host->catalog_url = catalog_url;
        StartEnabled(Document());
        // The count is checked first because none_of is true for an empty list, which would end
        // the wait before any ad existed. A load that failed counts as answered too, so Start also
        // returns when the server is down.
        Until([] { return AdServices::unique_ads.size() == 4 && std::none_of(AdServices::unique_ads.begin(), AdServices::unique_ads.end(),
                                                                               [](AdData* u) { return u->state == AdData::STATE_LOADING; }); });
    }
    // A frame of the game loop as the services root runs it, the house
    // library in it: game time stands still while a full-screen ad is up.
    // Then a short wait on the sockets so the server's answers arrive.
    void HouseFrame(double dt = 0.1) {
        // The simulated network and the host bridge get the full dt, the ad layer only the scaled
        // one. With a time scale of 0, a frame of 0.1 adds 0.1 to wall and nothing to running, yet
        // an ad's countdown still moves on.
        const double game_dt = dt * platform::Time::time_scale;
        wall += dt;
        running += game_dt;
        platform::SimulatedAdNetwork::Update(dt);
        platform::PebblinHostBridge::Update(dt);
        // The queue is drained between the library's update and the ad layer's, so an answer
        // posted in this frame is seen by AdServices in the same frame.
        platform::MainThreadQueue::Drain();
        AdServices::Update(game_dt);
        platform::Http::Wait(2);
    }
    // Runs frames until done() holds, at most 5000 of them, which is 500 s of simulated time. The
    // condition is tested before each frame, so one that already holds costs no frame. It is
    // called once more for the ASSERT and should therefore change nothing. A failed ASSERT leaves
    // only this helper, not the test that called it.
    template <class Done>
    void Until(Done done) {
        for (int i = 0; i < 5000 && !done(); ++i) HouseFrame();
        ASSERT_TRUE(done());
    }
    void HouseSeconds(double s) {
        // The added 0.5 rounds to the nearest frame. 0.3 / 0.1 comes out just under 3 in floating
        // point and would be cut to 2 frames; with the 0.5 it gives 3.
        for (int i = 0; i < static_cast<int>(s / 0.1 + 0.5); ++i) HouseFrame();
    }
    // Gives null when no ad has the type. The tests use the result without a check, so they rely
    // on Start having made all four ads.
    AdData* Unit(const std::string& type) const {
        for (AdData* u : AdServices::unique_ads)
            if (u->type == type) return u;
        return nullptr;
    }
    // Null until Start has installed the host, and again after host is reset.
    platform::DesktopHouseAds* Library() const { return host ? host->HouseAds() : nullptr; }
    // Counts the house-ad requests the server received whose path ends in path_end, so ".png"
    // counts every picture and "/creatives.json" only the catalogue. The length is compared first
    // because the unsigned subtraction would wrap for a path shorter than the ending.
    size_t HouseRequests(const std::string& path_end) const {
        size_t n = 0;
        for (const auto& r : server.RequestsOfKind("house_ads"))
            if (r.path.size() >= path_end.size() && r.path.compare(r.path.size() - path_end.size(), path_end.size(), path_end) == 0) ++n;
        return n;
    }
    // The path is taken below NativeAdOverlay. A missing object or label gives an empty text, so a
    // wrong path fails the comparison instead of crashing.
    static std::string OverlayText(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find("NativeAdOverlay/" + path);
        auto* label = g ? g->GetComponent<platform::Label>() : nullptr;
        return label ? label->text : "";
    }
    // Takes the full path, unlike OverlayText, because the panel's picture does not sit under the
    // overlay. An object or image that is missing gives an empty name.
    static std::string Picture(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path);
        auto* image = g ? g->GetComponent<platform::Image>() : nullptr;
        return image ? image->sprite : "";
    }
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    static constexpr const char* SERVER_DOWN = "https://127.0.0.1:1/house-ads/creatives.json";

    services_server::ServicesServer server;
    std::shared_ptr<platform::PebblinHostBridge> host;
    // The addresses handed to the browser opener, in order. Its size shows whether a press opened
    // a page once, twice or not at all.
    std::vector<std::string> opened;
};

// Four ad types ask for creatives, yet the server may see one catalogue request and one request
// for each of its three pictures.
TEST_F(HouseAdsOnServerTest, OneCacheIsFetchedOnceForEveryAdType) {
    Start(server.HouseAdsUrl());
    for (const char* type : {"interstitial", "interstitial_video", "video", "panel"})
        EXPECT_EQ(Unit(type)->state, AdData::STATE_LOADED) << type;
    EXPECT_EQ(HouseRequests("/creatives.json"), 1u);
    EXPECT_EQ(HouseRequests(".png"), 3u);
    EXPECT_EQ(Library()->Cache().source, "server");
    // Showing and loading again is served from the same cache.
    ASSERT_TRUE(AdServices::ShowAd("double_coins", nullptr));
    HouseSeconds(1);
    DesktopAdOverlay::Close();
    // A shown ad has to be loaded again before it can be shown again. Waiting for that second load
    // is what makes the unchanged request counts below mean something.
    Until([&] { return Unit("video")->state == AdData::STATE_LOADED; });
    EXPECT_EQ(HouseRequests("/creatives.json"), 1u);
    EXPECT_EQ(HouseRequests(".png"), 3u);
    // The library's own count has to agree with what the server saw.
    EXPECT_EQ(Library()->Cache().catalog_requests, 1);
}

// Shows the same ad twice, once past its 15 s and once closed early, and checks both the countdown
// text and the single result given to the callback.
TEST_F(HouseAdsOnServerTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    Start(server.HouseAdsUrl());
    struct Case {
        double close_after;   // seconds on screen before the close button is pressed
        bool paid;
    };
    // The video counts down from 15. After 15.1 s, 151 frames of 0.1, it is past its end by a
    // frame, so small rounding errors in the sum don't matter. After 5.5 s there are 9.5 s left,
    // which the countdown shows as 10.
    for (const Case c : {Case{15.1, true}, Case{5.5, false}}) {
        // In the second round the ad was just shown and must first have loaded again.
        Until([&] { return Unit("video")->state == AdData::STATE_LOADED; });
        // A list and not a single flag, so that a callback that came twice, or not at all, would
        // fail the comparison below.
        std::vector<bool> results;
        ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool watched) { results.push_back(watched); }));
        ASSERT_TRUE(DesktopAdOverlay::IsOpen());
        EXPECT_EQ(OverlayText("Heading"), "Rewarded video");
        EXPECT_EQ(OverlayText("Network"), "Pebblin Ads");
        EXPECT_EQ(OverlayText("Countdown"), "Reward in 15");
        EXPECT_EQ(Picture("NativeAdOverlay/Creative/Picture").rfind("house_ad/", 0), 0u);
        // A slideshow: the picture changes while it plays.
        const std::string first = Picture("NativeAdOverlay/Creative/Picture");
        HouseSeconds(c.close_after);
        EXPECT_EQ(OverlayText("Countdown"), c.paid ? "Reward earned! Close the ad" : "Reward in 10");
        // Only the early close checks for a changed picture. By the end of the video the slideshow
        // might have come round to the first one again.
        if (!c.paid) {
            EXPECT_NE(Picture("NativeAdOverlay/Creative/Picture"), first);
        }
        EXPECT_TRUE(results.empty()) << "nothing is decided while the ad is up";
        DesktopAdOverlay::Close();
        // Three frames for the close to travel from the overlay to the ad layer, which then calls
        // back.
        HouseSeconds(0.3);
        EXPECT_EQ(results, std::vector<bool>{c.paid}) << "closed after " << c.close_after << " s";
        // The service must be free again after each show, paid or not, or the next round could not
        // start.
        EXPECT_EQ(AdServices::ad_services[0]->state, AdService::STATE_ENABLED);
    }
}

TEST_F(HouseAdsOnServerTest, WithTheServerDownEveryTypeHasNoFillAndTheGameGoesOn) {
    // Start returns here too, since it waits only until no ad is loading any more, whatever the
    // outcome.
    Start(SERVER_DOWN);
    for (const char* type : {"interstitial", "interstitial_video", "video", "panel"})
        EXPECT_NE(Unit(type)->state, AdData::STATE_LOADED) << type;
    EXPECT_EQ(Library()->Cache().state, HouseAdCache::STATE_FAILED);
    std::vector<bool> results;
    EXPECT_FALSE(AdServices::ShowAd("double_coins", [&](bool watched) { results.push_back(watched); }));
    EXPECT_FALSE(DesktopAdOverlay::IsOpen());
    // Failed loads leave the ad layer itself enabled.
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    // Asked again at the next loads, after the failed timeout, not before.
    const int asked = Library()->Cache().catalog_requests;
    // Five seconds lie well inside the failed timeout of 60 set in Document, so the request count
    // must stand still.
    HouseSeconds(5);
    EXPECT_EQ(Library()->Cache().catalog_requests, asked);
}

TEST_F(HouseAdsOnServerTest, InterstitialAndVideoClickThroughsOpenTheGamesPage) {
    Start(server.HouseAdsUrl());
    ASSERT_TRUE(AdServices::ShowAd("start", nullptr));
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    EXPECT_EQ(OverlayText("Heading"), "Ad");
    // The creative on the card, its title under its picture, its page opened when pressed.
    std::string page;
    // Which creative is shown is not fixed, so it is looked up by the picture on the card. If none
    // matched, page would stay empty and the check on its beginning would fail.
    for (const auto& e : Library()->Cache().Creatives())
        if (e.texture == Picture("NativeAdOverlay/Creative/Picture")) {
            EXPECT_EQ(OverlayText("Creative/Slogan"), e.creative.title);
            page = e.creative.click_url;
        }
    EXPECT_EQ(page.rfind("https://www.example.com/games/", 0), 0u);
    DesktopAdOverlay::Click();
    // Compares the whole list: exactly one page was opened, and it belongs to the creative on
    // screen.
    EXPECT_EQ(opened, std::vector<std::string>{page});
    DesktopAdOverlay::Close();
    HouseSeconds(0.3);
    bool clicked = false;
    // The click must also be reported. The kind is tested first, so fields[0] is read only from
    // url records.
    for (const auto& r : Pebblin::AdReporting::Recorded())
        clicked |= r.kind == "url" && r.fields[0].find("action=click") != std::string::npos &&
                   r.fields[0].find("ad_type=interstitial") != std::string::npos;
    EXPECT_TRUE(clicked);
}

// Builds the gate's dialog by hand, with four answer buttons that each hold a label, then answers
// wrongly and rightly while the same ad stays up.
TEST_F(HouseAdsOnServerTest, AClickThroughAsksTheParentalQuestionBeforeOpeningAnything) {
    // The gate as the services root has it: over the ad, before the browser.
    platform::GameObject* holder = platform::Engine::CreateObject("ParentalGate");
    platform::GameObject* dialog = platform::Engine::CreateObject("Dialog", &holder->transform);
    std::vector<platform::Button*> answers;
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* b = platform::Engine::CreateObject("Answer" + std::to_string(i), &dialog->transform);
        answers.push_back(b->AddComponent<platform::Button>());
        platform::Engine::CreateObject("Text", &b->transform)->AddComponent<platform::Label>();
    }
    auto* gate = holder->AddComponent<ParentalGate>();
    gate->childrenObj = dialog;
    gate->answersObj = answers;
    // Puts the gate between a click and the opener. The guard is global and stays until it is
    // taken out at the end of the test.
    ParentalGate::GuardTheBrowser();
    Start(server.HouseAdsUrl());
    // Presses the first button whose label matches the result, or with false the first that does
    // not. Labels and result are read at the moment of the press, so it works for whichever
    // question is up.
    auto press = [&](bool right) {
        for (platform::Button* b : answers)
            if ((b->game_object->GetComponentInChildren<platform::Label>(true)->text == std::to_string(gate->result)) == right) {
                b->Click();
                return;
            }
    };
    ASSERT_TRUE(AdServices::ShowAd("start", nullptr));
    // The wrong answer comes first. The second pass finds the list still empty before its own
    // answer, which shows that the wrong one closed the gate without opening the page.
    for (bool right : {false, true}) {
        DesktopAdOverlay::Click();
        EXPECT_TRUE(gate->Showing());
        EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
        press(right);
        EXPECT_FALSE(gate->Showing());
    }
    ASSERT_EQ(opened.size(), 1u) << "the right answer opens the page, once";
    EXPECT_EQ(opened[0].rfind("https://www.example.com/games/", 0), 0u);
    // TearDown clears the opener but not the guard, so it is removed here, before the gate it
    // leads to is gone.
    platform::BrowserOpener::SetGuard(nullptr);
}

TEST_F(HouseAdsOnServerTest, ThePanelShowsAPictureUntilHidden) {
    Start(server.HouseAdsUrl());
    // For a panel ShowAd returns false even though the panel appears, so Shown() is what tells
    // whether it worked.
    EXPECT_FALSE(AdServices::ShowAd("start_panel", nullptr));
    // The panel is held by the library, so this reference can still be asked after the scene
    // object is gone.
    const platform::HouseAdPanel& panel = Library()->Panel();
    ASSERT_TRUE(panel.Shown());
    EXPECT_EQ(Picture("HouseAdPanel/Card/Picture").rfind("house_ad/", 0), 0u);
    // No frame has run since the show, so the panel is still at the start of its slide. Five
    // frames later it has arrived at 0.
    EXPECT_GT(panel.Offset(), 0.0f) << "it slides in";
    HouseSeconds(0.5);
    EXPECT_FLOAT_EQ(panel.Offset(), 0.0f);
    EXPECT_FALSE(AdServices::ShowAd("start_panel", nullptr)) << "once on screen, a second show changes nothing";
    platform::Engine::Find("HouseAdPanel/Card")->GetComponent<platform::Button>()->Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://www.example.com/games/", 0), 0u);
    // Hiding only starts the slide out. The object is still found right after the call and is gone
    // within the next half second.
    AdServices::HidePanelAd(true);
    EXPECT_TRUE(platform::Engine::Find("HouseAdPanel")) << "it slides out first";
    HouseSeconds(0.5);
    EXPECT_FALSE(panel.Shown());
    EXPECT_EQ(platform::Engine::Find("HouseAdPanel"), nullptr);
}

// Gives the server six catalogue entries, of which only one has both a usable id and a usable
// picture, and checks what the cache keeps in memory and on disk.
TEST_F(HouseAdsOnServerTest, CreativesTheServerGetsWrongAreLeftOut) {
    services_server::HouseAds ads = services_server::DrawnHouseAds();
    // The good picture is copied out first, because the whole image map is replaced next.
    const std::string good = ads.images["farm_friends.png"];
    // One proper picture and three bad ones: HTML under a .png name, a real PNG of 2000 by 4
    // pixels, which takes 2000 * 4 * 4 = 32000 bytes of pixels, and a picture cut off halfway.
    ads.images = {{"good.png", good},
                  {"text.png", "<html>not a picture</html>"},
                  {"wide.png", services_server::EncodePng(2000, 4, std::vector<uint8_t>(2000 * 4 * 4, 200))},
                  {"cut.png", good.substr(0, good.size() / 2)}};
    // "gone" names a picture the server does not have, and "../up" has a good picture but an id
    // that climbs out of a folder. "good" stays in although its click-through is no web address:
    // only the address is dropped, not the creative.
    ads.catalog = nlohmann::json{{"creatives",
                                  {{{"id", "good"}, {"title", "Good"}, {"image", "images/good.png"}, {"click_url", "javascript:alert(1)"}},
                                   {{"id", "text"}, {"title", "Text"}, {"image", "images/text.png"}},
                                   {{"id", "wide"}, {"title", "Wide"}, {"image", "images/wide.png"}},
                                   {{"id", "cut"}, {"title", "Cut"}, {"image", "images/cut.png"}},
                                   {{"id", "gone"}, {"title", "Gone"}, {"image", "images/gone.png"}},
                                   {{"id", "../up"}, {"title", "Up"}, {"image", "images/good.png"}}}}}
                      .dump();
    server.SetHouseAds(ads);
    Start(server.HouseAdsUrl());
    const auto& creatives = Library()->Cache().Creatives();
    ASSERT_EQ(creatives.size(), 1u);
    EXPECT_EQ(creatives[0].creative.id, "good");
    EXPECT_EQ(creatives[0].creative.click_url, "") << "a click-through that is no web address is dropped";
    ASSERT_TRUE(AdServices::ShowAd("start", nullptr));
    // The creative has no address left, so pressing it opens nothing.
    DesktopAdOverlay::Click();
    EXPECT_TRUE(opened.empty());
    DesktopAdOverlay::Close();
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(HouseAdCache::Folder())) files.push_back(f.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    // None of the rejected pictures may have been written to the folder.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"catalog.json", "good.png"}));
}

// Plays two runs in one test: the first fills the folder from the server, the second has only that
// folder to load from.
TEST_F(HouseAdsOnServerTest, CreativesKeptOnDiskServeTheNextRunWhenTheServerIsGone) {
    // A stray file in the folder goes at the next fetch.
    std::filesystem::create_directories(HouseAdCache::Folder());
    // The folder was made first because ofstream does not create missing folders. The temporary
    // stream closes the file at the end of the statement, before the library looks at it.
    std::ofstream(HouseAdCache::Folder() + "/old_ad.png") << "old";
    Start(server.HouseAdsUrl());
    EXPECT_FALSE(std::filesystem::exists(HouseAdCache::Folder() + "/old_ad.png"));
    // The next run: a new library, the server gone.
    ResetAds();
    // Takes down and rebuilds the same globals as TearDown and SetUp, but leaves the files on
    // disk, as a restart of the game would.
    PebblinAds::Reset();
    platform::Engine::Reset();
    NativeBridge::Reset();
    host.reset();
    platform::Engine::CreateObject("Pebblin")->AddComponent<PebblinAds>();
    Pebblin::PebblinWrapper::Register();
    server.Stop();
    // A kept picture grown past any picture's size is not read, and left out.
    std::ofstream(HouseAdCache::Folder() + "/truck_town.png") << std::string(platform::HouseAdPicture::MAX_BYTES + 1, '\0');
    Start(SERVER_DOWN);
    EXPECT_EQ(Library()->Cache().source, "disk");
    // Three pictures were kept by the first run, and the one overwritten with MAX_BYTES + 1 bytes
    // is left out, which leaves two.
    EXPECT_EQ(Library()->Cache().Creatives().size(), 2u);
    // Creatives from disk are enough to fill an ad with no server at all.
    EXPECT_EQ(Unit("video")->state, AdData::STATE_LOADED);
}

}  // namespace
