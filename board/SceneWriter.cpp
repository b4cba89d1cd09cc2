/*
 * Scene builds a level's scene by copying the frame objects one by one and patching the camera,
 * game manager, truck and move counter as they pass. A first walk over the cells finds the board's
 * extent and goal centre, which later place the camera and truck. Board, borders and pieces are
 * built next, from template names and world positions, and spliced into the object list behind the
 * frame object they belong to. The parsed frame is shared by all calls and must stay unchanged.
 * WallYaw and PieceTemplate choose how a wall part is turned and which template a piece gets.
 */
#include "board/SceneWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/content/Resources.h"

#include "platform/core/Math.h"

namespace board {

using nlohmann::ordered_json;

namespace {

// Sides are given in the board plane as (world x, world z), so north is +z. West is the default
// case, so a value that is not a single known side also reads as west.
platform::Vec2 SideDir(uint8_t bit) {
    switch (bit) {
        case WALL_N: return {0, 1};
        case WALL_E: return {1, 0};
        case WALL_S: return {0, -1};
        default: return {-1, 0};
    }
}

// Turned axes carry rounding noise from the quaternion, so an exact comparison could miss a match;
// the limit allows 0.001 of distance.
bool Same(platform::Vec2 a, platform::Vec2 b) { return (a - b).SqrLength() < 1e-6f; }

// The value is the name's place in the list, so the order is part of the scene format: "TOWN" is
// 0, "LEVEL" 6, "BONUS" 8. An unknown area gets 2, the same as "SUBURBS". The loop's 10 must
// follow the list's length.
int MapTypeValue(const std::string& area) {
    static const char* names[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER", "LEVEL", "STARTSCENE", "BONUS", "MAIN_MAP"};
    for (int i = 0; i < 10; ++i)
        if (area == names[i]) return i;
    return 2;
}

ordered_json Vec(double x, double y, double z) { return ordered_json::array({x, y, z}); }

// Numbers as the hand-made scenes write them: whole numbers without a fraction.
ordered_json Num(double v) {
    // The bound keeps the cast within the range of int. 3.0 becomes 3, 2.5 stays as it is.
    if (v == std::floor(v) && std::fabs(v) < 1e9) return static_cast<int>(v);
    return v;
}

// The frame is read on the first call and kept for the life of the program, so later changes to
// the file go unnoticed. Parsing does not throw: a missing or malformed file gives an empty object
// list, and Scene then returns a document without objects. A frame that does parse must have an
// "objects" key, because the const lookup in Scene cannot add one.
const ordered_json& Frame() {
    static ordered_json frame = [] {
        std::ifstream in(platform::Resources::Root() + "/" + SceneWriter::FRAME_FILE);
        ordered_json j = ordered_json::parse(in, nullptr, false);
        return j.is_discarded() ? ordered_json{{"objects", ordered_json::array()}} : j;
    }();
    return frame;
}

// Looks at direct children only and returns the first match. The pointer leads into `o` and lasts
// only as long as its children array is not changed.
ordered_json* FindChild(ordered_json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (auto& c : o["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

}  // namespace

// Tries the four quarter turns and compares where the part's walls end up. An unturned straight
// part has its wall on its -right side, a corner part on -right and -forward. Two opposite sides,
// or three and more, match no turn and give -1.
int SceneWriter::WallYaw(uint8_t walls) {
    if (!walls) return 0;
    for (int yaw = 0; yaw < 360; yaw += 90) {
        platform::Quat q = platform::Quat::Euler(0, static_cast<float>(yaw), 0);
        platform::Vec3 r3 = q * platform::Vec3::Right(), f3 = q * platform::Vec3::Forward();
        platform::Vec2 r{r3.x, r3.z}, f{f3.x, f3.z};
        // Clearing the lowest set bit leaves something only when two or more sides are set.
        bool corner = (walls & (walls - 1)) != 0;
        if (!corner) {
            if (Same(-r, SideDir(walls))) return yaw;
            continue;
        }
        // Each of the corner's two walls must strike one bit off `rest`, and nothing may be left
        // over. With W and S set, yaw 0 strikes both and matches; with N set as well, one bit
        // remains at every turn.
        uint8_t rest = walls;
        bool ok = true;
        for (platform::Vec2 side : {-r, -f}) {
            bool hit = false;
            for (uint8_t bit : {WALL_N, WALL_E, WALL_S, WALL_W})
                if ((rest & bit) && Same(side, SideDir(bit))) {
                    rest &= static_cast<uint8_t>(~bit);
                    hit = true;
                }
            ok = ok && hit;
        }
        if (ok && !rest) return yaw;
    }
    return -1;
}

std::string SceneWriter::ScenePath(const LevelDesc& level) {
    return level.bonus ? "Scenes/Bonus_Levels/" + level.name : std::string(LEVELS_FOLDER) + level.name;
}

// Depends on the name alone, so a bonus and a puzzle level of the same name would share their
// hints. The text must agree with RESOURCE_FOLDER and RESOURCE_PREFIX in ScriptableMovesData.
std::string SceneWriter::HintPath(const LevelDesc& level) { return "Level_Hints/Hints_" + level.name; }

std::string SceneWriter::PieceTemplate(const ObjectDesc& o) {
    if (o.cells.size() == 1) {
        if (o.kind == "box") return "Templates/Pieces/Box";
        if (o.kind == "sheep") return "Templates/Pieces/Sheep";
        return {};
    }
    if (o.cells.size() != 2) return {};
    // Cell order matters: the second cell must lie right of the first, or one text row below it.
    // The same two cells listed the other way round match neither shape and get no template.
    bool horizontal = o.cells[1].row == o.cells[0].row && o.cells[1].col == o.cells[0].col + 1;
    bool vertical = o.cells[1].col == o.cells[0].col && o.cells[1].row == o.cells[0].row + 1;
    if (o.kind == "crate" && horizontal) return "Templates/Pieces/Crate2H";
    if (o.kind == "crate" && vertical) return "Templates/Pieces/Crate2V";
    if (o.kind == "cow" && horizontal) return "Templates/Pieces/Cow2H";
    if (o.kind == "horse" && vertical) return "Templates/Pieces/Horse2V";
    return {};
}

ordered_json SceneWriter::Scene(const LevelDesc& level, int budget) {
    // Board extent and goal centre decide where the camera and truck stand.
    double min_x = 1e9, max_x = -1e9, min_z = 1e9, max_z = -1e9, gx = 0, gz = 0;
    int goals = 0;
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const CellDesc& c = level.At(col, row);
            // Holes do not count, so empty rows or columns around the board do not shift the
            // camera.
            if (c.kind == CellDesc::HOLE) continue;
            double x = level.WorldX(col), z = level.WorldZ(row);
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_z = std::min(min_z, z);
            max_z = std::max(max_z, z);
            if (c.kind == CellDesc::GOAL) {
                gx += x;
                gz += z;
                ++goals;
            }
        }
    if (goals) {
        gx /= goals;
        gz /= goals;
    } else {
        // Bonus boards: the truck (its deck 4 wide, TruckBody) waits beside
        // the board's right edge, where the goal strip of other boards is.
        gx = max_x + 1 + 0.5 + 2;
        gz = (min_z + max_z) / 2;
    }

    ordered_json board;
    board["name"] = "Board";
    board["components"] = ordered_json::array({{{"type", "LevelMapCont"}}});
    board["children"] = ordered_json::array();
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const CellDesc& c = level.At(col, row);
            if (c.kind == CellDesc::HOLE) continue;
            bool corner = (c.walls & (c.walls - 1)) != 0;
            // The cell's kind wins over its walls: a goal or ramp keeps its own template even with
            // walls, and the walls then only decide its yaw.
            const char* templ = c.kind == CellDesc::GOAL ? "Goal" : c.kind == CellDesc::RAMP ? "Ramp" : c.walls == 0 ? "Floor" : corner ? "CornerWall" : "Wall";
            int yaw = c.walls ? WallYaw(c.walls) : 0;
            ordered_json cell;
            // The cast drops any fraction, so names and positions rely on cell centres at whole
            // coordinates.
            int x = static_cast<int>(level.WorldX(col)), z = static_cast<int>(level.WorldZ(row));
            cell["template"] = std::string("Templates/Cells/") + templ;
            cell["name"] = "Cell_" + std::to_string(x) + "_" + std::to_string(z);
            cell["position"] = ordered_json::array({x, 0, z});
            cell["rotation"] = ordered_json::array({0, yaw, 0});
            // Written only when set, so other cells keep the template's value. SlideObject::Land
            // reads this flag on maps that are not of type LEVEL.
            if (c.act_as_goal) cell["override"] = {{"CellObject", {{"act_as_goal", true}}}};
            board["children"].push_back(cell);
        }

    // Border pieces along the board's outer edges (CellBorderControl shows
    // the sides that face no cell); the truck's tiles have their own.
    ordered_json borders;
    borders["name"] = "Borders";
    borders["children"] = ordered_json::array();
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const CellDesc& c = level.At(col, row);
            if (c.kind == CellDesc::HOLE || c.kind == CellDesc::GOAL) continue;
            int x = static_cast<int>(level.WorldX(col)), z = static_cast<int>(level.WorldZ(row));
            borders["children"].push_back(
                {{"template", BORDER_TEMPLATE}, {"name", "Border_" + std::to_string(x) + "_" + std::to_string(z)}, {"position", ordered_json::array({x, 0, z})}});
        }

    ordered_json pieces = ordered_json::array();
    std::map<std::string, int> used_names;
    for (const ObjectDesc& o : level.objects) {
        std::string templ = PieceTemplate(o);
        std::string base = o.kind == "box" ? "Box" : o.kind == "crate" ? "Crate" : o.kind == "cow" ? "Cow" : o.kind == "horse" ? "Horse" : "Sheep";
        // A missing key starts at 0, so the first box is "Box", the second "Box2", the third
        // "Box3".
        int n = ++used_names[base];
        ordered_json piece;
        piece["template"] = templ;
        piece["name"] = n == 1 ? base : base + std::to_string(n);
        // The piece's origin goes on its first cell, the one SlideObject's first marker has to
        // stand on.
        piece["position"] = ordered_json::array({Num(level.WorldX(o.cells[0].col)), 1.0, Num(level.WorldZ(o.cells[0].row))});
        pieces.push_back(piece);
    }

    ordered_json objects = ordered_json::array();
    // Each object is copied on purpose: the patches below would otherwise change the cached frame
    // and leak into the next level's scene.
    for (ordered_json o : Frame()["objects"]) {
        const std::string name = o.value("name", "");
        if (name == "Main Camera") {
            o["position"] = Vec(Num((min_x + max_x) / 2), 26, Num(-12.5 + max_z / 2));
        } else if (name == "GameManager") {
            // 8 and 6 are the places of "BONUS" and "LEVEL" in MapTypeValue's list. The choice
            // also decides which goal rule pieces follow when they land.
            for (auto& c : o["components"])
                if (c.value("type", "") == "GameManager") c["current_map"] = level.bonus ? 8 : 6;
        } else if (name == "Truck") {
            o["position"] = Vec(Num(gx), 0, Num(gz));
            for (auto& c : o["components"])
                if (c.value("type", "") == "TruckPlatform") {
                    c["gold_move_number"] = budget;
                    c["area_type"] = MapTypeValue(level.area);
                }
        } else if (name == "Canvas") {
            // The counter shows the budget from the start, matching the truck's gold_move_number.
            // Only components that already have a text are changed.
            if (ordered_json* label = FindChild(o, "MovesText"))
                for (auto& c : (*label)["components"])
                    if (c.contains("text")) c["text"] = std::to_string(budget);
        }
        objects.push_back(o);
        // Board and borders hang on the game manager's entry, pieces and obstacles on the truck's.
        // A frame lacking one of these names yields a scene without the parts tied to it.
        if (name == "GameManager") {
            objects.push_back(board);
            objects.push_back(borders);
        }
        if (name == "Truck") {
            for (auto& p : pieces) objects.push_back(p);
            int n = 0;
            for (const ObstacleDesc& ob : level.obstacles) {
                // On the edge, where pieces pass but never rest; on the floor's top.
                double x = level.WorldX(ob.cell.col) + DIR_DX[ob.dir], z = level.WorldZ(ob.cell.row) + DIR_DZ[ob.dir];
                objects.push_back({{"template", OBSTACLE_TEMPLATE}, {"name", "Obstacle" + std::to_string(++n)}, {"position", Vec(Num(x), 0.2, Num(z))}});
            }
        }
    }
    return ordered_json{{"objects", objects}};
}

}  // namespace board
