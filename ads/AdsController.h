// The game's ad placements: one operation per place in the game that asks
// for an ad, each naming its location keyword. Rewards are given only in
// the callback and only when it reports a watched ad.
#pragma once

#include "ads/AdServices.h"

class AdsController {
public:
    static constexpr int SHOW_AD_AFTER_SCENES_NUM = 3;
    static inline int scenes_count = 0;

    static void TryShowInterstilial();
    static void ShowCompleteMultiplierAd(Pebblin::OnAdFinished cb);
    static void ShowHintAd(Pebblin::OnAdFinished cb);
    static void ShowCoinAd(Pebblin::OnAdFinished cb);
    static void ShowStarAd(Pebblin::OnAdFinished cb);
    static void ShowSuitcaseAd(Pebblin::OnAdFinished cb);
};
