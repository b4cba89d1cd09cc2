// Every coin writer adds to the stored total, never to a copy of its own.
#include <fstream>
#include <sstream>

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

// A reward can be saved before the counter's first frame (a level won at
// once): it adds to the stored totals, not to the display's zero.
TEST_F(CoinTotalTest, ARewardSavedBeforeTheFirstFrameAddsToTheStoredTotals) {
    Preferences::SetInt(ProgressCont::TOTAL_STARS_KEY, 40);
    Preferences::SetInt(ProgressCont::TOTAL_COINS_KEY, 500);
    platform::Engine::Reset();
    auto* counter = platform::Engine::CreateObject("Counter")->AddComponent<ProgressCont>();
    counter->SaveStar(3);
    counter->SaveCoin(20);
    EXPECT_EQ(Preferences::GetInt(ProgressCont::TOTAL_STARS_KEY), 43);
    EXPECT_EQ(Preferences::GetInt(ProgressCont::TOTAL_COINS_KEY), 520);
    Frames(1);
    EXPECT_EQ(counter->star_number, 43);
    EXPECT_EQ(counter->coin_number, 520);
}

// The preference store is the counters' home, the saved data their copy:
// a store that was damaged and made anew gets them back, also when the
// process ended without a last save (the copy comes with the autosave).
TEST_F(CoinTotalTest, ADamagedPreferenceStoreLosesNoCounter) {
    const std::vector<std::pair<std::string, int>> counters = {
        {"total_coins", 250}, {"total_stars", 17}, {"current_level", 9}, {"current_phantom_level", 12}};
    for (const auto& [key, value] : counters) Preferences::SetInt(key, value);
    Preferences::Save();
    Seconds(1.5f);
    std::stringstream file;
    file << std::ifstream(dir / "saved_data.json").rdbuf();
    StopRuntime();
    std::ofstream(dir / "saved_data.json", std::ios::trunc) << file.str();  // as the kill left it
    for (const char* name : {"preferences.sqlite-wal", "preferences.sqlite-shm"}) std::filesystem::remove(dir / name);
    std::ofstream(dir / "preferences.sqlite", std::ios::trunc) << "not a database any more";
    StartRuntime();
    for (const auto& [key, value] : counters) EXPECT_EQ(Preferences::GetInt(key, -1), value) << key;
}

}  // namespace
}  // namespace slidehaul_test
