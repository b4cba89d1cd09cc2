// Ads shown through the ad layer reach the impression counting: the counter
// in the saved data and the kits' impression events.
#include "tests/ads/AdsFixture.h"

#include "analytics/AnalyticsHelper.h"
#include "analytics/FirebaseWrapper.h"

namespace {

using Pebblin::AdServices;
using Pebblin::AnalyticsHelper;
using Pebblin::SavedData;

// Runs real ad shows through the ad layer and checks what each finished one leaves behind: the
// saved total goes up by one and an ad_finished event carries that new total. ShowAndFinish drives
// a show to its end, and FinishedEvents then picks the matching events out of the recorded kit
// calls.
class AdImpressionsTest : public slidehaul_test::AdsFixture {
protected:
    void TearDown() override {
        Pebblin::FirebaseWrapper::Reset();
        AdsFixture::TearDown();
    }
    // Starts a show and runs up to five frames until the layer leaves its showing state. A failed
    // ASSERT here ends only this helper, so the test body still goes on to its own checks.
    void ShowAndFinish(const std::string& keyword) {
        ASSERT_TRUE(AdServices::ShowAd(keyword, [](bool) {}));
        for (int i = 0; i < 5 && AdServices::state == AdServices::STATE_SHOWING_AD; ++i) Frame();
        ASSERT_NE(AdServices::state, AdServices::STATE_SHOWING_AD);
    }
    // The comma in the prefix keeps out events whose names merely begin with ad_finished, such as
    // ad_finished_24h_4.
    std::vector<std::string> FinishedEvents() const {
        std::vector<std::string> out;
        for (const auto& c : platform::CallRecorder::Calls()) {
            const std::string s = c.ToString();
            if (s.find("firebase.LogEvent(ad_finished,") == 0) out.push_back(s);
        }
        return out;
    }
};

TEST_F(AdImpressionsTest, EveryShownAdCountsOnceAndIsPassedOnWithItsNewTotal) {
    Pebblin::FirebaseWrapper::SetUp();
    platform::MainThreadQueue::Drain();
    StartEnabled();
    // Starting from 4 rather than zero shows that the saved total is continued: the two shows must
    // give 5 and then 6.
    SavedData::SetInt(AnalyticsHelper::TOTAL_ADS_FINISHED, 4);
    platform::CallRecorder::Clear();

    ShowAndFinish("between_scenes");
    EXPECT_EQ(SavedData::GetInt(AnalyticsHelper::TOTAL_ADS_FINISHED, 0), 5);
    Seconds(100);   // past the next-ad delay
    ShowAndFinish("double_coins");
    EXPECT_EQ(SavedData::GetInt(AnalyticsHelper::TOTAL_ADS_FINISHED, 0), 6)
        << "the show's other tracked events (request, finished, ...) do not count";

    const std::vector<std::string> finished = FinishedEvents();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NE(finished[0].find("ad_type=interstitial, finished_count=5"), std::string::npos) << finished[0];
    EXPECT_NE(finished[1].find("ad_type=video, finished_count=6"), std::string::npos) << finished[1];
}

}  // namespace
