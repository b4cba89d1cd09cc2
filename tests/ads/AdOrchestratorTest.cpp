// The ad layer's state is one object: a second orchestrator keeps its own
// services and units beside the game's, and a reset returns every field to
// a new one's.
#include "ads/AdOrchestrator.h"

#include "ads/AdData.h"
#include "ads/AdService.h"
#include "tests/ads/AdsFixture.h"

namespace {

using Pebblin::AdOrchestrator;
using Pebblin::AdServices;

class AdOrchestratorTest : public slidehaul_test::AdsFixture {};

// Every field a show or a configuration read changes, as text.
std::string Fields(const AdOrchestrator& o) {
    // Containers enter by size, and the active service, callback and preferences only by presence,
    // so texts of two objects can match although their addresses differ. A field added to the
    // orchestrator must be added here too, or the reset test will not notice it.
    std::string s = std::to_string(o.state) + " units " + std::to_string(o.unique_ads.size()) + " services " +
                    std::to_string(o.ad_services.size()) + " locations " + std::to_string(o.ad_locations.size()) + " priorities " +
                    std::to_string(o.ad_priorities.size()) + " active " + (o.active_service ? "yes" : "no");
    s += " timeouts " + std::to_string(o.forced_ads_timeout) + "/" + std::to_string(o.forced_location_branch_end_timeout);
    s += " delays " + std::to_string(o.next_ad_delay) + "/" + std::to_string(o.forced_location_delay);
    s += " shown " + std::to_string(o.interstitials_shown) + "/" + std::to_string(o.interstitial_videos_shown) + "/" +
         std::to_string(o.rewarded_videos_shown) + "/" + std::to_string(o.total_shown);
    s += " privacy " + std::to_string(o.age_over_kids_protection_limit) + std::to_string(o.consent_to_collect_data) +
         std::to_string(o.user_age) + std::to_string(o.ad_services_initialized) + std::to_string(o.allow_to_change_privacy_settings) +
         std::to_string(o.is_privacy_settings_collected) + std::to_string(o.is_privacy_init_locked);
    s += " show " + std::to_string(o.ad_completed) + " " + std::to_string(o.adShowingStateTimer) + " " + std::to_string(o.start_show_ad) +
         " " + (o.m_onAdFinishedCallback ? "callback" : "none") + " preferences " + (o.ad_load_preferences ? "yes" : "no");
    return s;
}

// Both orchestrators work from the same installed document, so equal counts are expected and
// separateness has to be shown in other ways.
TEST_F(AdOrchestratorTest, ASecondOrchestratorKeepsItsOwnServicesBesideTheGames) {
    Install(BaseDocument());
    AdOrchestrator other;
    other.Init();
    // With the configuration already loaded, one update after Init is enough to reach the enabled
    // state.
    other.Update(0.1);
    ASSERT_EQ(other.state, AdOrchestrator::STATE_ENABLED);
    // The base document has two networks and three ads, two at "double_coins" and one between
    // scenes.
    EXPECT_EQ(other.ad_services.size(), 2u);
    EXPECT_EQ(other.unique_ads.size(), 3u);
    // This has to be checked before StartEnabled, which enables the game's orchestrator itself.
    EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED) << "the game's orchestrator was not started";
    EXPECT_TRUE(AdServices::ad_services.empty());

    StartEnabled();
    EXPECT_EQ(AdServices::ad_services.size(), 2u);
    // Matching counts could come from one shared set, so each service of one is compared by
    // address with those of the other.
    for (Pebblin::AdService* mine : other.ad_services)
        for (Pebblin::AdService* games : AdServices::ad_services) EXPECT_NE(mine, games) << "services are not shared";
    other.Reset();
    EXPECT_TRUE(other.ad_services.empty());
    EXPECT_EQ(AdServices::ad_services.size(), 2u) << "resetting one leaves the other";
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

TEST_F(AdOrchestratorTest, ResetReturnsEveryFieldToANewOrchestrators) {
    // Taken from a temporary before anything starts, as the reference for the comparison after the
    // reset.
    const std::string fresh = Fields(AdOrchestrator());
    StartEnabled();
    // These calls and the show below move different groups of fields away from their defaults:
    // preferences, privacy, age and the running show.
    AdServices::SetAdLoadPreferences({});
    AdServices::WaitForPrivacySettings(true);
    AdServices::SetUserAge(9);
    bool finished = false;
    // No frame runs between this call and the reset, so the callback is still pending when the
    // reset comes.
    ASSERT_TRUE(AdServices::ShowAd(Pebblin::AdLocationKeyword("double_coins"), [&](bool) { finished = true; }));
    // Without this check, the comparison after the reset could pass even if nothing had ever
    // changed.
    ASSERT_NE(Fields(AdServices::Orchestrator()), fresh);

    AdServices::Reset();
    EXPECT_EQ(Fields(AdServices::Orchestrator()), fresh);
    EXPECT_EQ(&AdServices::state, &AdServices::Orchestrator().state) << "the static names stay those of the owned object";
    // Ten frames of 0.1 s give the simulated network and the main-thread queue time to deliver a
    // late close event.
    Seconds(1);
    EXPECT_FALSE(finished) << "a show forgotten by the reset never calls back";
}

}  // namespace
