// The board's free-run walk and one steady frame of a level scene.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "board/CellObject.h"
#include "board/CellPart.h"
#include "board/LevelMapCont.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;
using nlohmann::json;

namespace {

// Both benchmarks call this, and the library may enter a benchmark function several times while it
// settles the iteration count, so the flag lets the set-up run once per process.
void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetEcho(false);
    Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    app::RegisterAllTypes();
}

json Instance(const std::string& tpl, const std::string& name, float x, float y, float z) {
    return {{"template", tpl}, {"name", name}, {"position", {x, y, z}}};
}

// A 10 x 10 floor board; `pieces` boxes along the bottom rows.
json LevelDoc(int pieces) {
    // Cell centres lie 2 units apart, at 1, 3 and so on up to 19 on both axes. Column 9, at x 19,
    // takes the goal template in every row.
    json cells = json::array();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            cells.push_back(Instance(c == 9 ? "Templates/Cells/Goal" : "Templates/Cells/Floor", "Cell", 1.0f + 2 * c, 0, 1.0f + 2 * r));
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {10, 30, -8}}, {"rotation", {62, 0, 0}}, {"components", {{{"type", "Camera"}}}}});
    objects.push_back({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"current_map", 6}}}}});
    objects.push_back({{"name", "Board"}, {"components", {{{"type", "LevelMapCont"}}}}, {"children", cells}});
    // Eight boxes fill a row, and the rows used are 4 units apart, leaving a row of cells between
    // them. Box 7 stands at x 15, z 1 and box 8 at x 1, z 5, so twelve boxes make a row of eight
    // and one of four.
    for (int i = 0; i < pieces; ++i)
        objects.push_back(Instance("Templates/Pieces/Box", "Box_" + std::to_string(i), 1.0f + 2 * (i % 8), 1, 1.0f + 2 * (i / 8) * 2));
    // The platform_cont path names the child object declared just below, so the two must be
    // renamed together.
    objects.push_back({{"name", "Truck"}, {"components", {{{"type", "TruckPlatform"}, {"gold_move_number", 20}, {"platform_cont", "Truck/PlatformCont"}}}},
                       {"children", {{{"name", "PlatformCont"}}}}});
    objects.push_back({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}},
                       {"children", {{{"name", "MoveCounter"}, {"components", {{{"type", "MoveCounter"}}}}}}}});
    return {{"objects", objects}};
}

void BM_GetLastEmptyMapCell_10x10(benchmark::State& state) {
    Setup();
    Engine::Reset();
    GameObject* board = Engine::CreateObject("Board");
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            GameObject* g = Engine::CreateObject("Cell", &board->transform);
            g->transform.local_position = {1.0f + 2 * c, 0, 1.0f + 2 * r};
            GameObject* floor = Engine::CreateObject("Floor", &g->transform);
            floor->AddComponent<board::CellPart>();
            auto* cell = g->AddComponent<board::CellObject>();
            cell->floor = floor;
        }
    auto* map = board->AddComponent<board::LevelMapCont>();
    GameObject* piece = Engine::CreateObject("Piece");
    piece->transform.local_position = {1, 1, 1};
    GameObject* m0 = Engine::CreateObject("C0", &piece->transform);
    GameObject* m1 = Engine::CreateObject("C1", &piece->transform);
    // The second cell point is one cell further along z, so the piece covers the cells at (1, 1)
    // and (1, 3) and is two cells wide across its path.
    m1->transform.local_position = {0, 0, 2};
    auto* obj = piece->AddComponent<board::SlideObject>();
    obj->cell_points = {&m0->transform, &m1->transform};
    Vec2 end;
    for (auto _ : state) {
        // Across the whole board: nine steps, each with the pair's wall test.
        end = map->GetLastEmptyMapCell(obj, {1, 1}, {1, 0});
        benchmark::DoNotOptimize(end);
    }
    // From x 1, nine steps of 2 units end at x 19, the last column. A walk that stops short would
    // do less work and give a time that cannot be compared.
    if (end.x != 19.0f) state.SkipWithError("walk did not reach the far edge");
    Engine::Reset();
}
BENCHMARK(BM_GetLastEmptyMapCell_10x10);

void BM_LevelFrameStep_12Objects(benchmark::State& state) {
    Setup();
    Engine::Reset();
    ContentLoader loader;
    Engine::SetSceneSource(&loader);
    Engine::BeginSceneBuild("Scenes/BenchLevel", 9);
    bool ok = loader.BuildScene(LevelDoc(12), "bench level");
    Engine::EndSceneBuild();
    if (!ok) {
        state.SkipWithError(loader.Errors().empty() ? "scene did not build" : loader.Errors().front().c_str());
        return;
    }
    // Two seconds of game time at 60 frames a second pass before timing, so that the start of the
    // level stays out of the measured frames.
    for (int i = 0; i < 120; ++i) Engine::Step(1.0f / 60.0f);
    // The result counts only for a level in play with all 12 pieces. The truck pointer is tested
    // before its state is read.
    if (Engine::FindObjectsOfType<board::SlideObject>().size() != 12 || !board::TruckPlatform::itself ||
        board::TruckPlatform::itself->state != board::TruckPlatform::STATE_PLAY) {
        state.SkipWithError("level did not reach play with 12 pieces");
        return;
    }
    // One iteration is one frame, so the reported time is the cost of a single frame.
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    state.SetLabel("target < 3 us");
    Engine::Reset();
    // The source set above is a local loader, which is gone once this function returns.
    Engine::SetSceneSource(nullptr);
}
BENCHMARK(BM_LevelFrameStep_12Objects);

}  // namespace
