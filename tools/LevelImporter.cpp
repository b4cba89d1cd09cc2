/*
 * Turns a loaded level scene into a level description. The first Import loads the scene and passes
 * the board on; the second measures the grid from the map's cells, fills in cells and walls, then
 * letters the pieces and last replays the hints on the board to name the piece each one moves.
 * Size comes before everything else, because the row conversion needs the height, and the pieces
 * come before the hints, which refer to their letters.
 */
#include "tools/LevelImporter.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "board/ScriptableMovesData.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "platform/core/GameObject.h"
#include "tools/LevelBoard.h"

namespace tools {

namespace {

// Expects a unit vector along an axis; the 0.5 margin absorbs rounding. Whatever passes none of
// the three tests counts as west.
uint8_t SideBit(platform::Vec2 d) {
    if (d.y > 0.5f) return board::WALL_N;
    if (d.y < -0.5f) return board::WALL_S;
    if (d.x > 0.5f) return board::WALL_E;
    return board::WALL_W;
}

}  // namespace

bool LevelImporter::Import(const std::string& scene_path, const std::string& content_root, board::LevelDesc& out, std::string& error) {
    LevelBoard board;
    // The order matters: the second Import reads global objects such as LevelMapCont::itself, so
    // it may run only after a successful load.
    return board.LoadScene(scene_path, error) && Import(board, scene_path, content_root, out, error);
}

bool LevelImporter::Import(LevelBoard& board, const std::string& scene_path, const std::string& content_root, board::LevelDesc& out,
                           std::string& error) {
    board::LevelMapCont* map = board::LevelMapCont::itself;
    out = board::LevelDesc{};
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    out.name = scene_path.substr(scene_path.find_last_of('/') + 1);
    out.bonus = board.bonus;
    out.budget = board.gold_move_number;
    static const char* AREAS[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER"};
    // A scene without a truck platform counts as area 2, "SUBURBS", as does a number outside the
    // table.
    int area = board::TruckPlatform::itself ? board::TruckPlatform::itself->area_type : 2;
    out.area = area >= 0 && area < 6 ? AREAS[area] : "SUBURBS";
    float min_x = 1e9f, max_x = -1e9f, min_z = 1e9f, max_z = -1e9f;
    for (const board::CellObject* c : map->GetAllCells()) {
        min_x = std::min(min_x, c->cell_position.x);
        max_x = std::max(max_x, c->cell_position.x);
        min_z = std::min(min_z, c->cell_position.y);
        max_z = std::max(max_z, c->cell_position.y);
    }
    // An empty map ends here as well, since its minimum is still 1e9.
    if (std::lround(min_x) != 1 || std::lround(min_z) != 1) {
        error = "the text form puts the board's bottom-left cell at (1, 1)";
        return false;
    }
    // Cells are two units apart from 1 on: a largest x of 9 gives (9 - 1) / 2 + 1 = 5 columns.
    out.width = static_cast<int>(std::lround((max_x - 1) / 2)) + 1;
    out.height = static_cast<int>(std::lround((max_z - 1) / 2)) + 1;
    out.cells.assign(static_cast<size_t>(out.width * out.height), board::CellDesc{});
    auto col_of = [](float x) { return static_cast<int>(std::lround((x - 1) / 2)); };
    // World z grows upwards and rows grow downwards: with height 5, z 1 is row 4.
    auto row_of = [&](float z) { return out.height - 1 - static_cast<int>(std::lround((z - 1) / 2)); };
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col) {
            const board::CellObject* c = map->GetCellAtPos({out.WorldX(col), out.WorldZ(row)});
            // A gap in the map keeps the default CellDesc.
            if (!c) continue;
            board::CellDesc& d = out.At(col, row);
            d.act_as_goal = c->act_as_goal;
            d.kind = board::CellDesc::FLOOR;
            // The wall stands on the side opposite to WallRight, so a right vector of (1, 0) sets
            // the west bit. A corner adds the side opposite to WallForward.
            if (c->IsWall()) d.walls = SideBit(c->WallRight() * -1.0f);
            if (c->IsCornerWall()) d.walls = SideBit(c->WallRight() * -1.0f) | SideBit(c->WallForward() * -1.0f);
            // A cell flagged act_as_goal stays FLOOR, as the flag already records its goal role.
            if (!c->act_as_goal && c->GetCellType() == board::CellObject::TYPE_GOAL) d.kind = board::CellDesc::GOAL;
            if (c->GetCellType() == board::CellObject::TYPE_RAMP) d.kind = board::CellDesc::RAMP;
        }
    char letter = 'A';
    for (const LevelBoard::Piece& p : board.Pieces()) {
        board::ObjectDesc o;
        // Letters follow the order of the pieces, so out.objects and board.Pieces() share their
        // indices; the hints below rely on that.
        o.letter = letter++;
        platform::Vec3 pivot = p.slide->transform()->Position();
        for (platform::Vec2 off : p.offsets) {
            board::GridPos g{col_of(pivot.x + off.x), row_of(pivot.z + off.y)};
            o.cells.push_back(g);
            // A cell off the grid stays in the object's list but leaves no mark on the board.
            if (out.Inside(g.col, g.row)) out.At(g.col, g.row).object = o.letter;
        }
        bool column = o.cells.size() == 2 && o.cells[0].col == o.cells[1].col;
        o.kind = p.slide->sheep_animator ? (o.cells.size() == 1 ? "sheep" : column ? "horse" : "cow") : (o.cells.size() == 1 ? "box" : "crate");
        out.objects.push_back(o);
    }
    std::ifstream in(content_root + "/" + board::ScriptableMovesData::ResourcePathFor(out.name) + ".json");
    // Hints are optional: if the file is absent or does not parse, the import still succeeds with
    // an empty solution.
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        std::string bad;
        if (auto hints = board::ScriptableMovesData::Parse(ss.str(), bad)) {
            // Hints name a position, not a piece, so each move is played on the state to let the
            // next hint find pieces where they then stand.
            LevelBoard::State s = board.Start();
            for (int i = 0; i < hints->StepCount(); ++i) {
                int piece = board.PieceAt(s, hints->objects_pos[static_cast<size_t>(i)]);
                // The moves read so far are kept when a hint points at no piece.
                if (piece < 0) break;
                platform::Vec2 d = hints->directions[static_cast<size_t>(i)];
                int dir = d.x > 0.5f ? board::DIR_RIGHT : d.x < -0.5f ? board::DIR_LEFT : d.y > 0.5f ? board::DIR_UP : board::DIR_DOWN;
                out.solution.push_back({out.objects[static_cast<size_t>(piece)].letter, dir});
                s = LevelBoard::Set(s, piece, board.Slide(s, piece, dir));
            }
        }
    }
    return true;
}

}  // namespace tools
