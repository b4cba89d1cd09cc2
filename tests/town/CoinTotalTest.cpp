// Every coin writer adds to the stored total, never to a copy of its own.
#include "levelflow/ProgressCont.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "tests/rewards/LevelFixture.h"

namespace slidehaul_test {
namespace {

using levelflow::ProgressCont;
using platform::Preferences;

class CoinTotalTest : public LevelFixture {};

TEST_F(CoinTotalTest, TwoWritersInOneSceneShareOneTotal) {
    Preferences::SetInt(ProgressCont::TOTAL_COINS_KEY, 500);
    platform::Engine::Reset();
    auto* a = platform::Engine::CreateObject("CoinsA")->AddComponent<ProgressCont>();
    auto* b = platform::Engine::CreateObject("CoinsB")->AddComponent<ProgressCont>();
    Frames(1);
    a->SaveCoin(-100);  // a purchase
    b->SaveCoin(10);    // a reward paid by the other display
    EXPECT_EQ(Preferences::GetInt(ProgressCont::TOTAL_COINS_KEY), 410);
    EXPECT_EQ(b->coin_number, 410);
    // A writer outside any display (a shop without a coin counter).
    EXPECT_EQ(ProgressCont::AddToStoredCoins(-10), 400);
    a->SaveCoin(5);
    EXPECT_EQ(a->coin_number, 405);
}

TEST_F(CoinTotalTest, TotalNeverGoesBelowZero) {
    Preferences::SetInt(ProgressCont::TOTAL_COINS_KEY, 30);
    EXPECT_EQ(ProgressCont::AddToStoredCoins(-50), 0);
    EXPECT_EQ(Preferences::GetInt(ProgressCont::TOTAL_COINS_KEY, -1), 0);
    Preferences::SetInt(ProgressCont::TOTAL_COINS_KEY, -20);  // a broken store
    EXPECT_EQ(ProgressCont::AddToStoredCoins(5), 5);
}

}  // namespace
}  // namespace slidehaul_test
