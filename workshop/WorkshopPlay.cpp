/*
 * Turns a board and its solving moves into two stored resources, a scene as JSON and a hint asset,
 * filed under the same fixed paths on each call. Prepare is the way in: it replays the moves
 * through Hints first and stores both resources only when the replay ends solved. Loading the
 * scene is left to the caller.
 */
#include "workshop/WorkshopPlay.h"

#include "board/SceneWriter.h"
#include "board/SlideGrid.h"
#include "platform/content/Resources.h"

namespace workshop {

using nlohmann::ordered_json;

nlohmann::ordered_json WorkshopPlay::Scene(const board::LevelDesc& in, const board::MoveBudget& budget) {
    board::LevelDesc level = in;
    level.name = SCENE_NAME;
    level.bonus = in.bonus;
    ordered_json scene = board::SceneWriter::Scene(level, budget.budget);
    for (ordered_json& o : scene["objects"]) {
        const std::string name = o.value("name", "");
        if (name == "GameManager") {
            for (ordered_json& c : o["components"])
                if (c.value("type", "") == "GameManager") {
                    c["home_made"] = true;
                    c["home_scene"] = HOME_SCENE;
                }
        } else if (name == "Canvas" && o.contains("children")) {
            // No coin counter: winning a home-made board pays nothing.
            ordered_json kept = ordered_json::array();
            // Children are copied to a new array instead of erased in the loop, which would upset
            // the iteration; those kept stay in their order.
            for (ordered_json& child : o["children"])
                if (child.value("name", "") != "Coins" && child.value("name", "") != "StarsTotal") kept.push_back(child);
            o["children"] = kept;
        }
    }
    return scene;
}

// Replays the moves on a grid, carrying the state from one to the next, so each recorded cell is
// where the piece stands after all earlier moves. On false, out may already hold the first moves.
bool WorkshopPlay::Hints(const board::LevelDesc& level, const std::vector<board::MoveDesc>& moves, board::ScriptableMovesData& out) {
    board::SlideGrid grid;
    std::string error;
    if (!grid.Load(level, error)) return false;
    out = board::ScriptableMovesData{};
    out.name = std::string(board::ScriptableMovesData::RESOURCE_PREFIX) + SCENE_NAME;
    board::SlideGrid::State s = grid.Start();
    for (const board::MoveDesc& m : moves) {
        int piece = -1;
        for (size_t i = 0; i < grid.Pieces().size(); ++i)
            if (grid.Pieces()[i].letter == m.object) piece = static_cast<int>(i);
        if (piece < 0) return false;
        const board::GridPos at = grid.CellOf(board::SlideGrid::Get(s, piece));
        const int to = grid.Slide(s, piece, m.dir);
        // A slide that ends on its starting cell was blocked, and the solution is rejected.
        if (to == board::SlideGrid::Get(s, piece)) return false;
        out.objects_pos.push_back({level.WorldX(at.col), 1.0f, level.WorldZ(at.row)});
        out.directions.push_back({static_cast<float>(board::DIR_DX[m.dir]), static_cast<float>(board::DIR_DZ[m.dir])});
        s = board::SlideGrid::Set(s, piece, to);
    }
    return grid.Solved(s);
}

bool WorkshopPlay::Prepare(const board::LevelDesc& level, const std::vector<board::MoveDesc>& moves, const board::MoveBudget& budget,
                           std::string& error) {
    board::ScriptableMovesData hints;
    if (!Hints(level, moves, hints)) {
        error = "the solution does not play on the board";
        return false;
    }
    platform::Resources::Put(SCENE_PATH, Scene(level, budget).dump());
    platform::Resources::Put(board::ScriptableMovesData::ResourcePathFor(SCENE_NAME), hints.ToJson());
    return true;
}

}  // namespace workshop
