// Small boards and levels built in code for the board tests: cells by type
// and wall rotation, pieces with cell markers, and a level with its game
// manager, move counter, truck platform and completion screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/CellObject.h"
#include "board/CellPart.h"
#include "board/HintMoves.h"
#include "board/LevelMapCont.h"
#include "board/MoveCounter.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/ProgressCont.h"
#include "platform/content/Animator.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Preferences.h"

namespace board_test {

using namespace platform;
using namespace board;

// Builds one cell with five child parts and switches on just the part whose index equals type. A
// type outside 0 to 4, such as -1, leaves all five parts off, which gives the tests a cell object
// that has no type.
inline GameObject* MakeCell(GameObject* board, int x, int z, int type, float rot_y = 0, bool act_as_goal = false) {
    GameObject* g = Engine::CreateObject("Cell_" + std::to_string(x) + "_" + std::to_string(z), &board->transform);
    g->transform.local_position = {static_cast<float>(x), 0, static_cast<float>(z)};
    g->transform.local_rotation = Quat::Euler(0, rot_y, 0);
    // The order must match the values of the CellObject::TYPE_ constants, because callers pass
    // those constants as the index of the part to show.
    const char* names[] = {"Floor", "Wall", "CornerWall", "Ramp", "Goal"};
    GameObject* parts[5];
    for (int i = 0; i < 5; ++i) {
        parts[i] = Engine::CreateObject(names[i], &g->transform);
        parts[i]->AddComponent<CellPart>();
        parts[i]->SetActive(i == type);
    }
    auto* cell = g->AddComponent<CellObject>();
    cell->floor = parts[0];
    cell->wall = parts[1];
    cell->corner_wall = parts[2];
    cell->ramp = parts[3];
    cell->goal = parts[4];
    cell->act_as_goal = act_as_goal;
    return g;
}

// Rows from top (high z) to bottom: '.' floor, 'G' goal, 'R' ramp, ' ' hole;
// walls and corners come as extra cells.
struct WallSpec {
    // The row counts from the top, like the strings given to MakeBoard. The rotation is in degrees
    // about the vertical axis.
    int col, row, type;
    float rot;
};
inline LevelMapCont* MakeBoard(const std::vector<std::string>& rows, const std::vector<WallSpec>& walls = {}) {
    GameObject* board = Engine::CreateObject("Board");
    int n = static_cast<int>(rows.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            char ch = rows[r][c];
            // Cells are 2 units wide with the first centre at 1, and rows are flipped so that the
            // last string lies at z = 1. With three rows, column 2 of row 0 gives x = 5 and z = 1
            // + 2 * 2 = 5.
            int x = 1 + 2 * c, z = 1 + 2 * (n - 1 - r);
            int type = -1;
            float rot = 0;
            // A spec replaces the character at its place, even a space, and the last of several
            // for one place wins. A spec beyond the end of its row has no effect, since only
            // existing characters are visited.
            for (const WallSpec& w : walls)
                if (w.col == c && w.row == r) {
                    type = w.type;
                    rot = w.rot;
                }
            if (type < 0) type = ch == '.' ? CellObject::TYPE_FLOOR : ch == 'G' ? CellObject::TYPE_GOAL : ch == 'R' ? CellObject::TYPE_RAMP : -1;
            if (type >= 0) MakeCell(board, x, z, type, rot);
        }
    // The map component comes last, when all cells already hang under the board.
    return board->AddComponent<LevelMapCont>();
}

// Must stay in step with the formula in MakeBoard. It needs the number of rows to flip the row,
// and the y of the result is the world z: column 3 of a single row gives (7, 1).
inline Vec2 CellPos(int col, int row, int rows) { return {1.0f + 2 * col, 1.0f + 2 * (rows - 1 - row)}; }

// A piece whose markers sit at the given offsets (world units) from its pivot.
inline SlideObject* MakePiece(const std::string& name, Vec2 pivot, const std::vector<Vec2>& offsets = {{0, 0}}) {
    GameObject* g = Engine::CreateObject(name);
    g->tag = "SlideObject";
    g->transform.local_position = {pivot.x, 1.0f, pivot.y};
    GameObject* cells = Engine::CreateObject("Cells", &g->transform);
    std::vector<Transform*> markers;
    for (size_t i = 0; i < offsets.size(); ++i) {
        GameObject* m = Engine::CreateObject("C" + std::to_string(i), &cells->transform);
        // Offsets should be multiples of 2 so that each marker lands on a cell centre when the
        // pivot does; {0, -2} is the cell one row further down.
        m->transform.local_position = {offsets[i].x, 0, offsets[i].y};
        markers.push_back(&m->transform);
    }
    auto* s = g->AddComponent<SlideObject>();
    // The first marker is the lead one, whose destination the grid tests compare. The piece does
    // not claim its cells here: a test that wants them occupied calls MarkCellsEmpty(false)
    // itself.
    s->cell_points = markers;
    return s;
}

// Puts the engine, clock, input and preferences back to a known start, so no test depends on the
// one before. The grid tests register the board types again after each call.
inline void ResetWorld() {
    Log::SetEcho(false);
    Engine::Reset();
    Time::Reset();
    Input::Reset();
    Input::SetPicker(nullptr);
    Input::Install();
    Preferences::DeleteAll();
    Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
}

// Plain pointers to objects made through the engine; the struct frees nothing. The truck_animator
// stays null when the level is built without one.
struct Level {
    levelflow::GameManager* manager = nullptr;
    MoveCounter* counter = nullptr;
    TruckPlatform* truck = nullptr;
    Animator* truck_animator = nullptr;
    levelflow::CompletedScreen* screen = nullptr;
    GameObject* undo_button = nullptr;
    LevelMapCont* map = nullptr;
    std::vector<SlideObject*> pieces;
};

// A level scene at build index 9: the board from rows, pieces by name and
// board position, a truck with or without its animation controller.
inline Level MakeLevel(const std::vector<std::string>& rows, const std::vector<WallSpec>& walls,
                       const std::vector<std::pair<std::string, std::vector<Vec2>>>& pieces, const std::vector<Vec2>& pivots,
                       int gold, bool with_truck_animator) {
    Level L;
    // Objects are created and their fields wired between this call and EndSceneBuild, so the
    // references are in place when the build closes.
    Engine::BeginSceneBuild("Scenes/TestLevel", 9);
    GameObject* screen = Engine::CreateObject("CompleteScreen");
    L.screen = screen->AddComponent<levelflow::CompletedScreen>();
    L.screen->hint_moves = screen->AddComponent<HintMoves>();
    L.undo_button = Engine::CreateObject("UndoButton");
    L.screen->undo_button_obj = L.undo_button;
    GameObject* gm = Engine::CreateObject("GameManager");
    L.manager = gm->AddComponent<levelflow::GameManager>();
    L.manager->current_map = 6;
    L.manager->complete_gui = screen;
    GameObject* hud = Engine::CreateObject("MoveCounter");
    L.counter = hud->AddComponent<MoveCounter>();
    hud->AddComponent<levelflow::ProgressCont>();
    L.map = MakeBoard(rows, walls);
    // The two lists run in parallel: pivots must hold at least as many entries as pieces.
    for (size_t i = 0; i < pieces.size(); ++i) L.pieces.push_back(MakePiece(pieces[i].first, pivots[i], pieces[i].second));
    GameObject* truck = Engine::CreateObject("Truck");
    GameObject* cont = Engine::CreateObject("PlatformCont", &truck->transform);
    if (with_truck_animator) {
        L.truck_animator = truck->AddComponent<Animator>();
        L.truck_animator->controller.path = "Animations/Truck";
    }
    L.truck = truck->AddComponent<TruckPlatform>();
    L.truck->gold_move_number = gold;
    L.truck->platform_cont = &cont->transform;
    L.truck->truck_animator = L.truck_animator;
    Engine::EndSceneBuild();
    return L;
}

}  // namespace board_test
