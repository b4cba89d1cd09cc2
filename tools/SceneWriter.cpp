/*
 * Writes a level description as a JSON scene: a game manager, a truck platform, a board of cells
 * and the sliding objects, in that order. Scene walks the grid, picks one of five part kinds per
 * cell and asks WallYaw how far to turn it, then Part builds the node with its box meshes. Objects
 * are placed by their first cell, with their other cells as offsets from it. The path functions
 * derive file names from the level's name. Nothing is kept between calls, and writing to disk is
 * left to the caller.
 */
#include "tools/SceneWriter.h"

#include <cmath>

#include "platform/core/Math.h"

namespace tools {

using nlohmann::ordered_json;

namespace {

// The position in this table is the part index that Part and Scene use as a plain number: 1 is a
// wall, 2 a corner, 4 a goal. The names are also node names and CellObject member names, so a
// change here changes the scene format.
constexpr const char* PART_NAMES[5] = {"floor", "wall", "corner_wall", "ramp", "goal"};

// Gives the outward direction of one side, with world z as the vector's y. It expects a single
// bit; a value that is not north, east or south is taken as west.
platform::Vec2 SideDir(uint8_t bit) {
    switch (bit) {
        case WALL_N: return {0, 1};
        case WALL_E: return {1, 0};
        case WALL_S: return {0, -1};
        default: return {-1, 0};
    }
}

// Rotated axes carry rounding errors, so directions less than 0.001 apart count as equal (the
// limit of 1e-6 is on the squared length).
bool Same(platform::Vec2 a, platform::Vec2 b) { return (a - b).SqrLength() < 1e-6f; }

// The pointer refers to the level's own string and is valid only while that string is unchanged.
const char* AreaOf(const LevelDesc& level) { return level.area.c_str(); }

// The value written to the scene is the name's position in the list, so entries must not be
// reordered. An unlisted name gives 2, the same as "SUBURBS".
int MapTypeValue(const std::string& area) {
    static const char* names[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER", "LEVEL", "STARTSCENE", "BONUS", "MAIN_MAP"};
    for (int i = 0; i < 10; ++i)
        if (area == names[i]) return i;
    return 2;
}

ordered_json Vec(float x, float y, float z) { return ordered_json::array({x, y, z}); }

// The yaw sits on the inner "Rotate" node, so floor and walls turn together while the part node
// itself stays unrotated.
ordered_json Part(int index, bool active, int yaw) {
    ordered_json part;
    part["name"] = PART_NAMES[index];
    part["active"] = active;
    ordered_json rot;
    rot["name"] = "Rotate";
    rot["rotation"] = Vec(0, static_cast<float>(yaw), 0);
    ordered_json meshes = ordered_json::array();
    auto mesh = [](const char* name, ordered_json pos, ordered_json size, ordered_json color) {
        ordered_json m;
        m["name"] = name;
        m["position"] = pos;
        m["components"] = ordered_json::array({{{"type", "MeshRenderer"}, {"shape", "box"}, {"size", size}, {"color", color}}});
        return m;
    };
    ordered_json floor_color = index == 4 ? ordered_json::array({0.95, 0.75, 0.2, 1}) : ordered_json::array({0.55, 0.8, 0.45, 1});
    // The floor's centre at -0.1 and height of 0.2 put its top at y 0, where the walls begin. A
    // wall centred at -0.9 and 0.2 thick reaches from -1.0 to -0.8.
    meshes.push_back(mesh("Floor", Vec(0, -0.1f, 0), Vec(1.96f, 0.2f, 1.96f), floor_color));
    // Wall slabs on the -right edge, and on the -forward edge for a corner.
    if (index == 1 || index == 2) meshes.push_back(mesh("Wallpaper", Vec(-0.9f, 0.5f, 0), Vec(0.2f, 1.0f, 2.0f), ordered_json::array({0.85, 0.6, 0.45, 1})));
    if (index == 2) meshes.push_back(mesh("Wallpaper2", Vec(0, 0.5f, -0.9f), Vec(2.0f, 1.0f, 0.2f), ordered_json::array({0.85, 0.6, 0.45, 1})));
    rot["children"] = meshes;
    part["components"] = ordered_json::array({{{"type", "CellPart"}, {"rotating_cont_transform", "./Rotate"}}});
    part["children"] = ordered_json::array({rot});
    return part;
}

}  // namespace

// Tries the four quarter turns and returns the first whose wall slabs land on the wanted sides.
// Unturned, the slabs stand west (-right) and south (-forward), so west alone and west with south
// both give 0. Opposite sides or three sides match no turn and give -1.
int SceneWriter::WallYaw(uint8_t walls) {
    if (!walls) return 0;
    for (int yaw = 0; yaw < 360; yaw += 90) {
        platform::Quat q = platform::Quat::Euler(0, static_cast<float>(yaw), 0);
        platform::Vec3 r3 = q * platform::Vec3::Right(), f3 = q * platform::Vec3::Forward();
        platform::Vec2 r{r3.x, r3.z}, f{f3.x, f3.z};
        // Clearing the lowest set bit leaves something only if there were at least two.
        bool corner = (walls & (walls - 1)) != 0;
        if (!corner) {
            if (Same(-r, SideDir(walls))) return yaw;
            continue;
        }
        // Sides are struck off as slabs cover them. Both slabs must hit a wanted side and none may
        // be left over, which is what rules out three walls.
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
    return level.bonus ? "Scenes/Bonus_Levels/" + level.name : "Scenes/" + level.name;
}

// Puzzle and bonus levels share one hint folder, so their names must not collide.
std::string SceneWriter::HintPath(const LevelDesc& level) { return "Level_Hints/Hints_" + level.name; }

ordered_json SceneWriter::Scene(const LevelDesc& level, int budget) {
    ordered_json objects = ordered_json::array();

    ordered_json gm;
    gm["name"] = "GameManager";
    gm["components"] = ordered_json::array({{{"type", "GameManager"}, {"current_map", level.bonus ? 8 : 6}}});
    objects.push_back(gm);

    ordered_json truck;
    truck["name"] = "TruckPlatform";
    truck["components"] = ordered_json::array(
        {{{"type", "TruckPlatform"}, {"gold_move_number", budget}, {"area_type", MapTypeValue(AreaOf(level))}, {"platform_cont", "./Tiles"}}});
    truck["children"] = ordered_json::array({{{"name", "Tiles"}}});
    objects.push_back(truck);

    ordered_json board;
    board["name"] = "Board";
    board["components"] = ordered_json::array({{{"type", "LevelMapCont"}}});
    ordered_json cells = ordered_json::array();
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const CellDesc& c = level.At(col, row);
            // A hole is simply absent: no cell node is written for its place.
            if (c.kind == CellDesc::HOLE) continue;
            // Goal and ramp are decided before walls, so walls on such a cell do not show.
            // Otherwise no wall gives the floor, one the wall part and more than one the corner.
            int part = c.kind == CellDesc::GOAL ? 4 : c.kind == CellDesc::RAMP ? 3 : c.walls == 0 ? 0 : (c.walls & (c.walls - 1)) ? 2 : 1;
            int yaw = part == 1 || part == 2 ? WallYaw(c.walls) : 0;
            ordered_json cell;
            cell["name"] = "Cell_" + std::to_string(col) + "_" + std::to_string(row);
            cell["position"] = Vec(level.WorldX(col), 0.5f, level.WorldZ(row));
            ordered_json comp = ordered_json::object();
            comp["type"] = "CellObject";
            for (int i = 0; i < 5; ++i) comp[PART_NAMES[i]] = std::string("./") + PART_NAMES[i];
            comp["act_as_goal"] = c.act_as_goal;
            cell["components"] = ordered_json::array({comp});
            ordered_json parts = ordered_json::array();
            // The five parts are written for each cell with just the chosen one active, so the
            // "./" paths in the CellObject component have a node to point to.
            for (int i = 0; i < 5; ++i) parts.push_back(Part(i, i == part, i == part ? yaw : 0));
            cell["children"] = parts;
            cells.push_back(cell);
        }
    board["children"] = cells;
    objects.push_back(board);

    for (const ObjectDesc& o : level.objects) {
        ordered_json obj;
        obj["name"] = std::string(o.IsAnimal() ? "Animal_" : "Box_") + o.letter;
        obj["tag"] = "SlideObject";
        // The first cell is the pivot, so an object needs at least one cell. Hint moves name an
        // object by this position, so changing which cell comes first also changes the positions
        // hints must hold.
        GridPos pivot = o.cells[0];
        float px = level.WorldX(pivot.col), pz = level.WorldZ(pivot.row);
        obj["position"] = Vec(px, 1.5f, pz);
        ordered_json points = ordered_json::array();
        ordered_json children = ordered_json::array();
        for (size_t i = 0; i < o.cells.size(); ++i) {
            std::string marker = "Cell_" + std::to_string(i);
            points.push_back("./" + marker);
            // Offsets are relative to the pivot, so Cell_0 lies at the origin and a two-cell
            // object in one row has its second marker one column away. The "crate" kind is tested
            // before IsAnimal for the colour.
            children.push_back({{"name", marker},
                                {"position", Vec(level.WorldX(o.cells[i].col) - px, 0, level.WorldZ(o.cells[i].row) - pz)},
                                {"components", ordered_json::array({{{"type", "MeshRenderer"}, {"shape", o.IsAnimal() ? "sphere" : "rounded_box"},
                                                                     {"size", Vec(1.8f, 1.8f, 1.8f)},
                                                                     {"color", o.kind == "crate" ? ordered_json::array({0.6, 0.4, 0.2, 1})
                                                                                                 : o.IsAnimal() ? ordered_json::array({1, 1, 1, 1})
                                                                                                                : ordered_json::array({0.9, 0.3, 0.25, 1})}}})}});
        }
        obj["components"] = ordered_json::array({{{"type", "SlideObject"}, {"cell_points", points}}});
        obj["children"] = children;
        objects.push_back(obj);
    }
    return ordered_json{{"objects", objects}};
}

}  // namespace tools
