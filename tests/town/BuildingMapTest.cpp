// The build map: buying on a plot, the cinematic, the saved record and the
// rebuild on the next visit, and the faults a purchase must not fall into.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "levelflow/ProgressCont.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"
#include "tests/store/KillPointFileSystem.h"
#include "tests/world/WorldFixture.h"
#include "town/BuildButton.h"
#include "town/BuildingMapUI.h"
#include "town/BuildingPlaceholder.h"
#include "town/Buildings.h"

namespace slidehaul_test {
namespace {

using platform::Engine;
using platform::Preferences;
using town::BuildButton;
using town::BuildingMapUI;
using town::BuildingPlaceholder;

constexpr int BUILD_MAP_INDEX = 8;
constexpr int MAIN_MAP = 9;

Json Plot(int n, float x) {
    return Obj("Plot_" + std::to_string(n), {x, 0, 20},
               {{{"type", "BoxCollider"}, {"size", {7, 3, 6}}, {"center", {0, 1.5, 0}}, {"is_trigger", true}},
                {{"type", "BuildingPlaceholder"}}},
               Json::array({Obj("Pad", {0, 0.05, 0}, {{{"type", "MeshRenderer"}, {"shape", "box"}, {"size", {8, 0.1, 7}}}})}));
}

// The helpers look objects up by name on each call and keep no pointers, so they stay usable after
// a Relaunch and a second Visit. Several return null when the object is missing, and most tests
// use the result directly.
class BuildingMapTest : public WorldFixture {
protected:
    // Leaves the coins and the saved record alone, so a test can set either beforehand and see the
    // map start from it.
    void Visit() {
        Json screen = {{"name", "BuildMapScreen"}, {"template", "Templates/Town/BuildMapScreen"}};
        Build({Ground(), TruckObj(0, -20), CameraRig(0, -20), Manager(MAIN_MAP), Obj("Plots", {0, 0, 0}, Json::array(), {Plot(1, -12), Plot(2, 12)}),
               screen},
              BUILD_MAP_INDEX, "Scenes/BuildMap");
        // Only content errors that mention "Town/" fail the test; errors about other content are
        // let through.
        for (const std::string& e : app::Runtime::Content().Errors()) EXPECT_EQ(e.find("Town/"), std::string::npos) << e;
    }
    static BuildingMapUI* Ui() { return Engine::FindObjectOfType<BuildingMapUI>(true); }
    static BuildingPlaceholder* PlotNamed(const std::string& name) {
        platform::GameObject* o = Engine::Find("Plots/" + name, true);
        return o ? o->GetComponent<BuildingPlaceholder>() : nullptr;
    }
    static BuildButton* Choice(const std::string& building) {
        platform::GameObject* o = Engine::Find("BuildMapScreen/SelectionPanel/Buttons/Build_" + building, true);
        return o ? o->GetComponent<BuildButton>() : nullptr;
    }
    static int Coins() { return Preferences::GetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, 0); }
    static void SetCoins(int n) { Preferences::SetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, n); }
    // An empty string means that no record has been stored.
    static std::string Record() { return Pebblin::SavedData::GetJSON("buildings", ""); }
    // A building becomes a child of its plot under its own name, so this finds both freshly bought
    // and rebuilt ones.
    static platform::GameObject* BuildingOn(const std::string& plot, const std::string& building) {
        return Engine::Find("Plots/" + plot + "/" + building, true);
    }
    // Opens the panel for a plot and chooses a building, then runs the whole cinematic.
    void Buy(const std::string& plot, const std::string& building) {
        // The plot must be free and no cinematic may be running, or the panel stays shut and the
        // ASSERT ends Buy before anything is chosen. The coins must cover the price, as nothing
        // here checks that the purchase went through.
        PlotNamed(plot)->OnPlaceholderEnter();
        ASSERT_TRUE(Ui()->ReturnSelectionUIState());
        Choice(building)->Build();
        Seconds(4.2f);
    }
};

TEST_F(BuildingMapTest, BuyingWithExactlyThePriceLeavesNoCoins) {
    Visit();
    BuildButton* house = Choice("House");
    ASSERT_NE(house, nullptr);
    SetCoins(house->buildingCost);
    BuildingPlaceholder* plot = PlotNamed("Plot_1");
    ASSERT_NE(plot->placeholderIndicator, nullptr);
    plot->OnPlaceholderEnter();
    EXPECT_TRUE(Ui()->ReturnSelectionUIState());
    EXPECT_FALSE(Truck()->isInputEnabled);
    house->Build();
    // No frame has run since Build, so payment, record, occupied plot and closed panel must all be
    // done inside that call. Only the placing of the building waits for the cinematic.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Record(), R"({"buildings":[{"bName":"House","bPlaceholder":"Plot_1"}]})");
    EXPECT_TRUE(plot->isOcuppied);
    EXPECT_FALSE(Ui()->ReturnSelectionUIState());
    EXPECT_TRUE(Truck()->isInputEnabled);
    EXPECT_EQ(Sent("build_house"), 1);
    EXPECT_TRUE(Ui()->CinematicRunning());
    EXPECT_TRUE(Engine::Find("Plots/Plot_1/BuildCinematic", true));
    Frames(1);
    EXPECT_FALSE(platform::TouchJoystick::Screen().Shown()) << "no stick over the cinematic";
    // The waits straddle the moment of placing: about 1.3 s is still before 1.4 s, and 0.2 s more
    // is past it. The last 2.7 s bring the total to 4.2 s, beyond the end at 1.4 + 1.6 + 1 = 4 s.
    Seconds(1.3f);
    EXPECT_EQ(BuildingOn("Plot_1", "House"), nullptr);  // placed 1.4 s in
    Seconds(0.2f);
    platform::GameObject* built = BuildingOn("Plot_1", "House");
    ASSERT_NE(built, nullptr);
    EXPECT_FLOAT_EQ(built->transform.local_scale.x, 1.0f);  // a new building keeps its template's scale
    Seconds(2.7f);                                           // 1.6 s more, then the 1 s glide back
    EXPECT_FALSE(Ui()->CinematicRunning());
    EXPECT_EQ(Engine::Find("Plots/Plot_1/BuildCinematic", true), nullptr);
    Frames(1);
    EXPECT_TRUE(platform::TouchJoystick::Screen().Shown()) << "the stick is back once the camera has glided back";
}

// Whatever moment the process ends at, the next launch finds the building
// recorded and paid for, or neither.
TEST_F(BuildingMapTest, APurchaseEndedAtAnyMomentKeepsBuildingAndPaymentTogether) {
    Visit();
    const int price = Choice("House")->buildingCost;
    // The 5 spare coins make a finished payment leave a total of its own: 5 after paying, price +
    // 5 before, and never the 0 that a lost store would give.
    SetCoins(price + 5);
    // Puts the full purse on disk before the watching starts, so that even the earliest snapshot
    // holds price + 5.
    Preferences::Save();
    PlotNamed("Plot_1")->OnPlaceholderEnter();
    KillPointFileSystem watched(dir);
    // The watching file system is in place only around Build, so the snapshots cover the writes of
    // the purchase and none of the setup.
    platform::Files::SetFileSystem(&watched);
    Choice("House")->Build();
    platform::Files::SetFileSystem(nullptr);
    ASSERT_EQ(Coins(), 5);
    // Without a snapshot the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(watched.Snapshots().empty());
    for (size_t i = 0; i < watched.Snapshots().size(); ++i) {
        // The runtime is down while the files are swapped, so it reads the restored state afresh
        // at the start and cannot write its newer totals over it.
        StopRuntime();
        KillPointFileSystem::Restore(watched.Snapshots()[i], dir);
        StartRuntime();
        // An empty list means the purchase is not recorded, and then the coins must be untouched.
        // Either outcome is accepted at each step, but no mix of the two.
        const bool recorded = !town::Buildings::Load().buildings.empty();
        EXPECT_EQ(Coins(), recorded ? 5 : price + 5) << "ended after step " << i << " of " << watched.Snapshots().size();
    }
}

TEST_F(BuildingMapTest, APurchaseThatCannotBeSavedIsNotBoughtAndCostsNothing) {
    Visit();
    const int price = Choice("House")->buildingCost;
    SetCoins(price);
    PlotNamed("Plot_1")->OnPlaceholderEnter();
    // The data directory turns into a file: no save can reach the disk.
    std::filesystem::remove_all(dir);
    { std::ofstream(dir.string()) << "in the way"; }
    Choice("House")->Build();
    EXPECT_EQ(Coins(), price);
    EXPECT_EQ(Record(), "");
    EXPECT_FALSE(PlotNamed("Plot_1")->isOcuppied);
    // The blocking file has to go before the directory can be made again under the same path.
    std::filesystem::remove(dir);
    std::filesystem::create_directories(dir);
    // The plot is not entered again: the failed attempt must leave the panel's choice of plot in
    // place, so that pressing the same button once more completes the purchase.
    Choice("House")->Build();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Record(), R"({"buildings":[{"bName":"House","bPlaceholder":"Plot_1"}]})");
}

TEST_F(BuildingMapTest, NotEnoughCoinsChangesNothing) {
    Visit();
    SetCoins(Choice("Castle")->buildingCost - 1);
    PlotNamed("Plot_2")->OnPlaceholderEnter();
    // Build is called directly, whatever the button looks like, so the refusal has to come from
    // Build itself. The panel stays open for another choice.
    Choice("Castle")->Build();
    EXPECT_EQ(Coins(), Choice("Castle")->buildingCost - 1);
    EXPECT_EQ(Record(), "");
    EXPECT_FALSE(PlotNamed("Plot_2")->isOcuppied);
    EXPECT_TRUE(Ui()->ReturnSelectionUIState());
}

TEST_F(BuildingMapTest, AffordabilityShowsOnTheButtons) {
    SetCoins(170);   // the house (150), not the bakery (200)
    Visit();
    PlotNamed("Plot_1")->OnPlaceholderEnter();
    Frames(1);
    BuildingMapUI* ui = Ui();
    EXPECT_EQ(Choice("House")->m_buttonImage->sprite, ui->saturationOnSprite);
    EXPECT_FLOAT_EQ(Choice("House")->costPlaceholderImage->color.a, 1.0f);
    EXPECT_EQ(Choice("Bakery")->m_buttonImage->sprite, ui->saturationOffSprite);
    // The badge of a building that is too dear is faded to 150 / 255, about 0.59, rather than
    // hidden.
    EXPECT_NEAR(Choice("Bakery")->costPlaceholderImage->color.a, 150.0f / 255.0f, 1e-4);
    EXPECT_EQ(Choice("Bakery")->coinsText->text, "200");
    auto* name = Engine::Find("BuildMapScreen/SelectionPanel/Buttons/Build_Bakery/Name", true);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<platform::Label>()->text, "Bakery");  // the price goes on the badge only
}

TEST_F(BuildingMapTest, TwoBuildingsOfOneVisitAreRebuiltInOrderOnTheNext) {
    SetCoins(1000);
    Visit();
    // Plot_2 is bought first on purpose: the record must list Tower before House, which shows that
    // it keeps the order of buying and not that of the plots.
    Buy("Plot_2", "Tower");
    Buy("Plot_1", "House");
    EXPECT_EQ(Coins(), 1000 - Choice("Tower")->buildingCost - Choice("House")->buildingCost);
    EXPECT_EQ(Record(), R"({"buildings":[{"bName":"Tower","bPlaceholder":"Plot_2"},{"bName":"House","bPlaceholder":"Plot_1"}]})");
    Relaunch();
    Visit();
    for (auto [plot, building] : {std::pair{"Plot_2", "Tower"}, std::pair{"Plot_1", "House"}}) {
        platform::GameObject* b = BuildingOn(plot, building);
        ASSERT_NE(b, nullptr) << building;
        // Rebuilt buildings get REBUILT_SCALE, whereas one just bought keeps its template's scale
        // of 1.
        EXPECT_NEAR(b->transform.local_scale.x, BuildingMapUI::REBUILT_SCALE, 1e-5);
        EXPECT_TRUE(PlotNamed(plot)->isOcuppied);
        EXPECT_EQ(PlotNamed(plot)->placeholderIndicator, nullptr);
    }
    // Still two: rebuilding must not add the buildings to the list a second time.
    EXPECT_EQ(Ui()->m_buildings.buildings.size(), 2u);
}

TEST_F(BuildingMapTest, AnOccupiedPlotOpensNothing) {
    SetCoins(1000);
    Visit();
    Buy("Plot_1", "Barn");
    // Calls the handler directly, past the collider, so the handler must turn an occupied plot
    // away by itself. The disabled collider is checked separately below.
    PlotNamed("Plot_1")->OnPlaceholderEnter();
    EXPECT_FALSE(Ui()->ReturnSelectionUIState());
    EXPECT_FALSE(PlotNamed("Plot_1")->box_collider->Enabled());
}

TEST_F(BuildingMapTest, ASecondBuildAfterThePanelClosedPaysNothing) {
    SetCoins(1000);
    Visit();
    PlotNamed("Plot_1")->OnPlaceholderEnter();
    Choice("House")->Build();
    Choice("House")->Build();  // the panel is closed, no plot is chosen
    Seconds(4.2f);
    // Tried again with the cinematic over and 850 coins left, so neither a running cinematic nor a
    // lack of money explains the refusal, only the missing plot.
    Choice("Shop")->Build();
    EXPECT_EQ(Coins(), 1000 - Choice("House")->buildingCost);
    EXPECT_EQ(Ui()->m_buildings.buildings.size(), 1u);
}

TEST_F(BuildingMapTest, PlotTriggersWaitWhileThePanelIsOpenOrACinematicRuns) {
    SetCoins(1000);
    Visit();
    PlotNamed("Plot_1")->OnPlaceholderEnter();
    PlotNamed("Plot_2")->OnPlaceholderEnter();  // a coasting truck reaches the other plot
    // The first plot stays the chosen one; if the second replaced it, the building would go up on
    // a plot the player did not pick.
    EXPECT_EQ(Ui()->m_currentPlaceholder, PlotNamed("Plot_1"));
    Choice("House")->Build();
    Frames(5);
    PlotNamed("Plot_2")->OnPlaceholderEnter();  // during the cinematic
    EXPECT_FALSE(Ui()->ReturnSelectionUIState());
    Seconds(4.2f);
    PlotNamed("Plot_2")->OnPlaceholderEnter();
    EXPECT_TRUE(Ui()->ReturnSelectionUIState());
}

TEST_F(BuildingMapTest, BadSavedRecordsNeverBreakTheBuildMap) {
    struct Case {
        const char* stored;
        size_t rebuilt;
    };
    // In order: an unknown plot, a name of the wrong type with no plot, an unknown building, text
    // cut off in the middle, and valid JSON that is not an object. In the first three the good
    // Shop entry comes after the bad one, so a loader that stopped at the first fault would
    // rebuild 0 instead of 1.
    const Case cases[] = {
        {R"({"buildings":[{"bName":"Nowhere","bPlaceholder":"Plot_9"},{"bName":"Shop","bPlaceholder":"Plot_2"}]})", 1},
        {R"({"buildings":[{"bName":7},{"bName":"Shop","bPlaceholder":"Plot_2"}]})", 1},
        {R"({"buildings":[{"bName":"Ghost","bPlaceholder":"Plot_1"},{"bName":"Shop","bPlaceholder":"Plot_2"}]})", 1},
        {R"({"buildings":[{"bName":"Sh)", 0},
        {R"([1, 2])", 0},
    };
    for (const Case& c : cases) {
        Pebblin::SavedData::SetJSON("buildings", c.stored);
        Visit();
        int built = 0;
        // Each occupied plot adds 1, so a bad entry that wrongly claims a plot shows up in the
        // count.
        for (BuildingPlaceholder* p : Ui()->ReturnPlaceholders()) built += p->isOcuppied;
        EXPECT_EQ(built, static_cast<int>(c.rebuilt)) << c.stored;
        EXPECT_EQ(BuildingOn("Plot_2", "Shop") != nullptr, c.rebuilt == 1) << c.stored;
        // Plot_1 must keep its indicator even when a record names it with an unknown building,
        // since nothing stands there and it is still for sale.
        EXPECT_NE(PlotNamed("Plot_1")->placeholderIndicator, nullptr) << c.stored;
    }
}

TEST_F(BuildingMapTest, EveryBuildingTemplateHasItsOwnLook) {
    Visit();
    auto* buttons = Engine::Find("BuildMapScreen/SelectionPanel/Buttons", true);
    ASSERT_NE(buttons, nullptr);
    std::vector<BuildButton*> choices;
    // The panel has not been opened in this test, so the search is told to include inactive
    // children.
    buttons->GetComponentsInChildren<BuildButton>(choices, true);
    ASSERT_GE(choices.size(), 8u);
    for (BuildButton* b : choices) {
        platform::GameObject* copy = Engine::Instantiate(b->buildingToBuild.path);
        ASSERT_NE(copy, nullptr) << b->buildingToBuild.path;
        // The names must agree because a building is saved under one and looked up on its plot by
        // the other.
        EXPECT_EQ(copy->name, b->BuildingName());
        EXPECT_GE(copy->transform.ChildCount(), 3);
    }
}

}  // namespace
}  // namespace slidehaul_test
