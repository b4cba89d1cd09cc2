// What a child can afford: the coins a player earns who wins every level with
// three stars, breaks nothing and declines every ad, level by level, against
// the prices of the buildings and the trucks for sale, all read from the
// shipped content. The README's tables must say the same.
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/TruckPlatform.h"
#include "levelflow/CompletedScreen.h"

namespace slidehaul_test {
namespace {

using nlohmann::json;

json Load(const std::string& path) {
    std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/" + path);
    EXPECT_TRUE(in.good()) << path;
    return json::parse(in, nullptr, false);
}

template <class F>
void Walk(const json& o, F&& f) {
    f(o);
    if (o.contains("children"))
        for (const json& c : o["children"]) Walk(c, f);
}

template <class F>
void WalkScene(const json& doc, F&& f) {
    if (doc.is_object() && doc.contains("objects"))
        for (const json& o : doc["objects"]) Walk(o, f);
    else if (doc.is_object())
        Walk(doc, f);
}

// What each level pays in play order: a coin burst per piece on the truck, the stars, breaking nothing.
std::vector<int> PayPerLevel() {
    std::vector<int> out;
    json order = Load("build_order.json");
    for (const json& scene : order["scenes"]) {
        std::string path = scene.get<std::string>();
        if (path.rfind("Scenes/Puzzle_levels/", 0) != 0) continue;
        int pieces = 0;
        WalkScene(Load(path + ".json"), [&](const json& o) {
            if (o.value("template", "").rfind("Templates/Pieces/", 0) == 0) ++pieces;
        });
        EXPECT_GT(pieces, 0) << path;
        out.push_back(pieces * board::TruckPlatform::COINS_PER_OBJECT + 3 * levelflow::CompletedScreen::COINS_PER_STAR +
                      levelflow::CompletedScreen::NO_BREAKAGE_BONUS);
    }
    return out;
}

struct Price {
    std::string name;
    int coins;
    bool truck;
};

std::vector<Price> Buildings() {
    std::vector<Price> out;
    WalkScene(Load("Templates/Town/BuildMapScreen.json"), [&](const json& o) {
        for (const json& c : o.value("components", json::array()))
            if (c["type"] == "BuildButton") {
                std::string t = c["buildingToBuild"];
                out.push_back({t.substr(t.rfind('/') + 1), c["buildingCost"].get<int>(), false});
            }
    });
    return out;
}

std::vector<Price> TrucksForSale() {
    std::vector<Price> out;
    WalkScene(Load("Templates/Trucks/Garage.json"), [&](const json& o) {
        for (const json& c : o.value("components", json::array()))
            if (c["type"] == "Truck" && !c["truck_data"]["unlocked_with_map"].get<bool>() && !c["truck_data"]["is_unlocked"].get<bool>())
                out.push_back({o["name"], c["truck_data"]["truck_cost"].get<int>(), true});
    });
    return out;
}

bool Cheaper(const Price& a, const Price& b) { return a.coins < b.coins; }

// The level after which each purchase is made: the first building as soon as it can be
// paid, then the first truck, then always the cheapest of what is left. 0: never.
std::map<std::string, int> BoughtAfter(const std::vector<int>& pay, std::vector<Price> buildings, std::vector<Price> trucks) {
    std::sort(buildings.begin(), buildings.end(), Cheaper);
    std::sort(trucks.begin(), trucks.end(), Cheaper);
    std::vector<Price> rest(buildings.begin() + 1, buildings.end());
    rest.insert(rest.end(), trucks.begin() + 1, trucks.end());
    std::stable_sort(rest.begin(), rest.end(), Cheaper);
    std::vector<Price> order = {buildings.front(), trucks.front()};
    order.insert(order.end(), rest.begin(), rest.end());
    std::map<std::string, int> out;
    for (const Price& p : order) out[p.name] = 0;
    int wallet = 0;
    size_t next = 0;
    for (size_t level = 0; level < pay.size(); ++level) {
        wallet += pay[level];
        for (; next < order.size() && wallet >= order[next].coins; ++next) {
            wallet -= order[next].coins;
            out[order[next].name] = static_cast<int>(level) + 1;
        }
    }
    return out;
}

TEST(Economy, TheFirstBuildingAfterThreeLevelsTheFirstTruckAfterSixTheLastOnesFarOff) {
    std::vector<int> pay = PayPerLevel();
    std::vector<Price> buildings = Buildings(), trucks = TrucksForSale();
    ASSERT_EQ(buildings.size(), 8u);
    ASSERT_GE(trucks.size(), 3u);
    ASSERT_GE(pay.size(), 24u);
    std::map<std::string, int> after = BoughtAfter(pay, buildings, trucks);
    const Price& first_building = *std::min_element(buildings.begin(), buildings.end(), Cheaper);
    const Price& first_truck = *std::min_element(trucks.begin(), trucks.end(), Cheaper);
    const Price& dearest = *std::max_element(buildings.begin(), buildings.end(), Cheaper);
    EXPECT_EQ(after[first_building.name], 3) << first_building.name << " for " << first_building.coins;
    EXPECT_GE(after[first_truck.name], 5) << first_truck.name << " for " << first_truck.coins;
    EXPECT_LE(after[first_truck.name], 7) << first_truck.name << " for " << first_truck.coins;
    int first_area = 0;
    for (int i = 0; i < 12; ++i) first_area += pay[i];
    EXPECT_GT(dearest.coins, first_area) << "the " << dearest.name << " is a goal beyond the first area";
    int all_buildings = 0;
    for (const Price& b : buildings) all_buildings += b.coins;
    int two_areas = first_area;
    for (int i = 12; i < 24; ++i) two_areas += pay[i];
    EXPECT_GT(all_buildings, two_areas) << "the whole town takes more than two areas";
    // Every purchase has its place in the curve: nothing costs less than a level pays.
    for (const Price& p : buildings) EXPECT_GT(p.coins, pay.front()) << p.name;
}

// The README's tables, read back: its coins after level N and its prices.
TEST(Economy, TheReadmeTablesAreTheContentsCurve) {
    std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/../README.md");
    ASSERT_TRUE(in.good());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t from = text.find("### What a child can afford");
    ASSERT_NE(from, std::string::npos);
    size_t to = text.find("\n## ", from);
    std::istringstream section(text.substr(from, to - from));
    std::vector<int> pay = PayPerLevel();
    std::map<std::string, int> prices;
    for (const Price& p : Buildings()) prices[p.name] = p.coins;
    for (const Price& p : TrucksForSale()) prices[p.name] = p.coins;
    std::map<std::string, int> after = BoughtAfter(pay, Buildings(), TrucksForSale());

    const std::regex coins_row(R"(^\| (\d+) \| (\d+) \| ([^|]*)\|$)");
    const std::regex price_cell(R"(\| (\w+) \| (\d+) )");
    int rows = 0, price_cells = 0;
    std::string line;
    while (std::getline(section, line)) {
        std::smatch m;
        if (std::regex_match(line, m, coins_row)) {
            int level = std::stoi(m[1]);
            ASSERT_GE(level, 1);
            ASSERT_LE(level, static_cast<int>(pay.size()));
            int earned = 0;
            for (int i = 0; i < level; ++i) earned += pay[i];
            EXPECT_EQ(std::stoi(m[2]), earned) << line;
            // What the row says is bought then is bought after that level.
            for (const auto& [name, level_bought] : after)
                if (m[3].str().find(name) != std::string::npos) EXPECT_EQ(level_bought, level) << name << " in " << line;
            ++rows;
            continue;
        }
        for (std::sregex_iterator it(line.begin(), line.end(), price_cell), end; it != end; ++it) {
            std::string name = (*it)[1];
            if (!prices.count(name)) continue;
            EXPECT_EQ(std::stoi((*it)[2]), prices[name]) << name;
            ++price_cells;
        }
    }
    EXPECT_GE(rows, 12) << "the first area, level by level";
    EXPECT_EQ(price_cells, static_cast<int>(prices.size())) << "every building and truck for sale has its price in the README";
    // Every purchase the curve makes within the game appears in the table on its level.
    for (const auto& [name, level] : after)
        if (level > 0) EXPECT_NE(text.find(name, from), std::string::npos) << name;
}

}  // namespace
}  // namespace slidehaul_test
