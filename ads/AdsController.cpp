/*
 * Maps each place in the game to its location keyword and passes the request to AdServices,
 * spacing out the ads between scenes with a counter.
 */
#include "ads/AdsController.h"

#include "platform/store/Preferences.h"

using Pebblin::AdServices;

void AdsController::TryShowInterstilial() {
    if (platform::Preferences::GetInt("levels_played", 0) < 3) return;
    scenes_count += 1;
    // With a limit of 3, the fourth counted call asks for the ad.
    if (scenes_count > SHOW_AD_AFTER_SCENES_NUM) {
        AdServices::ShowAd("between_scenes", nullptr);
        // Cleared even when no show started, so a refusal costs another four calls.
        scenes_count = 0;
    }
}

void AdsController::ShowCompleteMultiplierAd(Pebblin::OnAdFinished cb) { AdServices::ShowAd("double_coins", std::move(cb)); }
void AdsController::ShowHintAd(Pebblin::OnAdFinished cb) { AdServices::ShowAd("tool_unlock", std::move(cb)); }
void AdsController::ShowCoinAd(Pebblin::OnAdFinished cb) { AdServices::ShowAd("not_enough_coins", std::move(cb)); }
void AdsController::ShowStarAd(Pebblin::OnAdFinished cb) { AdServices::ShowAd("not_enough_coins", std::move(cb)); }
void AdsController::ShowSuitcaseAd(Pebblin::OnAdFinished cb) { AdServices::ShowAd("reward_coins", std::move(cb)); }
