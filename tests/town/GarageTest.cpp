// The showroom: the first start, gift trucks, browsing, buying and the fade.
#include <filesystem>
#include <fstream>

#include "levelflow/ProgressCont.h"
#include "platform/core/GameObject.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"
#include "tests/store/KillPointFileSystem.h"
#include "tests/world/WorldFixture.h"
#include "town/Garage.h"
#include "town/Truck.h"

namespace slidehaul_test {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Preferences;
using town::Garage;
using town::TruckData;

// Area numbers, matched against a truck's map_constraint. Tests that want no gift open BEACH + 1,
// which is area 2: no entry of TRUCKS carries that number, so neither gift truck is given there.
constexpr int FARM = 3;
constexpr int BEACH = 1;

// truck_01 for sale (300), truck_02 the farm's gift, truck_03 owned, truck_04 the beach's gift, truck_05 for sale (500).
const std::vector<std::pair<std::string, TruckData>> TRUCKS = {
    {"truck_01", {0, false, 300, false}}, {"truck_02", {FARM, true, 0, false}}, {"truck_03", {0, false, 0, true}},
    {"truck_04", {BEACH, true, 0, false}}, {"truck_05", {0, false, 500, false}}};

// Builds a small showroom by hand and opens it. Preferences and SavedData are separate from the
// garage object, so a test can store coins, a selection or a truck list before Open, then drive
// the garage by direct calls and read back what was stored.
class GarageTest : public WorldFixture {
protected:
    Garage* garage = nullptr;

    // The area decides which gift truck is due. With with_truck false the world has no player
    // truck and ProgressCont::itself stays null, which is how a purchase without a coin display is
    // set up.
    void Open(int area, bool with_truck = true) {
        Json objects = {Ground(), Manager(area)};
        if (with_truck) objects.push_back(TruckObj());
        Build(objects);
        GameObject* root = Engine::CreateObject("Garage");
        garage = root->AddComponent<Garage>();
        // The position in TRUCKS becomes the position in all_trucks, and truck_skins.trucks uses
        // the same one: index 0 is truck_01, index 4 is truck_05. Reordering TRUCKS breaks the
        // indexes used in the tests.
        for (const auto& [name, data] : TRUCKS) {
            GameObject* t = Engine::CreateObject(name, &root->transform);
            t->AddComponent<town::Truck>()->truck_data = data;
            garage->all_trucks.push_back(t);
        }
        garage->renderer_result = Engine::CreateObject("Picture", &root->transform)->AddComponent<platform::Image>();
        garage->garage_ui = Engine::CreateObject("Ui", &root->transform);
        garage->garage_ui->SetActive(false);
        auto button = [&](const std::string& name) { return Engine::CreateObject(name, &root->transform)->AddComponent<platform::Button>(); };
        garage->select_button = button("Select");
        garage->unlock_button = button("Unlock");
        garage->not_enough_button = button("NotEnough");
        // Each price label sits on its button's own object, so hiding the button hides the price
        // with it.
        garage->unlock_cost = garage->unlock_button->game_object->AddComponent<platform::Label>();
        garage->not_enough_cost = garage->not_enough_button->game_object->AddComponent<platform::Label>();
        // All references are set before the first frame runs and before the showroom opens, so the
        // garage finds them in both.
        Frames(1);
        garage->SetActiveGarage(true, 0, true);
    }
    static bool Shown(platform::Button* b) { return b->game_object->ActiveSelf(); }
    // Goes by which truck object is active, not by current_truck_index, so it checks what is on
    // show.
    std::string ShownTruck() const {
        for (GameObject* t : garage->all_trucks)
            if (t->ActiveSelf()) return t->name;
        return "";
    }
    // Reads the stored total, a missing key counting as 0. Tests write the literal key
    // total_coins, so the constant has to keep naming that key.
    static int Coins() { return Preferences::GetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, 0); }
};

TEST_F(GarageTest, FirstStartShowsTheDefaultTruckAndSavesTheSceneTrucks) {
    Open(BEACH + 1);
    // No gift is due in area 2 and no selection is stored, so the choice falls on truck_03, the
    // one entry of TRUCKS that starts unlocked.
    EXPECT_EQ(ShownTruck(), "truck_03");
    EXPECT_TRUE(Shown(garage->select_button));
    EXPECT_EQ(Garage::state, Garage::GARAGE_STATE_ON);
    // Opening alone writes the list. It is compared character for character, so the field names,
    // their order and the order of the trucks are all part of the saved form.
    EXPECT_EQ(Pebblin::SavedData::GetJSON("trucks_unlocked", ""),
              R"({"trucks":[{"map_constraint":0,"unlocked_with_map":false,"truck_cost":300,"is_unlocked":false},)"
              R"({"map_constraint":3,"unlocked_with_map":true,"truck_cost":0,"is_unlocked":false},)"
              R"({"map_constraint":0,"unlocked_with_map":false,"truck_cost":0,"is_unlocked":true},)"
              R"({"map_constraint":1,"unlocked_with_map":true,"truck_cost":0,"is_unlocked":false},)"
              R"({"map_constraint":0,"unlocked_with_map":false,"truck_cost":500,"is_unlocked":false}]})");
}

TEST_F(GarageTest, AnAreasGiftTruckIsGivenOnce) {
    Open(FARM);
    EXPECT_EQ(ShownTruck(), "truck_02");
    // Index 1 is truck_02, whose map_constraint of 3 equals the area: opening the showroom
    // unlocked it without a purchase.
    EXPECT_TRUE(garage->truck_skins.trucks[1].is_unlocked);
    garage->SelectTruck();
    EXPECT_EQ(Pebblin::SavedData::GetString("current_truck_selected", ""), "truck_02");
    // The garage pointer belongs to the run that ends here and is not used again until Open sets
    // it anew.
    Relaunch();
    Open(FARM);
    EXPECT_TRUE(garage->truck_skins.trucks[1].is_unlocked);
    EXPECT_FALSE(garage->truck_skins.trucks[3].is_unlocked);
    EXPECT_EQ(ShownTruck(), "truck_02");  // the stored selection, no new gift
}

TEST_F(GarageTest, SwipingSkipsOtherAreasGiftTrucksAndWraps) {
    Open(FARM);  // the farm's truck is given and shown first (index 1)
    std::vector<std::string> seen;
    // From index 1 the steps go to 2, over the beach's truck at 3 to 4, around to 0 and back to 1,
    // so four steps make a full round.
    for (int i = 0; i < 4; ++i) {
        garage->SelectNextTruck(+1);
        seen.push_back(ShownTruck());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"truck_03", "truck_05", "truck_01", "truck_02"}));
    garage->SelectNextTruck(-1);
    EXPECT_EQ(ShownTruck(), "truck_01");
    garage->SelectNextTruck(-1);
    EXPECT_EQ(ShownTruck(), "truck_05");  // left from the first wraps to the last browsable
}

TEST_F(GarageTest, ALockedTruckShowsItsPriceAndBuyingPaysOnce) {
    Preferences::SetInt("total_coins", 300);
    Open(BEACH + 1);
    garage->SelectNextTruck(+1);  // truck_05, 500: too dear
    EXPECT_EQ(ShownTruck(), "truck_05");
    EXPECT_TRUE(Shown(garage->not_enough_button));
    EXPECT_FALSE(Shown(garage->unlock_button));
    EXPECT_EQ(garage->not_enough_cost->text, "500");
    // Called although the unlock button is hidden: BuyTruck itself has to compare the 300 coins
    // with the price of 500.
    garage->BuyTruck();
    EXPECT_EQ(Coins(), 300);
    garage->SelectNextTruck(+1);  // truck_01, 300: exactly affordable
    EXPECT_TRUE(Shown(garage->unlock_button));
    EXPECT_EQ(garage->unlock_cost->text, "300");
    garage->BuyTruck();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Shown(garage->select_button));
    // Gives enough for a second charge, so an unchanged total means the owned truck was refused,
    // not that money was short.
    Preferences::SetInt("total_coins", 1000);
    garage->BuyTruck();  // owned already
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(GarageTest, BuyingWithoutACoinDisplayPaysThroughTheStoredTotal) {
    Preferences::SetInt("total_coins", 800);
    Open(BEACH + 1, false);
    ASSERT_EQ(levelflow::ProgressCont::itself, nullptr);
    // One step left from index 2 lands on 0, because the farm's gift at index 1 is skipped in area
    // 2. Buying there takes 300 of the 800 coins and leaves 500.
    garage->SelectNextTruck(-1);
    ASSERT_EQ(ShownTruck(), "truck_01");
    garage->BuyTruck();
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(garage->truck_skins.trucks[0].is_unlocked);
}

TEST_F(GarageTest, APurchaseThatCannotBeSavedIsNotBoughtAndCostsNothing) {
    Preferences::SetInt("total_coins", 300);
    Open(BEACH + 1);
    garage->SelectNextTruck(-1);
    ASSERT_EQ(ShownTruck(), "truck_01");
    // The data directory turns into a file: no save can reach the disk.
    std::filesystem::remove_all(dir);
    { std::ofstream(dir.string()) << "in the way"; }
    // The purchase has to be dropped whole: the list in memory, the stored list, the coins and the
    // buttons must all read as they did before the call.
    garage->BuyTruck();
    EXPECT_FALSE(garage->truck_skins.trucks[0].is_unlocked);
    auto stored = town::TruckSkins::Parse(Pebblin::SavedData::GetJSON("trucks_unlocked", ""));
    ASSERT_TRUE(stored);
    EXPECT_FALSE((*stored)[0].is_unlocked) << "the stored list keeps no unpaid truck";
    EXPECT_EQ(Coins(), 300);
    EXPECT_TRUE(Shown(garage->unlock_button)) << "still offered for sale";
    EXPECT_FALSE(Shown(garage->select_button));
    // With the directory back, the same call goes through, so the failed attempt left nothing
    // behind that blocks a retry.
    std::filesystem::remove(dir);
    std::filesystem::create_directories(dir);
    garage->BuyTruck();
    EXPECT_TRUE(garage->truck_skins.trucks[0].is_unlocked);
    EXPECT_EQ(Coins(), 0);
}

// Whatever moment the process ends at, the next launch finds the truck
// paid for and owned, or neither.
TEST_F(GarageTest, APurchaseEndedAtAnyMomentKeepsTruckAndPaymentTogether) {
    Preferences::SetInt("total_coins", 300);
    Open(BEACH + 1);
    // Puts the 300 coins on disk before recording starts. Otherwise an early snapshot could lack
    // them, and a locked truck with 0 coins would look like a lost payment.
    Preferences::Save();
    garage->SelectNextTruck(-1);
    ASSERT_EQ(ShownTruck(), "truck_01");
    KillPointFileSystem watched(dir);
    platform::Files::SetFileSystem(&watched);
    garage->BuyTruck();
    // Ends the recording before the restores below, and before the local file system object goes
    // out of scope.
    platform::Files::SetFileSystem(nullptr);
    ASSERT_TRUE(garage->truck_skins.trucks[0].is_unlocked);
    ASSERT_FALSE(watched.Snapshots().empty());
    for (size_t i = 0; i < watched.Snapshots().size(); ++i) {
        // The runtime is stopped before the files are swapped and started after, so what is read
        // next comes from the snapshot and not from the run that made the purchase.
        StopRuntime();
        KillPointFileSystem::Restore(watched.Snapshots()[i], dir);
        StartRuntime();
        auto stored = town::TruckSkins::Parse(Pebblin::SavedData::GetJSON("trucks_unlocked", ""));
        const bool owned = stored && !stored->empty() && (*stored)[0].is_unlocked;
        // Catches both halves: an owned truck with 300 coins left was not paid for, and a locked
        // one with 0 coins lost the payment.
        EXPECT_EQ(Coins(), owned ? 0 : 300) << "ended after step " << i << " of " << watched.Snapshots().size();
    }
}

TEST_F(GarageTest, StoredDataThatDoesNotFitTheShowroom) {
    Pebblin::SavedData::SetString("current_truck_selected", "truck_99");
    Pebblin::SavedData::SetJSON("trucks_unlocked", R"({"trucks":[{"map_constraint":0,"unlocked_with_map":false,"truck_cost":300,"is_unlocked":true}]})");
    Open(BEACH + 1);
    // The stored list makes truck_01 owned as well, yet truck_03 is shown, so the fallback is not
    // simply the first owned truck.
    EXPECT_EQ(ShownTruck(), "truck_03");  // a selection naming no truck
    ASSERT_EQ(garage->truck_skins.trucks.size(), TRUCKS.size());
    EXPECT_TRUE(garage->truck_skins.trucks[0].is_unlocked);  // stored entry kept
    EXPECT_EQ(garage->truck_skins.trucks[4].truck_cost, 500);  // new truck appended
}

TEST_F(GarageTest, AStoredPriceIsNotWhatATruckCosts) {
    Preferences::SetInt("total_coins", 400);
    // This price is the lowest int. If it were used, any total would cover it, and taking it from
    // 400 would overflow; the showroom's 300 leaves 100.
    Pebblin::SavedData::SetJSON("trucks_unlocked", R"({"trucks":[{"map_constraint":0,"unlocked_with_map":false,"truck_cost":-2147483648,"is_unlocked":false}]})");
    Open(BEACH + 1);
    garage->SelectNextTruck(-1);
    ASSERT_EQ(ShownTruck(), "truck_01");
    EXPECT_EQ(garage->unlock_cost->text, "300");
    garage->BuyTruck();
    EXPECT_TRUE(garage->truck_skins.trucks[0].is_unlocked);
    EXPECT_EQ(Coins(), 100) << "the showroom's price is paid";
}

TEST_F(GarageTest, AnAreasGiftTruckIsNeverSold) {
    Preferences::SetInt("total_coins", 1000);
    Open(BEACH + 1);
    // The index is set directly because browsing skips this truck. Its price is 0, so coins alone
    // would not stop the sale, and the unlocked flag has to be checked as well.
    garage->current_truck_index = 1;  // the farm's gift, away from the farm
    garage->BuyTruck();
    EXPECT_FALSE(garage->truck_skins.trucks[1].is_unlocked);
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(GarageTest, OnlyTheListMissingKeepsTheStoredSelection) {
    Pebblin::SavedData::SetString("current_truck_selected", "truck_01");
    Open(BEACH + 1);
    EXPECT_EQ(Pebblin::SavedData::GetString("current_truck_selected", ""), "truck_01");
    // truck_01 is still locked here: a stored selection is shown even when the truck is not owned.
    EXPECT_EQ(ShownTruck(), "truck_01");
}

TEST_F(GarageTest, BrowsingWhereNoOtherTruckQualifiesStaysPut) {
    Open(BEACH + 1);
    // Turns all entries, the current one too, into locked farm gifts, none of which can be browsed
    // in area 2. The search then has to end after a round instead of looping on.
    for (auto& d : garage->truck_skins.trucks) d = {FARM, true, 0, false};
    garage->current_truck_index = 2;
    garage->SelectNextTruck(+1);
    EXPECT_EQ(garage->current_truck_index, 2);
}

TEST_F(GarageTest, TheFadeFinishesWithinAFewAlphaStepsAndLeavingRestoresTheTruck) {
    Open(BEACH + 1);
    EXPECT_FALSE(garage->CheckTransitionIsFinished());
    // Only 3/255 short of opaque. The check accepts this as finished and sets alpha to exactly 1,
    // and the panel is up after the next frame.
    garage->renderer_result->color.a = 252.0f / 255.0f;
    EXPECT_TRUE(garage->CheckTransitionIsFinished());
    EXPECT_FLOAT_EQ(garage->renderer_result->color.a, 1.0f);
    Frames(1);
    EXPECT_TRUE(garage->garage_ui->ActiveSelf());
    // Moves on without SelectTruck, so leaving must not store the browsed truck_05 as the
    // selection.
    garage->SelectNextTruck(+1);
    // Both states change within the call, before another frame runs, while the panel is given a
    // second to go.
    garage->ExitGarage();
    EXPECT_EQ(Garage::state, Garage::GARAGE_STATE_OFF);
    EXPECT_EQ(Truck()->state, world::CharacterControl::STATE_STOP);
    Seconds(1);
    EXPECT_FALSE(garage->garage_ui->ActiveSelf());
    EXPECT_EQ(Pebblin::SavedData::GetString("current_truck_selected", "?"), "");
}

}  // namespace
}  // namespace slidehaul_test
