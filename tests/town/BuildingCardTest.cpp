// The cards of the build map's panel: each shows its building's picture and
// price, greyed under a lock while the coins are too few, in full colour when
// they are enough, and with a tick once one of the building stands on the map.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "levelflow/ProgressCont.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"
#include "tests/world/WorldFixture.h"
#include "town/BuildButton.h"
#include "town/BuildingCard.h"
#include "town/BuildingMapUI.h"
#include "town/BuildingPlaceholder.h"

namespace slidehaul_test {
namespace building_card_test {

using platform::Engine;
using town::BuildingCard;

constexpr int BUILD_MAP_INDEX = 8;
constexpr int MAIN_MAP = 9;

// Each name ends a card object's name (Build_House), serves as the bName of a saved record and is
// looked up in a case's affordable set, so the spelling must agree in all three.
const char* const BUILDINGS[] = {"House", "Bakery", "Shop", "Barn", "Tower", "Fountain", "School", "Castle"};

// The trigger box is 3 high with its centre at 1.5, so its bottom lies at the plot's own height.
// The name matters too: a saved record points to its plot by "Plot_" and the number.
Json Plot(int n, float x) {
    return Obj("Plot_" + std::to_string(n), {x, 0, 20},
               {{{"type", "BoxCollider"}, {"size", {7, 3, 6}}, {"center", {0, 1.5, 0}}, {"is_trigger", true}},
                {{"type", "BuildingPlaceholder"}}},
               Json::array({Obj("Pad", {0, 0.05, 0}, {{{"type", "MeshRenderer"}, {"shape", "box"}, {"size", {8, 0.1, 7}}}})}));
}

// Compares exactly, so a tint with the slightest difference between channels counts as colour,
// while black and white count as grey. Alpha plays no part.
bool Grey(platform::Color c) { return c.r == c.g && c.g == c.b; }

class BuildingCardTest : public WorldFixture {
protected:
    // Enters the build map with the coins and the buildings already built
    // (on the first plots), and opens the panel for the last, free plot.
    void OpenPanel(int coins, const std::vector<std::string>& built) {
        platform::Preferences::SetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, coins);
        Json record = {{"buildings", Json::array()}};
        // Building i goes to Plot_(i + 1), so House and Castle land on Plot_1 and Plot_2. The list
        // may name two buildings at most, or Plot_3 would be taken and the panel would stay shut.
        for (size_t i = 0; i < built.size(); ++i)
            record["buildings"].push_back({{"bName", built[i]}, {"bPlaceholder", "Plot_" + std::to_string(i + 1)}});
        // Saved data outlasts a relaunch, so an empty list has to remove the record an earlier
        // case left behind.
        if (built.empty())
            Pebblin::SavedData::DeleteKey("buildings");
        else
            Pebblin::SavedData::SetJSON("buildings", record.dump());
        Json screen = {{"name", "BuildMapScreen"}, {"template", "Templates/Town/BuildMapScreen"}};
        Build({Ground(), TruckObj(0, -20), CameraRig(0, -20), Manager(MAIN_MAP),
               Obj("Plots", {0, 0, 0}, Json::array(), {Plot(1, -24), Plot(2, -12), Plot(3, 12)}), screen},
              BUILD_MAP_INDEX, "Scenes/BuildMap");
        Engine::Find("Plots/Plot_3", true)->GetComponent<town::BuildingPlaceholder>()->OnPlaceholderEnter();
        // A failed ASSERT leaves only this helper; the test body still goes on with its next line.
        ASSERT_TRUE(Engine::FindObjectOfType<town::BuildingMapUI>(true)->ReturnSelectionUIState());
        Frames(1);
    }
    static platform::GameObject* CardObject(const std::string& building) {
        return Engine::Find("BuildMapScreen/SelectionPanel/Buttons/Build_" + building, true);
    }
    static platform::GameObject* Child(const std::string& building, const std::string& path) {
        return Engine::Find("BuildMapScreen/SelectionPanel/Buttons/Build_" + building + "/" + path, true);
    }
    // Gives an empty list when the card has no picture, which the size check in ExpectCard then
    // catches.
    static std::vector<platform::Image*> PictureImages(const std::string& building) {
        std::vector<platform::Image*> images;
        if (platform::GameObject* picture = Child(building, "Picture")) picture->GetComponentsInChildren<platform::Image>(images);
        return images;
    }

    // What a player sees on one card.
    void ExpectCard(const std::string& building, bool affordable, bool ticked, const std::string& context) {
        SCOPED_TRACE(building + " " + context);
        platform::GameObject* card = CardObject(building);
        ASSERT_NE(card, nullptr);
        auto* look = card->GetComponent<BuildingCard>();
        auto* button = card->GetComponent<town::BuildButton>();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(button, nullptr);
        // The picture: the building's own faces over sky and grass, shown.
        std::vector<platform::Image*> images = PictureImages(building);
        // Guards the colour counts below: with no images at all, "grey all over" would hold as 0
        // == 0 and a locked card without a picture would pass.
        ASSERT_GE(images.size(), 5u);
        EXPECT_TRUE(Child(building, "Picture")->ActiveInHierarchy());
        // The price beside a coin.
        platform::GameObject* price = Child(building, "Badge/Price");
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->GetComponent<platform::Label>()->text, std::to_string(button->buildingCost));
        platform::GameObject* coin = Child(building, "Badge/Coin");
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->ActiveInHierarchy());
        EXPECT_EQ(coin->GetComponent<platform::Image>()->sprite, "coin");
        // Locked: greyed under a lock; affordable: in colour, no lock.
        EXPECT_EQ(look->state, affordable ? BuildingCard::STATE_AFFORDABLE : BuildingCard::STATE_LOCKED);
        // Child finds hidden objects too, so a lock that is off is an inactive object, not a null
        // pointer.
        EXPECT_EQ(Child(building, "Lock")->ActiveInHierarchy(), !affordable);
        int grey = 0;
        for (platform::Image* image : images) grey += Grey(image->color);
        // The division is on integers: of 5 images, 5 / 2 = 2, so at most one may be grey on an
        // affordable card. A locked card allows no exception.
        if (affordable)
            EXPECT_LT(grey, static_cast<int>(images.size()) / 2) << "an affordable card is in colour";
        else
            EXPECT_EQ(grey, static_cast<int>(images.size())) << "a locked card is grey all over";
        // Built: a tick.
        EXPECT_EQ(Child(building, "Tick")->ActiveInHierarchy(), ticked);
    }
};

TEST_F(BuildingCardTest, CardsShowPicturePriceAndStateForTheCoinsAndTheBuildings) {
    struct Case {
        const char* context;
        int coins;
        std::vector<std::string> built;
        std::set<std::string> affordable;
    };
    // Each card is weighed against the whole purse on its own: 349 coins light up House, Bakery
    // and Shop, though House at 150 and Bakery at 200 already cost 350 together. Being built
    // changes only the tick: with 200 coins the built House stays affordable and the built Castle
    // stays locked.
    const Case cases[] = {
        {"no coins", 0, {}, {}},
        {"one coin short of the house", 149, {}, {}},
        {"exactly the house", 150, {}, {"House"}},
        {"a few buildings", 349, {}, {"House", "Bakery", "Shop"}},
        {"everything", 900, {}, {"House", "Bakery", "Shop", "Barn", "Tower", "Fountain", "School", "Castle"}},
        {"built a house and a castle, few coins", 200, {"House", "Castle"}, {"House", "Bakery"}},
        {"built the barn, no coins", 0, {"Barn"}, {}},
    };
    for (const Case& c : cases) {
        OpenPanel(c.coins, c.built);
        for (const char* b : BUILDINGS) {
            const std::string name = b;
            const bool ticked = std::find(c.built.begin(), c.built.end(), name) != c.built.end();
            ExpectCard(name, c.affordable.count(name) > 0, ticked, c.context);
        }
        Relaunch();
    }
}

// Different buildings get different pictures: a card must show its own building.
TEST_F(BuildingCardTest, EveryBuildingHasAPictureOfItsOwn) {
    // Enough coins for every building, since locked cards are grey and would lose the colours that
    // tell them apart.
    OpenPanel(900, {});
    // A look is five numbers per image, colour and size, in the order the images are found. The
    // set refuses an equal vector, so the second of two identical pictures fails the check.
    std::set<std::vector<float>> looks;
    for (const char* b : BUILDINGS) {
        std::vector<float> look;
        for (platform::Image* image : PictureImages(b)) {
            platform::Color c = image->color;
            look.insert(look.end(), {c.r, c.g, c.b, image->size.x, image->size.y});
        }
        EXPECT_TRUE(looks.insert(look).second) << b << " looks like another building";
    }
}

TEST_F(BuildingCardTest, CardsFollowTheCoinsAndTheBuildingsWhileThePanelIsOpen) {
    OpenPanel(100, {});
    ExpectCard("House", false, false, "100 coins");
    platform::Preferences::SetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, 150);
    Frames(1);
    ExpectCard("House", true, false, "coins reached the price");
    CardObject("House")->GetComponent<town::BuildButton>()->Build();
    // Outlasts the 4 second cinematic; until it ends, a plot does not open the panel.
    Seconds(4.2f);
    // The default of -1 sets a stored zero apart from a missing total.
    EXPECT_EQ(platform::Preferences::GetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, -1), 0);
    // The purchase closed the panel and took Plot_3, so a plot that is still free has to open it
    // again.
    Engine::Find("Plots/Plot_1", true)->GetComponent<town::BuildingPlaceholder>()->OnPlaceholderEnter();
    Frames(1);
    ExpectCard("House", false, true, "bought, coins spent");
}

}  // namespace building_card_test
}  // namespace slidehaul_test
