// Obstacles beside the solution's paths, and the shipped levels' use of
// every piece the board has.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "tools/LevelBuilder.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelObstacles.h"
#include "board/LevelText.h"
#include "board/SceneWriter.h"

namespace {

using board::LevelDesc;

TEST(LevelObstacles, StandOnOpenEdgesTheSolutionNeverCrosses) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    // The box goes right along the top row to the goal; the lower rows are open.
    const char* text = "name Level_902\nboard\n.A .  .  g\n.  .  .  _\n.  .  .  _\nend\nsolution A right\n";
    LevelDesc level;
    std::string error;
    ASSERT_TRUE(board::LevelText::Parse(text, level, error)) << error;
    // The return value is how many obstacles were placed, so anything but the three asked for ends
    // the test before the checks below.
    int added = tools::LevelObstacles::Place(level, 3, 1, error);
    ASSERT_EQ(added, 3) << error;
    std::set<std::pair<int, int>> cells;
    for (const board::ObstacleDesc& ob : level.obstacles) {
        // An obstacle stands on the edge between its cell and the neighbour in its direction. In
        // row 0 the box crosses the edges leading right on its way from column 0 to column 3.
        EXPECT_FALSE(ob.cell.row == 0 && ob.dir == board::DIR_RIGHT) << "on the box's way to the truck";
        // Rows count against DIR_DZ, hence the minus: a direction whose DIR_DZ is 1 leads from row
        // 2 to row 1.
        board::GridPos next{ob.cell.col + board::DIR_DX[ob.dir], ob.cell.row - board::DIR_DZ[ob.dir]};
        // Asserted rather than expected, because the next lines look the neighbour up with At.
        ASSERT_TRUE(level.Inside(next.col, next.row));
        EXPECT_NE(level.At(next.col, next.row).kind, board::CellDesc::HOLE);
        EXPECT_NE(level.At(next.col, next.row).kind, board::CellDesc::GOAL);
        // Both ends of each obstacle's edge go into one set, and insert reports false for a cell
        // already there. Three obstacles therefore need six different cells.
        EXPECT_TRUE(cells.insert({ob.cell.col, ob.cell.row}).second && cells.insert({next.col, next.row}).second) << "two obstacles share a cell";
    }
    EXPECT_FALSE(tools::LevelObstacles::SolutionBreaksAny(level, error)) << error;
    // The first one tempts: the box's swipe down crosses it.
    EXPECT_EQ(level.obstacles[0].cell.col, 0);
    // The counterpart of the check above: this edge lies between columns 1 and 2 of the top row,
    // which the box crosses, so the same function must now answer true.
    level.obstacles = {{{1, 0}, board::DIR_RIGHT}};
    EXPECT_TRUE(tools::LevelObstacles::SolutionBreaksAny(level, error));
}

TEST(LevelGenerator, ObjectsInARowGetAGoalStripTwoColumnsWide) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    tools::GenerateOptions o;
    o.width = 5;
    o.height = 4;
    o.objects = 1;
    o.long_objects = 2;
    // Two long objects and two kinds to draw from: the counts below expect one of each, not two of
    // the same.
    o.long_kinds = {"cow", "horse"};
    o.goal_width = 2;
    o.boards = 4;
    o.keep = 1;
    std::vector<tools::Candidate> found = tools::LevelGenerator::Generate(o);
    ASSERT_FALSE(found.empty());
    const LevelDesc& level = found[0].level;
    std::map<std::string, int> kinds;
    for (const board::ObjectDesc& obj : level.objects) kinds[obj.kind]++;
    EXPECT_EQ(kinds["cow"], 1);
    EXPECT_EQ(kinds["horse"], 1);
    // In each row the last two columns must both be goal or both not be. This ties the strip's
    // width to two without fixing which rows it covers.
    for (int row = 0; row < level.height; ++row)
        EXPECT_EQ(level.At(level.width - 1, row).kind == board::CellDesc::GOAL, level.At(level.width - 2, row).kind == board::CellDesc::GOAL)
            << "row " << row;
    tools::BuiltLevel built;
    std::string error;
    // A board with a wide goal strip must also survive the builder, not only the generator's own
    // search.
    EXPECT_TRUE(tools::LevelBuilder::Build(level, built, error)) << error;
}

// The shipped text forms: their solutions keep the no-breakage bonus, and the
// levels together use every piece kind and the obstacle.
TEST(ShippedLevels, UseEveryPieceAndKeepObstaclesOffTheSolution) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    std::set<std::string> templates;
    int obstacles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SLIDEHAUL_CONTENT_DIR) + "/Levels")) {
        // The folder may hold other files; only text forms are parsed.
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LevelDesc level;
        std::string error;
        ASSERT_TRUE(board::LevelText::Parse(text, level, error)) << entry.path() << ": " << error;
        obstacles += static_cast<int>(level.obstacles.size());
        // Levels without obstacles have nothing to break, so their solutions are not replayed
        // here.
        if (!level.obstacles.empty()) { EXPECT_FALSE(tools::LevelObstacles::SolutionBreaksAny(level, error)) << level.name << error; }
    }
    // The text forms gave the obstacle count; the templates come from the scenes in the build
    // order. A piece thus counts as used only if a listed scene holds it, not merely a text form.
    std::ifstream order_in(std::string(SLIDEHAUL_CONTENT_DIR) + "/build_order.json");
    nlohmann::json order = nlohmann::json::parse(order_in);
    for (const auto& path : order["scenes"]) {
        // Scene paths are listed without an extension, and a listed scene with no file of that
        // name is passed over.
        std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/" + path.get<std::string>() + ".json");
        if (!in) continue;
        nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        // Scene objects that come from no template are left out of the set.
        for (const auto& o : scene["objects"])
            if (o.contains("template")) templates.insert(o["template"].get<std::string>());
    }
    for (const char* t : {"Templates/Pieces/Box", "Templates/Pieces/Sheep", "Templates/Pieces/Crate2H", "Templates/Pieces/Crate2V",
                          "Templates/Pieces/Cow2H", "Templates/Pieces/Horse2V", board::SceneWriter::OBSTACLE_TEMPLATE})
        EXPECT_TRUE(templates.count(t)) << "no shipped level uses " << t;
    EXPECT_GT(obstacles, 0);
}

}  // namespace
