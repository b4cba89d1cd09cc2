/*
 * Checks the stored coins, makes both changes in memory, then saves once; if that fails, both are
 * undone and saved again.
 */
#include "town/CoinPurchase.h"

#include <algorithm>

#include "levelflow/ProgressCont.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"

namespace town {

using levelflow::ProgressCont;
using Pebblin::SavedData;

bool CoinPurchase::Make(int price, const std::function<void()>& record, const std::function<void()>& take_back) {
    // A price of -5 becomes 0; unclamped, the subtraction below would hand out coins.
    const int cost = std::max(price, 0);
    if (platform::Preferences::GetInt(ProgressCont::TOTAL_COINS_KEY, 0) < cost) return false;
    record();
    const int left = ProgressCont::AddToStoredCoins(-cost, false);
    // Save() answers true also when the file was not written; that shows in save_failed.
    if (!SavedData::Save() || SavedData::save_failed) {
        take_back();
        ProgressCont::AddToStoredCoins(cost, false);
        SavedData::Save();
        return false;
    }
    if (ProgressCont* coins = ProgressCont::itself) {
        coins->SetCoin(-cost);
        // The live counter ends on the stored total, whatever it held before.
        coins->coin_number = left;
    }
    return true;
}

}  // namespace town
