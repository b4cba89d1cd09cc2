// The start panel's component: it waits until a panel can be shown, asks
// for it once per visit, shows it in a ".full" build too, and hides it when
// it goes unless told to leave it.
#include "tests/ads/AdsFixture.h"

#include "ads/AdData.h"
#include "ads/AdService.h"
#include "ads/PanelAdController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using Pebblin::AdData;
using Pebblin::AdService;
using Pebblin::AdServices;
using Pebblin::PanelAdController;
using platform::Engine;

namespace {

// The own network as the panel sees it: a panel loads when asked, a show
// puts it up and reports false, as the network's panels do.
class PanelService : public AdService {
public:
    // Static because the registry builds the service and the tests hold no pointer to it. It
    // outlives a test, so SetUp empties it.
    static inline std::vector<std::string> calls;
    PanelService() { service_id = SERVICE_PEBBLIN; }
    void Init() override { state = STATE_ENABLED; }
    bool LoadAd(AdData* ad, const Pebblin::AdPreferences*) override {
        // A unit that is loading or loaded is refused before anything is recorded, so a count of
        // one load means one accepted request, not one ask.
        if (ad->state != AdData::STATE_EMPTY) return false;
        // The unit stays in loading until a test calls PanelLoaded, since nothing in this service
        // answers by itself.
        ad->SetStartedLoading();
        calls.push_back("load " + ad->key);
        return true;
    }
    bool ShowAd(AdData* ad) override {
        AdService::ShowAd(ad);
        calls.push_back("show " + ad->key);
        return false;
    }
    void HidePanelAd(bool animation) override { calls.push_back(std::string("hide ") + (animation ? "animated" : "at once")); }
};

class PanelAdControllerTest : public slidehaul_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Engine and clock are global; they are reset here and again in TearDown so that no
        // component or elapsed time carries over between tests.
        Engine::Reset();
        platform::Time::Reset();
        PanelService::calls.clear();
        Pebblin::AdServiceRegistry::Register("Pebblin.PebblinWrapper", [] { return std::make_unique<PanelService>(); });
    }
    void TearDown() override {
        Engine::Reset();
        platform::Time::Reset();
        AdsFixture::TearDown();
    }
    static nlohmann::json Document() {
        nlohmann::json doc = BaseDocument();
        doc["ad_networks"] = nlohmann::json::array({Network(17, "Pebblin Ads")});
        doc["ads"] = nlohmann::json::array({Location("start_panel", {Ad(17, "panel", "start")}, 20)});
        return doc;
    }
    // The engine owns the object, so the pointer returned is good until the object is destroyed or
    // the engine reset. autoClose is set before the first Step.
    PanelAdController* Place(bool auto_close = true) {
        platform::GameObject* o = Engine::CreateObject("StartPanelAd");
        auto* c = o->AddComponent<PanelAdController>();
        c->autoClose = auto_close;
        return c;
    }
    // One frame: the scene's components, then the ad layer.
    void Step() {
        Engine::Step(0.1f);
        Frame();
    }
    // The panel reports itself loaded, as the network does.
    static void PanelLoaded() {
        for (AdService* s : AdServices::ad_services) s->SetAdLoaded("", AdData::TYPE_PANEL);
    }
    static int Count(const std::string& call) {
        return static_cast<int>(std::count(PanelService::calls.begin(), PanelService::calls.end(), call));
    }
};

TEST_F(PanelAdControllerTest, WaitsForAPanelThenShowsItOncePerVisit) {
    for (const char* postfix : {"", ".full"}) {
        // Each postfix gets a fresh start, with ads, scene and call list cleared and the service
        // registered again, so the counts of one hold for both rounds separately.
        AdsFixture::ResetAds();
        Pebblin::AdServiceRegistry::Register("Pebblin.PebblinWrapper", [] { return std::make_unique<PanelService>(); });
        Engine::Reset();
        PanelService::calls.clear();
        PanelAdController* c = Place();
        Pebblin::AdServices::Init();
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(c->state, PanelAdController::STATE_WAITING) << "no configuration yet";
        Install(Document());
        Pebblin::AppConfig::bundle_id_postfix = postfix;
        Step();
        Step();
        ASSERT_EQ(Count("load start"), 1) << postfix;
        EXPECT_EQ(c->state, PanelAdController::STATE_WAITING) << "loading";
        PanelLoaded();
        Step();
        EXPECT_EQ(c->state, PanelAdController::STATE_SHOWING) << postfix;
        EXPECT_EQ(Count("show start"), 1) << "the first frame with a loaded panel shows it";
        // Twenty more frames and a direct Show must leave the count at one: the controller goes by
        // its own showing state, not by the false that ShowAd returned.
        for (int i = 0; i < 20; ++i) Step();
        c->Show();
        EXPECT_EQ(Count("show start"), 1) << "never asked again while showing, though the show reported false";
    }
}

TEST_F(PanelAdControllerTest, LeavingTheSceneHidesThePanelUnlessToldNotTo) {
    struct Case {
        bool auto_close;
        int hides;
    };
    Install(Document());
    AdServices::Init();
    Step();
    // With no service there would be nobody to record a hide, and the second case would pass
    // without testing anything.
    ASSERT_EQ(AdServices::ad_services.size(), 1u);
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        PanelService::calls.clear();
        PanelAdController* panel = Place(c.auto_close);
        Step();
        // No panel was reported loaded, so the hide comes from leaving alone. The count is taken
        // after one more step, and the component must not be used once its object is destroyed.
        Engine::Destroy(panel->game_object);
        Step();
        EXPECT_EQ(Count("hide at once"), c.hides) << "autoClose " << c.auto_close;
    }
}

TEST_F(PanelAdControllerTest, WithoutAutoShowItWaitsForItsShowCall) {
    Install(Document());
    AdServices::Init();
    PanelAdController* c = Place();
    // Set before the first frame. A loaded panel is then not enough: the controller stays disabled
    // until Show is called.
    c->autoShow = false;
    for (int i = 0; i < 3; ++i) Step();
    PanelLoaded();
    Step();
    EXPECT_EQ(c->state, PanelAdController::STATE_DISABLED);
    EXPECT_EQ(Count("show start"), 0);
    c->Show();
    EXPECT_EQ(c->state, PanelAdController::STATE_SHOWING);
    // Read when Hide runs, so setting it while the panel is showing still takes effect.
    c->animationOnClose = true;
    c->Hide();
    EXPECT_EQ(c->state, PanelAdController::STATE_DISABLED);
    EXPECT_EQ(Count("hide animated"), 1);
}

}  // namespace
